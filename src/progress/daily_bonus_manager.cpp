/*
 * Chooses the ladder day at menu start from the day last offered, whether it was collected and the
 * whole days since the reference time. Awake fills in missing keys, so it has to run before Start
 * reads them; Start stores the chosen day and schedules ShowBonus. CollecctBonus relies on
 * BonusAt_Day still holding that choice, pays through CoinManager and leaves the closing to
 * DailyBonusTween.
 */
#include "progress/daily_bonus_manager.h"

#include <algorithm>
#include <charconv>

#include "platform/os/os.h"
#include "progress/coin_manager.h"
#include "progress/daily_bonus_tween.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"

namespace game {
namespace {

constexpr float kShowAfterSeconds = 3;  // from the menu's start to the page

std::string DateText(DateTime moment) { return std::to_string(ToBinary(moment)); }

DateTime LocalTime(World& world) {
  const Os* os = world.Get<Os>();
  return os ? os->LocalNow() : LocalNow();
}

}  // namespace

DateTime DailyBonusManager::Now() const { return LocalTime(GetWorld()); }

void DailyBonusManager::StoreQuitTime(World& world) {
  Prefs(world).SetString(MyGamePrefs::EnergyTime, DateText(LocalTime(world)));
}

void DailyBonusManager::Awake() {
  myScript = this;
  Prefs prefs(GetWorld());
  prefs.SetStringIfAbsent(MyGamePrefs::BonusTaken, "false");
  if (!prefs.Has(MyGamePrefs::EnergyTime)) StoreQuitTime(GetWorld());
}

DateTime DailyBonusManager::ReadReferenceTime() {
  Prefs prefs(GetWorld());
  const std::string text = prefs.String(MyGamePrefs::EnergyTime);
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, temp);
  // The whole text has to be one number: with "12x" parsing stops before the end and the text is
  // refused, as an empty one is.
  if (error == std::errc() && stop == end && !text.empty())
    if (const std::optional<DateTime> date = FromBinary(temp)) return *date;
  Log("DailyBonusManager: the stored \"" + MyGamePrefs::EnergyTime + "\" (\"" + text +
      "\") is not a date; counting from now");
  // Start must have set currentDate before this call. Using it as the reference makes the
  // difference zero, so an unreadable entry does not move the ladder.
  return currentDate;
}

void DailyBonusManager::Start() {
  currentDate = Now();
  oldDate = ReadReferenceTime();
  Total_Diff_Time = currentDate - oldDate;
  // Part days are dropped: 47 h gives 1 and 23 h gives 0.
  Diff_Days = int(Total_Diff_Time.Days());
  Log("Total Diff Days : " + std::to_string(Diff_Days));

  Prefs prefs(GetWorld());
  if (prefs.Has(MyGamePrefs::PreviousBonus)) {
    const int b = prefs.Int(MyGamePrefs::PreviousBonus);
    BonusAt_PreviousDay = b;
    if (Diff_Days >= 1) {
      // A stored 3 becomes 4, while a stored 7 gives 8 and is cut back to 7. BonusTaken is not
      // looked at here, so a day left uncollected is passed over.
      BonusAt_Day = std::clamp(b + 1, 1, kDays);
      // The ladder moved on for this day: later menu starts count from now.
      StoreQuitTime(GetWorld());
    } else if (prefs.String(MyGamePrefs::BonusTaken) == "false") {
      BonusAt_Day = std::clamp(b, 1, kDays);
    } else {
      // BonusAt_Day has not been set on this path; at its initial 0 it makes CollecctBonus pay
      // nothing, and no page is scheduled.
      Log("Bonus Already Taken");
      Log("Bonus Day : " + std::to_string(BonusAt_Day));
      return;
    }
    Diff_Days = 1;
    prefs.SetInt(MyGamePrefs::PreviousBonus, BonusAt_Day);
    // Makes the offered day collectable, since CollecctBonus pays only while this reads "false".
    prefs.SetString(MyGamePrefs::BonusTaken, "false");
  } else {
    prefs.SetInt(MyGamePrefs::PreviousBonus, 0);
    BonusAt_Day = 1;
    prefs.SetInt(MyGamePrefs::PreviousBonus, 1);
  }
  Invoke("ShowBonus", kShowAfterSeconds);
  Log("Bonus Day : " + std::to_string(BonusAt_Day));
}

void DailyBonusManager::ShowBonus() {
  if (BonusAt_Day < 1 || BonusAt_Day > kDays) return;
  const size_t day = size_t(BonusAt_Day - 1);
  if (DailyBonusObj) DailyBonusObj->SetActive(true);
  if (Btn_GreenC[day]) Btn_GreenC[day]->SetActive(true);
  if (MoneyShow) MoneyShow->SetText(std::to_string(Rewards1[day]) + " Coins");
}

void DailyBonusManager::CollecctBonus() {
  Prefs prefs(GetWorld());
  if (BonusAt_Day >= 1 && BonusAt_Day <= kDays && prefs.String(MyGamePrefs::BonusTaken) == "false") {
    prefs.SetString(MyGamePrefs::BonusTaken, "true");  // first: a second tap finds it taken
    World& world = GetWorld();
    CoinManager::coins(world, CoinManager::coins(world) + Rewards1[size_t(BonusAt_Day - 1)]);
  }
  if (DailyBonusTween* page = DailyBonusTween::myScript.Get()) page->DailyBonus_Out();
}

void DailyBonusManager::describe(TypeInfo<DailyBonusManager>& t) {
  t.Field("DailyBonusObj", &DailyBonusManager::DailyBonusObj)
      .Field("Btn_GreenC", &DailyBonusManager::Btn_GreenC)
      .Field("Rewards1", &DailyBonusManager::Rewards1)
      .Field("MoneyShow", &DailyBonusManager::MoneyShow)
      .Field("PreviousBonus", &DailyBonusManager::PreviousBonus)
      .Method("ShowBonus", &DailyBonusManager::ShowBonus)
      .Method("CollecctBonus", &DailyBonusManager::CollecctBonus);
}

}  // namespace game
