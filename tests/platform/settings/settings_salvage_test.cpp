// Salvage of a damaged settings database: what can still be read is carried into the fresh store,
// nothing read is made up, and the damaged file is kept exactly as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <variant>

#include "platform/core/log.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_salvage.h"
#include "support/temp_content.h"
#include "support/file_bytes.h"

using namespace platform;

namespace {

using Value = std::variant<int64_t, std::string>;

using testing_support::ReadFile;
using testing_support::WriteFile;

/// A player's settings: coins, countries, levels, planes and enough other keys to fill several pages.
std::map<std::string, Value> PlayerSettings() {
  // Both value types are present. EnergyTimeB is text because its 18 digits would not fit the int
  // that SetInt takes.
  std::map<std::string, Value> v{{"currency", int64_t(123456)}, {"Germany", int64_t(1)}, {"France", int64_t(1)},
                                 {"Uk", int64_t(0)}, {"EnergyTimeB", std::string("638412345678901234")},
                                 {"Training", int64_t(5)}, {"negative", int64_t(-70000)}};
  for (int i = 1; i <= 9; ++i) v["w" + std::to_string(i)] = int64_t(i);
  // p3, p6, p9 and p12 are "true", the rest "false".
  for (int i = 1; i <= 14; ++i) v["p" + std::to_string(i)] = std::string(i % 3 ? "false" : "true");
  // The padding alone is 300 × 100 = 30,000 bytes of text, more than seven pages of 4,096, so
  // damage to some pages leaves others readable.
  for (int i = 0; i < 300; ++i) v["pad" + std::to_string(1000 + i)] = std::string(100, char('a' + i % 26));
  return v;
}

void Store(SettingsStore& store, const std::map<std::string, Value>& values) {
  for (const auto& [key, value] : values) {
    // Narrowing to int loses nothing here, since each integer in PlayerSettings fits.
    if (const auto* n = std::get_if<int64_t>(&value)) store.SetInt(key, int(*n));
    else store.SetString(key, std::get<std::string>(value));
  }
}

class Salvage : public ::testing::Test {
 protected:
  Salvage() {
    // The store lives only as long as this constructor, so the database is closed before a test
    // rewrites the file's bytes.
    auto opened = SqliteSettingsStore::Open(file, log);
    Store(*opened.store, expected);
  }
  /// Every salvaged value is the one that was written; returns how many there are.
  size_t CheckSalvaged(const SalvagedSettings& saved) {
    // Entries are counted, not distinct keys; a test that expects everything back compares this
    // count with expected.size().
    for (const SalvagedSetting& s : saved.values) {
      const auto it = expected.find(s.key);
      EXPECT_NE(it, expected.end()) << "made up: " << s.key;
      if (it != expected.end()) {
        EXPECT_EQ(s.value, it->second) << s.key;
      }
    }
    return saved.values.size();
  }
  // Declaration order matters: file is built from folder, and the constructor body needs file, log
  // and expected ready.
  testing_support::TempContent folder;
  std::filesystem::path file = folder.Root() / "settings.db";
  Log log{false};
  std::map<std::string, Value> expected = PlayerSettings();
};

TEST_F(Salvage, AFileWithoutItsHeaderGivesBackEveryKey) {
  std::string bytes = ReadFile(file);
  // The first 100 bytes of an SQLite file are its header, with the format name and the page size.
  // The rows lie after it, so none may be lost.
  std::fill(bytes.begin(), bytes.begin() + 100, '\0');
  WriteFile(file, bytes);
  EXPECT_EQ(CheckSalvaged(SalvageSettings(file)), expected.size());
}

TEST_F(Salvage, ACutOrOverwrittenFileGivesBackWhatSurvivesAndNothingElse) {
  const std::string intact = ReadFile(file);
  // More than eight pages are needed so that the damage below, up to the end of page 5, leaves
  // intact pages behind it.
  ASSERT_GT(intact.size(), 8 * 4096u);
  struct FileDamage {
    const char* name;
    std::string bytes;
  };
  std::string overwritten = intact;
  // Offsets 12,288 to 20,479 are pages 4 and 5 counted from one. Mixing in the offset makes the
  // bytes vary instead of forming one flat run.
  for (size_t i = 3 * 4096; i < 5 * 4096; ++i) overwritten[i] = char(0x5A ^ i);
  const FileDamage damages[] = {{"cut in half", intact.substr(0, intact.size() / 2)},
                            {"cut to 3 pages", intact.substr(0, 3 * 4096)},
                            {"pages 4 and 5 overwritten", overwritten}};
  for (const FileDamage& d : damages) {
    WriteFile(file, d.bytes);
    const size_t saved = CheckSalvaged(SalvageSettings(file));
    EXPECT_GT(saved, 0u) << d.name;
    // Strictly fewer: each kind of damage must really cost some keys, or the case would prove
    // nothing about partial salvage.
    EXPECT_LT(saved, expected.size()) << d.name;
    EXPECT_EQ(ReadFile(file), d.bytes) << d.name << ": the damaged file was changed";
  }
}

TEST_F(Salvage, TheLastCommittedValuesOfTheLogWinOverOlderPagesOfTheFile) {
  const std::filesystem::path copy = folder.Root() / "copy.db";
  {
    auto opened = SqliteSettingsStore::Open(file, log);
    opened.store->SetInt("currency", 999);  // in the log, not yet in the file
    opened.store->SetString("p3", "false");
    // Copied while the store is still open, because closing the last connection normally moves the
    // log into the database and deletes the -wal file.
    std::filesystem::copy_file(file, copy);
    std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal");
  }
  std::string bytes = ReadFile(copy);
  // Without its header the copy can't simply be opened as a database, so the values must come from
  // its pages and its log.
  std::fill(bytes.begin(), bytes.begin() + 100, '\0');
  WriteFile(copy, bytes);
  // The copy's older pages may still say 123456 and "true"; CheckSalvaged fails if one of those
  // comes back instead.
  expected["currency"] = int64_t(999);
  expected["p3"] = std::string("false");
  EXPECT_EQ(CheckSalvaged(SalvageSettings(copy)), expected.size());
}

TEST_F(Salvage, NothingIsTakenFromAFileThatIsNotOurs) {
  WriteFile(file, "coins=1000000\nthis is not a database\n");
  EXPECT_TRUE(SalvageSettings(file).values.empty());
  const std::filesystem::path other = folder.Root() / "other.db";
  {
    auto opened = SqliteSettingsStore::Open(other, log);
    opened.store->SetInt("currency", 1'000'000);
  }
  std::string bytes = ReadFile(other);
  const size_t at = bytes.find("value NOT NULL");
  ASSERT_NE(at, std::string::npos);
  // Both texts are 14 characters long, so nothing in the page shifts. The file stays well formed
  // and only the column's name in the stored schema differs.
  bytes.replace(at, 14, "other NOT NULL");
  WriteFile(other, bytes);
  const SalvagedSettings saved = SalvageSettings(other);
  EXPECT_TRUE(saved.foreign);
  EXPECT_TRUE(saved.values.empty());
}

TEST_F(Salvage, OpeningADamagedStoreKeepsThePlayersCoinsAndProgressAndSaysHowMany) {
  std::string bytes = ReadFile(file);
  bytes.resize(bytes.size() / 2);
  // SQLite keeps the page size in bytes 16 and 17. 0x7f7f is 32,639, which is not a power of two,
  // so the size can't be taken from the header.
  std::fill(bytes.begin() + 16, bytes.begin() + 18, '\x7f');  // and a page size that is no page size
  WriteFile(file, bytes);
  // Counted before the store is opened, since opening moves the damaged file away. The count is
  // what the fresh store must carry, no more and no less.
  const size_t readable = CheckSalvaged(SalvageSettings(file));
  ASSERT_GT(readable, 0u);

  std::unique_ptr<SettingsStore> store = OpenSettingsStore(file, log);
  // The in-memory fallback would also answer the reads below, so the type is checked first.
  ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
  size_t carried = 0;
  for (const auto& [key, value] : expected) {
    if (!store->HasKey(key)) continue;
    ++carried;
    if (const auto* n = std::get_if<int64_t>(&value)) EXPECT_EQ(store->GetInt(key), *n) << key;
    else EXPECT_EQ(store->GetString(key), std::get<std::string>(value)) << key;
  }
  EXPECT_EQ(carried, readable);
  EXPECT_EQ(log.Count("is damaged"), 1u);
  EXPECT_TRUE(log.Contains("and carried the " + std::to_string(readable) +
                           " keys that could still be read into the fresh settings"));
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
    if (entry.path().filename().string().starts_with("settings.db.corrupt-")) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), bytes) << "the damaged file must be kept as it was";
  EXPECT_TRUE(log.Contains("kept it as " + aside[0].string()));
}

TEST(SalvagePages, BytesOfAnyKindGiveNoCrashAndNoInventedShape) {
  // Garbage, a header alone, a log header with no frames: nothing to read.
  const std::string cases[] = {std::string(), std::string(100, '\xff'), std::string("SQLite format 3\0", 16) + std::string(5000, '\x0a'),
                               std::string(70000, '\x0d')};
  // The same bytes go into both arguments, so each kind of garbage is tried in both roles. Finding
  // no values is the pass; a read past the end may crash the test.
  for (const std::string& bytes : cases) EXPECT_TRUE(ScanSettingsPages(bytes, bytes).values.empty());
}

}  // namespace
