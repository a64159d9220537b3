/*
 * Exercises the services a game asks of its system: opening web addresses, sharing text, reading
 * app settings and memory size, the clock, quitting and random numbers. An Os is added to a World
 * with options that can replace the launcher, the memory file and the clock, so results can be
 * fixed in advance. Faults show up as a false result or a kept default, together with a line in
 * that world's log. Tests that need other options or a log of their own build a further World.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/core/json_file.h"
#include "platform/core/world.h"
#include "platform/os/os.h"
#include "platform/os/random.h"
#include "platform/os/web_address.h"
#include "support/temp_content.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class OsTest : public WorldTest {
 protected:
  // The options are moved on because they own the launcher through a unique_ptr and cannot be
  // copied.
  Os& Open(OsOptions options = {}) { return world.AddService<Os>(world, std::move(options)); }
};

TEST_F(OsTest, OnlyPlainWebAddressesAreOpened) {
  Os& os = Open();
  const char* const accepted[] = {
      "https://apps.skyhop.example/details?id=org.skyhop.game&hl=en",
      "http://skyhop.example",
      "HTTPS://Skyhop.Example:8443/a/b;c?d=e#f",
  };
  for (const char* url : accepted) EXPECT_TRUE(os.OpenUrl(url)) << url;
  // The cast is valid only while default options install a HeadlessLauncher.
  const auto& opened = static_cast<HeadlessLauncher&>(os.Launcher()).Opened();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], accepted[0]) << "handed on unchanged, as one argument";

  const std::pair<const char*, const char*> refused[] = {
      {"file:///etc/passwd", "only http:// and https:// addresses open"},
      {"javascript:alert(1)", "only http:// and https:// addresses open"},
      {"JavaScript://skyhop.example/%0Aalert(1)", "only http:// and https:// addresses open"},
      {"--help", "may not start with '-'"},
      {"-e https://skyhop.example", "may not start with '-'"},
      {"https://skyhop.example/ --new-window", "a space"},
      {"https://skyhop.example/$(reboot)", "not allowed: $"},
      {"https://skyhop.example/`id`", "not allowed: `"},
      {"https://skyhop.example/\";rm -rf ~;\"", "a space"},
      {"https://skyhop.example/'x'", "not allowed: '"},
      {"https://skyhop.example/\nrm", "control character"},
      {"https://sky\xC3\xA9.example", "non-ASCII"},
      {"https://-rf.example", "the host is not a name"},
      {"https://skyhop.example;rm/", "the host is not a name"},
      {"https://trusted.example@evil.example/", "login part"},
      {"https://", "no host"},
      {"https://skyhop.example:99999/", "port"},
      {"", "empty"},
  };
  for (const auto& [url, why] : refused) {
    // Cleared for each address so that front() is the line about this one and not an earlier
    // refusal.
    world.GetLog().Clear();
    EXPECT_FALSE(os.OpenUrl(url)) << url;
    EXPECT_TRUE(world.GetLog().Contains(why)) << url << " logged: " << world.GetLog().Lines().front();
    // Matters for the address holding a newline, which must not be copied raw into the log and
    // split the entry.
    EXPECT_EQ(world.GetLog().Lines().front().find('\n'), std::string::npos) << "log lines stay one line";
  }
  EXPECT_EQ(opened.size(), 3u) << "nothing refused reached the opener";
}

TEST_F(OsTest, TheOpenerStartsWithoutAShellAndAMissingOneIsReported) {
  SpawnLauncher opener;
  // The whole address is one argument, so the & in it needs no quoting.
  EXPECT_EQ(opener.Arguments("https://skyhop.example/?a=1&b=2"),
            (std::vector<std::string>{"xdg-open", "https://skyhop.example/?a=1&b=2"}));
  OsOptions options;
  // It ignores its arguments and exits with success, so the start itself is what gets tested.
  options.launcher = std::make_unique<SpawnLauncher>("true");  // a harmless program on PATH
  Os& os = Open(std::move(options));
  EXPECT_TRUE(os.OpenUrl("https://skyhop.example/"));

  // This launcher gets a world of its own, as the fixture's already holds an Os, and its log then
  // has just the failed start.
  World other(WorldOptions{{}, false});
  OsOptions missing;
  missing.launcher = std::make_unique<SpawnLauncher>("/nonexistent/skyhop-opener");
  Os& broken = other.AddService<Os>(other, std::move(missing));
  EXPECT_FALSE(broken.OpenUrl("https://skyhop.example/"));
  EXPECT_TRUE(other.GetLog().Contains("OpenUrl: could not start /nonexistent/skyhop-opener: No such file or directory"));
}

TEST_F(OsTest, AppInfoShareMemoryQuitAndClock) {
  OsOptions options;
  // This world reads the game's real content directory, so the checks on Info() below hold for the
  // app.json kept there.
  World content(WorldOptions{SKYHOP_CONTENT_DIR, false});
  options.appInfo = "app.json";
  Os& os = content.AddService<Os>(content, std::move(options));
  EXPECT_FALSE(content.GetLog().Contains("app.json"));
  EXPECT_EQ(os.Info().applicationId, "org.skyhop.game");
  EXPECT_EQ(os.Info().productName, "Skyhop");
  // The two spaces at the end separate the text from the store address that is appended to it when
  // sharing.
  EXPECT_EQ(os.Info().shareText, "Want to explore the sky?Download this game here...  ");
  EXPECT_TRUE(os.OpenUrl(os.Info().StorePageUrl()));

  os.ShareText(os.Info().productName, os.Info().shareText + os.Info().StorePageUrl());
  const auto& shared = static_cast<LoggedShare&>(os.Share()).History();
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].subject, "Skyhop");

  TempContent files;
  // MemTotal is on the second line, so it has to be found by its label; 2560000 kB / 1024 = 2500
  // MB. A file without that label gives 0.
  files.Write("meminfo", "MemFree:  100 kB\nMemTotal:        2560000 kB\n");
  files.Write("empty", "");
  World other(WorldOptions{{}, false});
  OsOptions fixed;
  fixed.memInfoFile = files.Root() / "meminfo";
  // A fixed clock makes the time read back below exact.
  fixed.clock = [] { return *DateTime::FromParts(2024, 5, 1, 8); };
  Os& device = other.AddService<Os>(other, std::move(fixed));
  EXPECT_EQ(device.DeviceMemoryMb(), 2500);
  EXPECT_EQ(ReadMemTotalMb(files.Root() / "empty"), 0);
  EXPECT_GT(os.DeviceMemoryMb(), 0) << "this machine's /proc/meminfo";
  EXPECT_EQ(device.LocalNow().ToString(), "2024-05-01 08:00:00");

  EXPECT_FALSE(content.App().quitRequested);
  // Quitting only raises a flag on the world's App, so the test itself runs on.
  os.Quit();
  EXPECT_TRUE(content.App().quitRequested);
}

TEST_F(OsTest, BadAppSettingsAreNamedAndDefaultsKept) {
  Json doc;
  std::string error;
  ASSERT_TRUE(ParseJsonText(R"({"applicationId": "skyhop", "productName": 7, "storePageBase": "javascript:x?",
                                "colour": "red"})", doc, error));
  // All four settings are bad in different ways: no dot in the id, a number for a string, an
  // address that is not a web address, and an unknown key. One bad entry must not stop the others
  // from being reported.
  const AppInfo info = ParseAppInfo(doc, "content/app.json", world.GetLog());
  EXPECT_EQ(info.applicationId, "org.skyhop.game");
  EXPECT_EQ(info.productName, "Skyhop");
  EXPECT_TRUE(info.storePageBase.empty());
  for (const char* line : {"content/app.json: /applicationId: \"skyhop\" is not a reverse domain name",
                           "content/app.json: /productName: expects a string, got number 7",
                           "content/app.json: /storePageBase: the store page address",
                           "content/app.json: /colour: unknown setting"})
    EXPECT_TRUE(world.GetLog().Contains(line)) << line;
}

TEST(Randomness, SeededNumbersRepeatAndCoverTheirRangeEvenly) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 5);
    EXPECT_EQ(x, b.Range(0, 5));
    // Once a difference is found, c is no longer drawn from, because || skips its right side; a
    // and b still advance together.
    differs = differs || x != c.Range(0, 5);
  }
  EXPECT_TRUE(differs);
  std::map<int, int> counts;
  // The end is exclusive, so -2 to 3 gives the five values -2 to 2, each expected 50000 / 5 =
  // 10000 times. The spread is about 89, which puts the tolerance of 400 beyond four times that,
  // and the fixed seed makes the counts repeatable.
  for (int i = 0; i < 50000; ++i) ++counts[a.Range(-2, 3)];
  ASSERT_EQ(counts.size(), 5u);
  EXPECT_EQ(counts.begin()->first, -2);
  EXPECT_EQ(counts.rbegin()->first, 2);
  for (const auto& [value, n] : counts) EXPECT_NEAR(n, 10000, 400) << value;
  EXPECT_EQ(a.Range(7, 7), 7) << "an empty range gives its start";
  // A range of one value at the lowest int, where careless arithmetic on the bounds could
  // overflow.
  EXPECT_EQ(a.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1), std::numeric_limits<int>::min());
  for (int i = 0; i < 1000; ++i) {
    const float f = a.Range(1.5f, 2.5f);
    // The float range may return its upper end, whereas Value() stays below 1.
    EXPECT_TRUE(f >= 1.5f && f <= 2.5f);
    const double v = a.Value();
    EXPECT_TRUE(v >= 0 && v < 1);
  }
  // Two seeds taken directly after each other must still differ.
  EXPECT_NE(Random::ClockSeed(), Random::ClockSeed());
}

}  // namespace
