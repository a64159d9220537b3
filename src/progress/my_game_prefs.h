#pragma once
// The one vocabulary of settings keys. Key strings keep their trailing letters: stored data of
// earlier runs is found under exactly these names.
#include <array>
#include <string>

namespace game {

struct MyGamePrefs {
  static inline const std::string TotalStars = "TotalStarsA";
  static inline const std::string BestStars = "BestStarsB";
  static inline const std::string Tilt = "Tilt";
  static inline const std::string Sound = "GameSound";
  static const std::array<std::string, 20> AchievedMedal;  // "AchievedMedal01" … "AchievedMedal20"
  static const std::array<std::string, 5> _planeunlock;     // "planeunlock1" … "planeunlock5"
  static inline const std::string UnlockedLevels = "UnlockedLevelsA";
  static inline const std::string Is_Rated = "Is_RatedA";
  static inline const std::string Is_Shared = "Is_SharedB";
  static inline const std::string Selected_Controls = "Selected_ControlsA";
  static inline const std::string Selected_Theme = "Selected_ThemeA";
  static inline const std::string Selected_Level = "Selected_LevelB";
  static inline const std::string Selected_Flight = "Selected_FlightC";
  static const std::array<std::string, 15> Unlocked_Flights;  // "p1" … "p15"
  static inline const std::string Unlocked_Levels = "Unlocked_LevelsA";
  static const std::array<std::string, 9> Unlocked_Levels_inCountry;  // "w1" … "w9"
  static inline const std::string Total_Starts = "Total_Starts";
  static const std::array<std::string, 30> LevelStars;  // "LevelStars1" … "LevelStars30"
  static constexpr int ActiveWorlds = 5;                 // a number, not a key
  static const std::array<std::string, 10> CountryData;  // "Germany" … "Sweden"
  static inline const std::string BonusTaken = "BonusTakenA";
  static inline const std::string EnergyTime = "EnergyTimeB";
  static inline const std::string PreviousBonus = "PreviousBonusC";

  // Keys used as literals by the menus, the level run and the services.
  static inline const std::string Training = "Training";
  static inline const std::string Sounds = "Sounds";
  static inline const std::string SessionCount = "SessionCount";          // int: launches before this one
  static inline const std::string IsGotWelcomeGift = "IsGotWelcomeGift";  // string "true" once the gift was offered
  static inline const std::string rate_count = "rate_count";              // int: rate prompts shown, 0 … 5
  static inline const std::string AudioPaused = "AudioPaused";            // int: 1 all audio paused, 0 playing

  /// The level counter of a progress slot: "w" followed by slot + 1, the key the level end
  /// advances. Slots 0 … 8 are the `Unlocked_Levels_inCountry` keys; the tenth country's slot 9
  /// is "w10". Empty for a negative slot.
  static std::string LevelCounterKey(int slot);
  /// The open flag of a progress slot: `CountryData`[slot]; empty outside 0 … 9.
  static std::string CountryKey(int slot);
};

}  // namespace game
