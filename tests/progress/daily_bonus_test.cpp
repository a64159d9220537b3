// The daily bonus over restarts of the process: each run is a fresh World over one data folder
// with the local time the test sets, the bonus page from its template (Menu/DailyBonus) as the
// menu scene carries it, and a finger on COLLECT.
#include <gtest/gtest.h>

#include <optional>

#include "platform/os/date_time.h"
#include "progress/coin_manager.h"
#include "support/game_process.h"

using namespace testing_support;
using platform::DateTime;

namespace {

constexpr const char* kBonusPage = "DailyBonus/Page";
constexpr const char* kCollect = "DailyBonus/Page/TodayCash/Collect";

class DailyBonus : public ::testing::Test {
 protected:
  /// One start of the menu: the bonus page's template in a new run at `now`.
  std::unique_ptr<GameProcess> MenuStart(DateTime now) {
    auto run = std::make_unique<GameProcess>(data.Path(), now);
    AddBonusPage(*run);
    return run;
  }
  static void AddBonusPage(GameProcess& run) {
    const auto page = run.World().GetResources().Load("Menu/DailyBonus");
    ASSERT_TRUE(page);
    run.World().Instantiate(*page)->SetName("DailyBonus");
  }
  /// The day whose panel is highlighted once the page is up (0: no page).
  static int OfferedDay(GameProcess& run) {
    run.Seconds(3.2);
    if (!run.Shown(kBonusPage)) return 0;
    int day = 0;
    for (int d = 1; d <= 7; ++d)
      if (run.Shown("DailyBonus/Page/Days/" + std::to_string(d) + "/Today")) day = day ? -1 : d;
    return day;
  }
  /// Stored as an earlier run would have left it: the ladder's day, whether it was collected and
  /// the reference time.
  void Stored(std::optional<int> day, const char* taken, DateTime reference) {
    GameProcess run(data.Path(), reference);
    if (day) run.Store().SetInt("PreviousBonusC", *day);
    run.Store().SetString("BonusTakenA", taken);
    run.Store().SetString("EnergyTimeB", std::to_string(platform::ToBinary(reference)));
  }

  DataFolder data;
  const DateTime lastQuit = At(2024, 3, 9, 21, 30);
};

TEST_F(DailyBonus, TheLadderByDayAndElapsedWholeDays) {
  struct Case {
    const char* what;
    std::optional<int> day;  // stored "PreviousBonusC"
    const char* taken;       // stored "BonusTakenA"
    double hoursSinceQuit;   // from the stored reference time to this start
    int offered;             // 0: no page
  };
  const Case cases[] = {
      {"collected day 6, two days later", 6, "true", 48, 7},
      {"collected day 7, the next day: stays on 7", 7, "true", 30, 7},
      {"day 3 not collected, same day: again", 3, "false", 2, 3},
      {"day 3 collected, same day", 3, "true", 2, 0},
      {"23 h 59 min later is still the same day", 3, "true", 23.0 + 59.0 / 60.0, 0},
      {"24 h later is the next day", 3, "true", 24, 4},
      {"clock set back two days: the same day", 3, "true", -50, 0},
      {"clock set back, not collected: offered again", 3, "false", -50, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stored(c.day, c.taken, lastQuit);
    auto run = MenuStart(Later(lastQuit, c.hoursSinceQuit));
    EXPECT_EQ(OfferedDay(*run), c.offered);
    EXPECT_EQ(run->Store().GetInt("PreviousBonusC"), c.offered ? c.offered : *c.day);
    if (!c.offered) {
      EXPECT_TRUE(run->World().GetLog().Contains("Bonus Already Taken"));
    }
    run->Kill();
  }
}

TEST_F(DailyBonus, TheFirstRunOffersDayOneAfterThreeSecondsAndCollectingPaysItOnce) {
  auto run = MenuStart(lastQuit);
  run->Seconds(2.9);
  EXPECT_FALSE(run->Shown(kBonusPage));
  run->Seconds(0.2);
  ASSERT_TRUE(run->Shown(kBonusPage)) << "3 s after the menu started";
  run->Seconds(0.7);  // the parts have slid in
  EXPECT_EQ(run->LabelText("DailyBonus/Page/TodayCash"), "100 Coins");
  ASSERT_TRUE(run->TapAndWait(kCollect, 0.1));
  ASSERT_TRUE(run->TapAndWait(kCollect, 1.2)) << "a second tap while the page leaves";
  EXPECT_EQ(game::CoinManager::coins(run->World()), 100) << "paid once";
  EXPECT_FALSE(run->Shown(kBonusPage));
  EXPECT_EQ(run->Store().GetString("BonusTakenA"), "true");
  run->Quit();

  // Closed without collecting (the close button): the same day offers it again, unpaid.
  Stored(4, "true", lastQuit);
  run = MenuStart(Later(lastQuit, 30));
  ASSERT_EQ(OfferedDay(*run), 5);
  run->Seconds(0.7);
  ASSERT_TRUE(run->TapAndWait("DailyBonus/Page/Back", 1.2));
  EXPECT_FALSE(run->Shown(kBonusPage));
  EXPECT_EQ(game::CoinManager::coins(run->World()), 100);
  run->Quit();
  run = MenuStart(Later(lastQuit, 31));
  EXPECT_EQ(OfferedDay(*run), 5);
}

TEST_F(DailyBonus, TheReferenceIsTheLastQuitOrPauseAndAKilledProcessKeepsTheOlderOne) {
  Stored(2, "true", lastQuit);
  auto run = MenuStart(Later(lastQuit, 25));  // day 3, then the player plays on until a normal quit
  ASSERT_EQ(OfferedDay(*run), 3);
  run->SetNow(Later(lastQuit, 28));
  run->Quit();
  run = MenuStart(Later(lastQuit, 28 + 23.5));
  EXPECT_EQ(OfferedDay(*run), 3) << "not collected: offered again, not day 4, within a day of the quit";
  run->SetNow(Later(lastQuit, 28 + 23.9));  // the phone sends the game to the background, then ends it
  run->World().NotifyApplicationPause(true);
  run->Kill();
  run = MenuStart(Later(lastQuit, 28 + 47));
  EXPECT_EQ(OfferedDay(*run), 3) << "23.1 h after the pause";
  run->Kill();  // ended without any notice: the reference stays the pause's
  run = MenuStart(Later(lastQuit, 28 + 48));
  EXPECT_EQ(OfferedDay(*run), 4) << "24.1 h after the pause";
}

TEST_F(DailyBonus, LaterMenuStartsOfTheRunThatMovedTheLadderDoNotMoveItAgain) {
  Stored(1, "true", lastQuit);
  auto run = MenuStart(Later(lastQuit, 26));
  ASSERT_EQ(OfferedDay(*run), 2);
  run->Seconds(0.7);
  ASSERT_TRUE(run->TapAndWait(kCollect, 1.2));
  const int paid = game::CoinManager::coins(run->World());
  EXPECT_EQ(paid, 200);
  for (int ret = 0; ret < 2; ++ret) {  // back from a level: the menu scene starts again
    run->World().DestroyImmediate(*run->World().Find("DailyBonus"));
    run->SetNow(Later(lastQuit, 27 + ret));
    AddBonusPage(*run);
    EXPECT_EQ(OfferedDay(*run), 0);
    EXPECT_EQ(run->Store().GetInt("PreviousBonusC"), 2);
  }
  EXPECT_EQ(game::CoinManager::coins(run->World()), paid);
}

}  // namespace
