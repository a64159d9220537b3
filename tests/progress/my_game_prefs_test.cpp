/*
 * Pins the strings under which progress is stored, and the order of the key arrays, against
 * literal copies written out here. The single keys are compared one by one; the arrays are mostly
 * sampled at their ends, where a wrong start number or padding would show.
 */
#include <gtest/gtest.h>

#include "progress/my_game_prefs.h"

using game::MyGamePrefs;

// Stored data of earlier runs is found under exactly these strings: a changed letter loses it.
TEST(MyGamePrefs, KeyStringsAreExactlyTheStoredOnes) {
  // UnlockedLevels and Unlocked_Levels are two separate keys that differ by an underscore; merging
  // them would lose one value.
  const std::pair<const std::string&, const char*> keys[] = {
      {MyGamePrefs::TotalStars, "TotalStarsA"},         {MyGamePrefs::BestStars, "BestStarsB"},
      {MyGamePrefs::Tilt, "Tilt"},                      {MyGamePrefs::Sound, "GameSound"},
      {MyGamePrefs::UnlockedLevels, "UnlockedLevelsA"}, {MyGamePrefs::Is_Rated, "Is_RatedA"},
      {MyGamePrefs::Is_Shared, "Is_SharedB"},           {MyGamePrefs::Selected_Controls, "Selected_ControlsA"},
      {MyGamePrefs::Selected_Theme, "Selected_ThemeA"}, {MyGamePrefs::Selected_Level, "Selected_LevelB"},
      {MyGamePrefs::Selected_Flight, "Selected_FlightC"}, {MyGamePrefs::Unlocked_Levels, "Unlocked_LevelsA"},
      {MyGamePrefs::Total_Starts, "Total_Starts"},      {MyGamePrefs::BonusTaken, "BonusTakenA"},
      {MyGamePrefs::EnergyTime, "EnergyTimeB"},         {MyGamePrefs::PreviousBonus, "PreviousBonusC"},
  };
  for (const auto& [key, expected] : keys) EXPECT_EQ(key, expected);
  EXPECT_EQ(MyGamePrefs::ActiveWorlds, 5);
}

// Index i holds number i + 1, so LevelStars[29] ends in 30. The medal numbers are padded to two
// digits, the plane and country keys are not.
TEST(MyGamePrefs, ArrayKeysAreNumberedFromOne) {
  EXPECT_EQ(MyGamePrefs::AchievedMedal.front(), "AchievedMedal01");
  EXPECT_EQ(MyGamePrefs::AchievedMedal[9], "AchievedMedal10");
  EXPECT_EQ(MyGamePrefs::AchievedMedal.back(), "AchievedMedal20");
  EXPECT_EQ(MyGamePrefs::_planeunlock.back(), "planeunlock5");
  EXPECT_EQ(MyGamePrefs::Unlocked_Flights.front(), "p1");
  // The list reaches p15, though buying the fifteenth aeroplane writes p14.
  EXPECT_EQ(MyGamePrefs::Unlocked_Flights.back(), "p15");
  EXPECT_EQ(MyGamePrefs::Unlocked_Levels_inCountry.front(), "w1");
  EXPECT_EQ(MyGamePrefs::Unlocked_Levels_inCountry.back(), "w9");
  EXPECT_EQ(MyGamePrefs::LevelStars[29], "LevelStars30");
  const char* countries[] = {"Germany", "France", "Uk",     "Italy",       "Spain",
                             "Switzerland", "Greece", "Poland", "Netherlands", "Sweden"};
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(MyGamePrefs::CountryData[i], countries[i]);
}
