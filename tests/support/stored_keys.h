#pragma once
// The game's stored settings as the design lists them: every key with its value form (a whole
// number in a range, or a string of a few values). A flow test ends by checking that the store
// holds nothing else, and each key in its form.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/settings/memory_settings_store.h"

namespace testing_support {

struct StoredKeyForm {
  bool isInt = true;
  int min = 0, max = 0;              // integers: the values allowed
  std::vector<std::string> strings;  // strings: the values allowed; empty: any text
};

inline StoredKeyForm IntForm(int min, int max) {
  StoredKeyForm f;
  f.min = min;
  f.max = max;
  return f;
}
inline StoredKeyForm TextForm(std::vector<std::string> values) {
  StoredKeyForm f;
  f.isInt = false;
  f.strings = std::move(values);
  return f;
}

/// Every key of the game and its form.
inline const std::map<std::string, StoredKeyForm>& DesignKeys() {
  static const std::map<std::string, StoredKeyForm> keys = [] {
    const StoredKeyForm flag = IntForm(0, 1), boolText = TextForm({"true", "false"}), anyText = TextForm({});
    std::map<std::string, StoredKeyForm> k;
    k["currency"] = IntForm(-100000000, 100000000);
    for (const char* key : {"Selected_ControlsA", "Unlocked_LevelsA", "Total_Starts"}) k[key] = IntForm(1, 1);
    k["Selected_ThemeA"] = IntForm(1, 3);
    k["Selected_LevelB"] = IntForm(1, 10);
    k["Selected_FlightC"] = IntForm(1, 15);
    k["playingLevel"] = IntForm(1, 10);
    for (int i = 1; i <= 10; ++i) k["w" + std::to_string(i)] = IntForm(1, 10);  // the tenth country's "w10" too
    for (int i = 1; i <= 30; ++i) k["LevelStars" + std::to_string(i)] = IntForm(1, 3);
    for (const char* country :
         {"Germany", "France", "Uk", "Italy", "Spain", "Switzerland", "Greece", "Poland", "Netherlands", "Sweden"})
      k[country] = flag;
    for (int i = 1; i <= 14; ++i) k["p" + std::to_string(i)] = boolText;
    k["Training"] = IntForm(1, 5);
    k["PreviousBonusC"] = IntForm(0, 7);
    k["BonusTakenA"] = boolText;
    k["EnergyTimeB"] = anyText;
    k["Sounds"] = boolText;
    k["AudioPaused"] = flag;
    k["rate_count"] = IntForm(0, 5);
    k["SessionCount"] = IntForm(0, 100000000);
    k["IsGotWelcomeGift"] = TextForm({"true"});
    k["ScocialBtnType"] = IntForm(0, 4);
    k["LastShownMGIndex"] = IntForm(-1, 100);
    return k;
  }();
  return keys;
}

/// Nothing but the design's keys in `store`, each in its form; keys in `seeded` (set by the test
/// as an earlier run would have) are left out when they still hold what was seeded.
inline ::testing::AssertionResult OnlyDesignKeysStored(
    const platform::MemorySettingsStore& store,
    const std::map<std::string, platform::MemorySettingsStore::Value>& seeded = {}) {
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  bool ok = true;
  for (const auto& [key, value] : store.Values()) {
    if (const auto s = seeded.find(key); s != seeded.end() && s->second == value) continue;
    const auto form = DesignKeys().find(key);
    if (form == DesignKeys().end()) {
      if (ok) result = ::testing::AssertionFailure();
      ok = false;
      result << "\"" << key << "\" is no key of the game; ";
      continue;
    }
    const StoredKeyForm& f = form->second;
    if (f.isInt) {
      const int* number = std::get_if<int>(&value);
      if (number && *number >= f.min && *number <= f.max) continue;
    } else {
      const std::string* text = std::get_if<std::string>(&value);
      if (text && (f.strings.empty() || std::find(f.strings.begin(), f.strings.end(), *text) != f.strings.end()))
        continue;
    }
    if (ok) result = ::testing::AssertionFailure();
    ok = false;
    result << "\"" << key << "\" holds ";
    if (const int* number = std::get_if<int>(&value)) result << *number;
    else result << "\"" << std::get<std::string>(value) << "\"";
    result << ", not its form; ";
  }
  return result;
}

}  // namespace testing_support
