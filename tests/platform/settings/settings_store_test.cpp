// Behaviour shared by both settings backends.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/core/log.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/sqlite_settings_store.h"
#include "support/temp_content.h"

using namespace platform;

namespace {

enum class Backend { Memory, Sqlite };
// GoogleTest finds this by argument-dependent lookup and prints the backend's name in failures
// instead of raw bytes.
void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::Memory ? "Memory" : "Sqlite"); }

// Each TEST_P below runs once per backend through the SettingsStore interface, so the two can't
// drift apart in what callers see.
class SettingsStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  SettingsStoreTest() {
    if (GetParam() == Backend::Memory) {
      store = std::make_unique<MemorySettingsStore>();
    } else {
      auto opened = SqliteSettingsStore::Open(folder.Root() / "settings.db", log);
      EXPECT_EQ(opened.error, SqliteSettingsStore::OpenError::None) << opened.message;
      store = std::move(opened.store);
    }
  }
  testing_support::TempContent folder;
  Log log{false};
  // Declared last so that it is destroyed first, while the log it was opened with and the folder
  // holding its file still exist.
  std::unique_ptr<SettingsStore> store;
};

TEST_P(SettingsStoreTest, AbsentKeysReadAsTheDefaults) {
  EXPECT_FALSE(store->HasKey("currency"));
  EXPECT_EQ(store->GetInt("currency"), 0);
  EXPECT_EQ(store->GetInt("LastShownMGIndex", -1), -1);
  // A string key never written reads "", which is neither "true" nor "false".
  EXPECT_EQ(store->GetString("BonusTakenA"), "");
  EXPECT_EQ(store->GetString("FacebookUsed", "false"), "false");
  EXPECT_FALSE(store->HasKey("currency"));  // reading does not create a key
}

TEST_P(SettingsStoreTest, ValuesRoundTripAndLaterSetsReplaceEarlierOnes) {
  for (int value : {0, -1, 1000, INT_MIN, INT_MAX}) {
    store->SetInt("currency", value);
    // The default 7 is none of the values, so a lost key can't pass for a stored 0.
    EXPECT_EQ(store->GetInt("currency", 7), value);
  }
  // The explicit length keeps the zero byte; built from the literal alone, the string would end
  // after "a".
  const std::string withNul("a\0b", 3);
  for (const std::string& value : {std::string(), std::string("true"), std::string("Grüße ✈ 飞"), withNul,
                                   std::string(20000, 'x')}) {
    store->SetString("EnergyTimeB", value);
    EXPECT_EQ(store->GetString("EnergyTimeB", "default"), value);
  }
  EXPECT_TRUE(store->HasKey("currency"));
  EXPECT_TRUE(store->HasKey("EnergyTimeB"));  // also when it holds the empty string
}

TEST_P(SettingsStoreTest, AKeyHoldsOneTypeAtATime) {
  store->SetString("Training", "5");
  EXPECT_TRUE(store->HasKey("Training"));
  EXPECT_EQ(store->GetInt("Training", -3), -3);  // a string is not read as an integer
  // A set replaces the type as well as the value: the text "5" is gone, and GetString now gives
  // its default.
  store->SetInt("Training", 5);
  EXPECT_EQ(store->GetInt("Training"), 5);
  EXPECT_EQ(store->GetString("Training", "none"), "none");
}

TEST_P(SettingsStoreTest, KeysAreDataNotCommands) {
  const char* keys[] = {"a", "a'", "a'; DROP TABLE settings; --", "\"quoted\"", "%", "_", "", "with space", "A"};
  int n = 0;
  // All nine keys are written before any is read, so a clash shows up. If "A" and "a" were one
  // key, "a" would read 9 instead of 1.
  for (const char* key : keys) store->SetInt(key, ++n);
  n = 0;
  for (const char* key : keys) EXPECT_EQ(store->GetInt(key), ++n) << "key \"" << key << "\"";
  // Pasted into a query, this key would make the condition true for every row, and then
  // HasKey("x") would find something.
  store->SetString("x' OR '1'='1", "text");
  EXPECT_FALSE(store->HasKey("x"));
  EXPECT_EQ(store->GetString("x' OR '1'='1"), "text");
}

// The lambda gives the tests readable names, where the default would be the index 0 or 1.
INSTANTIATE_TEST_SUITE_P(Backends, SettingsStoreTest, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& p) { return p.param == Backend::Memory ? "Memory" : "Sqlite"; });

}  // namespace
