// The SQLite backend: values on disk, a killed process, damaged and unopenable files, and the
// service that the world holds.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/core/world.h"
#include "platform/settings/settings.h"
#include "support/temp_content.h"
#include "support/file_bytes.h"

using namespace platform;

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

/// Files in `folder` whose names start with `prefix`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

class SqliteSettings : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteSettingsStore> OpenStore() {
    auto opened = SqliteSettingsStore::Open(file, log);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one.
    EXPECT_EQ(opened.error, SqliteSettingsStore::OpenError::None) << opened.message;
    return std::move(opened.store);
  }
  testing_support::TempContent folder;
  std::filesystem::path file = folder.Root() / "settings.db";
  Log log{false};
};

TEST_F(SqliteSettings, ValuesSurviveClosingAndReopening) {
  {
    // The inner scope closes this store, so the reads after it come from disk and not from a live
    // connection.
    auto store = OpenStore();
    store->SetInt("currency", 2500);
    store->SetString("p3", "true");
    store->SetInt("currency", 3500);
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("currency"), 3500);
  EXPECT_EQ(store->GetString("p3"), "true");
  EXPECT_FALSE(store->HasKey("p4"));
  EXPECT_EQ(store->CheckIntegrity(), "ok");
}

TEST_F(SqliteSettings, AProcessKilledRightAfterASetLeavesTheValueAndAnIntactFile) {
  // The child sends each finished counter value through this pipe, which gives the parent a lower
  // bound for what must be on disk after the kill.
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child must not fall back into GoogleTest, which would run on in two processes. It leaves
  // only by the kill or by _exit, which also skips the exit handlers and stream buffers copied
  // from the parent.
  if (child == 0) {
    // Sets a growing counter and reports each value once SetInt has returned.
    close(acks[0]);
    Log childLog(false);
    auto opened = SqliteSettingsStore::Open(file, childLog);
    if (!opened.store) _exit(2);
    for (int i = 1;; ++i) {
      opened.store->SetInt("counter", i);
      opened.store->SetString("EnergyTimeB", std::to_string(i));
      if (write(acks[1], &i, sizeof i) != ssize_t(sizeof i)) _exit(3);
    }
  }
  // While the parent holds a write end, read never reports the end of the pipe, and the loop that
  // drains it after the kill would hang.
  close(acks[1]);
  int acknowledged = 0, value = 0;
  while (acknowledged < 300 && read(acks[0], &value, sizeof value) == ssize_t(sizeof value)) acknowledged = value;
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // An exit with code 2 or 3 means that the child could not open the store or write to the pipe;
  // the test would then not have tested a kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
  while (read(acks[0], &value, sizeof value) == ssize_t(sizeof value)) acknowledged = value;
  // The child kept writing between the 300th value and the kill. Those numbers were still in the
  // pipe and have been read by now, so acknowledged is the last value reported.
  close(acks[0]);
  ASSERT_GE(acknowledged, 300);

  auto store = OpenStore();
  EXPECT_EQ(store->CheckIntegrity(), "ok");
  const int stored = store->GetInt("counter");
  // Stored may be one ahead, when the kill falls after the set but before the report: with 412
  // acknowledged, 412 or 413 can be on disk.
  EXPECT_GE(stored, acknowledged) << "a set that had returned was lost";
  // The two keys are separate sets: the kill may fall between them.
  const std::string text = store->GetString("EnergyTimeB");
  // The counter is set first, so the text is equal or one behind: with the counter at 413 it is
  // "413" or "412".
  EXPECT_TRUE(text == std::to_string(stored) || text == std::to_string(stored - 1)) << text << " vs " << stored;
}

// One way to leave a bad file at the given path. The fixture has not created a database there yet,
// so apply makes the file itself.
struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path&)> apply;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// Takes folder, file and log from SqliteSettings and adds only the parameter, so the plain TEST_F
// tests are not repeated for each damage.
class DamagedSettingsFile : public SqliteSettings, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSettingsFile, IsSetAsideReportedAndReplacedByAFreshStore) {
  GetParam().apply(file);
  // Read after the damage and before the open, as the reference for the file that is set aside.
  const std::string damagedBytes = ReadFile(file);

  std::unique_ptr<SettingsStore> store = OpenSettingsStore(file, log);
  auto* sqlite = dynamic_cast<SqliteSettingsStore*>(store.get());
  ASSERT_NE(sqlite, nullptr) << "expected a fresh database, got the in-memory fallback";
  // Salvage may carry over some of the "key…" entries of the overwritten file, so the check uses a
  // key that none of the damages writes.
  EXPECT_FALSE(store->HasKey("currency"));
  store->SetInt("currency", 1000);

  const auto aside = FilesStartingWith(folder.Root(), "settings.db.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), damagedBytes) << "the damaged file must be kept as it was";
  EXPECT_EQ(log.Count("is damaged"), 1u);
  EXPECT_TRUE(log.Contains(file.string()));
  EXPECT_TRUE(log.Contains(aside[0].string()));

  // Closes the database, so the next open must find the new value on disk and accept the
  // replacement as sound.
  store.reset();
  EXPECT_EQ(OpenStore()->GetInt("currency"), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSettingsFile,
    ::testing::Values(
        Damage{"NotADatabase", [](const auto& f) { WriteFile(f, "coins=1000\nthis is not a database\n"); }},
        Damage{"OverwrittenPages",
               [](const auto& f) {
                 {
                   // A log of its own keeps messages from preparing the file out of the fixture's
                   // log, where "is damaged" must appear exactly once.
                   Log quiet(false);
                   auto store = SqliteSettingsStore::Open(f, quiet).store;
                   for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
                 }
                 std::string bytes = ReadFile(f);
                 // In a lambda ASSERT only leaves the lambda. The size check keeps the writes
                 // below inside the string.
                 ASSERT_GT(bytes.size(), 4 * 4096u);
                 // Offsets 4,096 to 12,287. Page 1 with the header stays whole, so the file still
                 // looks like SQLite from its start.
                 for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = char(0xA5 ^ i);  // pages 2 and 3
                 WriteFile(f, bytes);
               }},
        Damage{"SomeoneElsesTable",
               [](const auto& f) {
                 // The database is built under another name and only its changed bytes go to the
                 // real path, so the test opens a file that no connection has used.
                 std::filesystem::path other = f.string() + ".other";
                 {
                   Log quiet(false);
                   auto store = SqliteSettingsStore::Open(other, quiet).store;
                   store->SetInt("x", 1);
                 }
                 // Same file format, but the table "settings" has other columns.
                 std::string bytes = ReadFile(other);
                 const std::string from = "value NOT NULL", to = "other NOT NULL";
                 const size_t at = bytes.find(from);
                 ASSERT_NE(at, std::string::npos);
                 // Equal lengths keep all offsets in the page valid; only the schema text changes.
                 bytes.replace(at, from.size(), to);
                 WriteFile(f, bytes);
                 std::filesystem::remove(other);
               }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SqliteSettings, AFileThatCannotBeOpenedFallsBackToMemoryAndSaysSo) {
  // SQLite can't open a directory as a database, which is a failure to open and not damaged
  // content.
  std::filesystem::create_directories(file);  // a folder where the database should be
  std::unique_ptr<SettingsStore> store = OpenSettingsStore(file, log);
  EXPECT_EQ(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
  store->SetInt("currency", 5);
  EXPECT_EQ(store->GetInt("currency"), 5);
  EXPECT_TRUE(log.Contains("cannot open " + file.string()));
  EXPECT_TRUE(log.Contains("in memory only"));
  EXPECT_TRUE(std::filesystem::is_directory(file));  // nothing was moved: it is not damage
  EXPECT_TRUE(FilesStartingWith(folder.Root(), "settings.db.corrupt-").empty());
}

TEST_F(SqliteSettings, TheWorldsServiceUsesTheGivenDataFolder) {
  World world(WorldOptions{{}, false});
  const std::filesystem::path data = folder.Root() / "data" / "nested";
  // Neither data nor nested exists yet, so the service has to create both. The value is set
  // through the returned reference and read through the world below, which shows that they are the
  // same service.
  AddSettings(world, data).SetInt("SessionCount", 3);
  ASSERT_NE(world.Get<Settings>(), nullptr);
  EXPECT_EQ(world.Get<Settings>()->GetInt("SessionCount"), 3);
  EXPECT_TRUE(std::filesystem::exists(data / kSettingsFileName));
  // An ordinary first start leaves no settings message in the log.
  EXPECT_FALSE(world.GetLog().Contains("Settings:"));
}

}  // namespace
