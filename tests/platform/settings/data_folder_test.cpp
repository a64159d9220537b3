/*
 * Checks the choice and the making of the data folder. The first test feeds overrides and
 * environments to ResolveDataFolder and compares paths only, and the second lets FindDataFolder
 * work on a real temporary directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/settings/data_folder.h"
#include "support/temp_content.h"

using namespace platform;

namespace {

TEST(DataFolder, FollowsTheXdgRuleUnlessAFolderIsGiven) {
  struct Case {
    const char* override;
    DataFolderEnvironment env;
    const char* expected;  // empty: an error
  };
  // The override beats XDG, which beats home. Only XDG and home get the app name appended, so
  // /tmp/mine stays as given.
  const Case cases[] = {
      {"/tmp/mine", {"/xdg", "/home/pilot"}, "/tmp/mine"},
      {"", {"/xdg", "/home/pilot"}, "/xdg/skyhop"},
      {"", {"relative/xdg", "/home/pilot"}, "/home/pilot/.local/share/skyhop"},  // relative: ignored
      {"", {"", "/home/pilot"}, "/home/pilot/.local/share/skyhop"},
      {"", {"", ""}, ""},
      {"", {"", "relative-home"}, ""},
  };
  for (const Case& c : cases) {
    const DataFolderResult r = ResolveDataFolder("skyhop", c.override, c.env);
    EXPECT_EQ(r.folder.string(), c.expected) << "xdg \"" << c.env.xdgDataHome << "\" home \"" << c.env.home << "\"";
    // An expected path of "" stands for failure, so Ok() has to match whether its first character
    // is the terminator.
    EXPECT_EQ(r.Ok(), *c.expected != 0);
    if (!r.Ok()) {
      EXPECT_NE(r.error.find("--data-dir"), std::string::npos) << r.error;
    }
  }
}

TEST(DataFolder, IsCreatedOrReportedWhenSomethingIsInTheWay) {
  testing_support::TempContent root;
  // Neither a nor b exists yet, so the parent must be created too.
  const DataFolderResult made = FindDataFolder("skyhop", root.Root() / "a" / "b");
  ASSERT_TRUE(made.Ok()) << made.error;
  EXPECT_TRUE(std::filesystem::is_directory(root.Root() / "a" / "b"));

  std::ofstream(root.Root() / "file") << "x";
  const DataFolderResult blocked = FindDataFolder("skyhop", root.Root() / "file");
  EXPECT_FALSE(blocked.Ok());
  EXPECT_NE(blocked.error.find((root.Root() / "file").string()), std::string::npos) << blocked.error;
}

}  // namespace
