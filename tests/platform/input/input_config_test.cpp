// Bad input configurations: each fault is reported with the file, the place and the reason, and
// only the entry in question is left out.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/input_config.h"
#include "support/temp_content.h"

using namespace platform;

namespace {

// Gives an empty string when n is zero or negative.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(InputConfigFile, BadFilesAreRefusedWithFilePlaceAndReason) {
  struct Case {
    std::string text;
    std::string line;
    // A row that leaves this out claims that no axis survives; the rows with a good axis beside
    // the bad one write 1.
    size_t axesKept = 0;
  };
  // Columns count from 1: in the first row the second comma is character 33. The nesting row opens
  // 80 lists, and its expected path stops after "/axes" and 63 times "/0", which makes 64 steps.
  const Case cases[] = {
      {R"({"axes": [{"name": "Horizontal",, }]})", "content/input.json: line 1, column 33: syntax error"},
      {R"([])", "content/input.json: /: expects {\"axes\": […], \"buttons\": […]}, got a list of 0"},
      {R"({"axes": [{"name": "H", "range": [1, -1]}, {"name": "V"}]})",
       "content/input.json: /axes/0/range: expects [min, max] with min < max, got [1,-1]", 1},
      {R"({"axes": [{"name": "H", "deadZone": "small"}]})",
       "content/input.json: /axes/0/deadZone: expects a number 0 … 1, got string \"small\""},
      {R"({"axes": [{"name": "H", "keys": {"positive": ["Right", 7]}}]})",
       "content/input.json: /axes/0/keys/positive/1: expects a name, got number 7"},
      {R"({"axes": [{"name": "H"}, {"name": "H"}]})", "content/input.json: /axes/1/name: \"H\" is named twice", 1},
      {R"({"axes": [{"name": "H", "scale": 1e999}]})", "content/input.json: line 1, column 38: number overflow"},
      {R"({"axes": )" + std::string(80, '[') + std::string(80, ']') + "}",
       "content/input.json: /axes" + Repeat("/0", 63) + ": objects and lists are nested deeper than the limit of 64"},
      {R"({"buttons": [{"name": ")" + std::string(70'000, 'F') + R"("}]})",
       "content/input.json: /buttons/0/name: a string of 70000 bytes is longer than the limit of 65536"},
  };
  for (const Case& c : cases) {
    testing_support::TempContent content;
    content.Write("input.json", c.text);
    // A fresh log for each row keeps a line from an earlier row from satisfying the check.
    Log log(false);
    const InputConfig config = LoadInputConfig(content.Root() / "input.json", log);
    // The text is cut to 120 characters in the failure message because one row is over 70000 bytes
    // long, and front() is asked for only when the log has lines.
    EXPECT_TRUE(log.Contains(c.line)) << c.text.substr(0, 120) << "\nlogged: "
                                      << (log.Lines().empty() ? "nothing" : log.Lines().front().substr(0, 300));
    EXPECT_EQ(config.axes.size(), c.axesKept) << c.text.substr(0, 120);
  }
}

}  // namespace
