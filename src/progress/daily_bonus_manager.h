#pragma once
// DailyBonusManager: the seven-day daily bonus of the menu. When the menu scene starts at least
// one whole day (24 h of elapsed time, not a calendar date) after the reference time, the next day
// of the ladder is offered (day 7 stays day 7); an offered day not yet collected is offered again
// at the next menu start of the same day. The page slides in 3 s after the menu starts; collecting
// pays the day's coins once and closes it.
//
// The reference time ("EnergyTimeB", the 64-bit date form of a local time as decimal text) is the
// moment the game was last left: stored when it quits and also whenever the application is paused
// (a phone ends paused apps without notice). It is also stored when the ladder moves on, so that
// later menu starts of the same run (returns from a level) and a process that ended with no notice
// at all never move the ladder twice for one day.
#include <array>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/os/date_time.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class DailyBonusManager : public Component {
 public:
  static constexpr int kDays = 7;
  static inline Ref<DailyBonusManager> myScript;

  Ref<GameObject> DailyBonusObj;                // the page (carries DailyBonusTween)
  std::array<Ref<GameObject>, kDays> Btn_GreenC;  // the highlight of each day, index day − 1
  std::array<int, kDays> Rewards1{};            // coins of each day, index day − 1
  Ref<Text> MoneyShow;                          // today's amount
  int PreviousBonus = 0;                        // scene value, not read

  DateTime oldDate, currentDate;  // the reference time; now
  TimeSpan Total_Diff_Time;       // now − reference time
  int Diff_Days = 0;              // whole days of it, toward zero (negative after a clock set back)
  int64_t temp = 0;               // the stored number as read
  int BonusAt_PreviousDay = 0;    // "PreviousBonusC" as read
  int BonusAt_Day = 0;            // the ladder day offered now, 1 … 7 (0: none)

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override { StoreQuitTime(GetWorld()); }
  void OnApplicationPause(bool paused) override {
    if (paused) StoreQuitTime(GetWorld());
  }

  /// Shows the page with today's day highlighted and its amount.
  void ShowBonus();
  /// The collect button: pays today's coins (once per offered day) and closes the page.
  void CollecctBonus();

  /// Stores the current local time as the reference time.
  static void StoreQuitTime(World& world);

  static void describe(TypeInfo<DailyBonusManager>& t);

 private:
  DateTime Now() const;
  /// The stored reference time; now (and a log line) when the stored text is not a date.
  DateTime ReadReferenceTime();
};

/// Stores the reference time when the game quits or is paused in any scene (the daily bonus
/// itself lives in the menu scene only). Keeps its object across scene loads.
class QuitTimeRecorder : public Component {
 public:
  void Awake() override { GetWorld().DontDestroyOnLoad(GetGameObject()); }
  void OnApplicationQuit() override { DailyBonusManager::StoreQuitTime(GetWorld()); }
  void OnApplicationPause(bool paused) override {
    if (paused) DailyBonusManager::StoreQuitTime(GetWorld());
  }
};

}  // namespace game
