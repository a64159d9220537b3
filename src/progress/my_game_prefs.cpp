/*
 * Builds the numbered settings keys and maps progress slots, counted from 0, to key names, counted
 * from 1. The arrays are filled during static initialisation, so static initialisers in other
 * source files must not rely on them being ready.
 */
#include "progress/my_game_prefs.h"

namespace game {
namespace {

template <size_t N>
std::array<std::string, N> Numbered(const std::string& prefix, bool twoDigits = false) {
  std::array<std::string, N> keys;
  for (size_t i = 0; i < N; ++i) {
    std::string number = std::to_string(i + 1);
    // With padding, index 0 gives "01" and index 9 gives "10".
    if (twoDigits && number.size() < 2) number = "0" + number;
    keys[i] = prefix + number;
  }
  return keys;
}

}  // namespace

const std::array<std::string, 20> MyGamePrefs::AchievedMedal = Numbered<20>("AchievedMedal", true);
const std::array<std::string, 5> MyGamePrefs::_planeunlock = Numbered<5>("planeunlock");
const std::array<std::string, 15> MyGamePrefs::Unlocked_Flights = Numbered<15>("p");
const std::array<std::string, 9> MyGamePrefs::Unlocked_Levels_inCountry = Numbered<9>("w");
const std::array<std::string, 30> MyGamePrefs::LevelStars = Numbered<30>("LevelStars");
const std::array<std::string, 10> MyGamePrefs::CountryData = {"Germany", "France", "Uk",          "Italy",
                                                              "Spain",   "Switzerland", "Greece", "Poland",
                                                              "Netherlands", "Sweden"};

std::string MyGamePrefs::LevelCounterKey(int slot) {
  // Without this test slot −1 would reach the last line and give "w0".
  if (slot < 0) return {};
  if (size_t(slot) < Unlocked_Levels_inCountry.size()) return Unlocked_Levels_inCountry[size_t(slot)];
  // Continues the table's numbering without an upper limit: slot 8 is "w9" from the table, slot 9
  // is "w10" from here.
  return "w" + std::to_string(slot + 1);
}

std::string MyGamePrefs::CountryKey(int slot) {
  return slot >= 0 && size_t(slot) < CountryData.size() ? CountryData[size_t(slot)] : std::string();
}

}  // namespace game
