/*
 * Checks the coin balance that labels, settings store and game code share. The one static function
 * coins reads the balance when given a world, and writes it when given a value too; a write
 * reaches the store and the live labels at once. Labels are kept in the static list update_text.
 */
#include <gtest/gtest.h>

#include "platform/settings/settings.h"
#include "progress/coin_manager.h"
#include "support/game_world.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

class Wallet : public GameWorldTest {
 protected:
  CoinManager& Label(const char* name) {
    GameObject& o = world.CreateObject(name);
    // The text must come first: Shown reads label.txt even before the label's first frame.
    o.AddComponent<Text>();
    return o.AddComponent<CoinManager>();
  }
  std::string Shown(CoinManager& label) { return label.txt->text; }
  Settings& store() { return *world.Get<Settings>(); }
};

TEST_F(Wallet, FreshInstallShowsZeroAndEveryLabelFollowsOneChange) {
  CoinManager& top = Label("Top");
  CoinManager& shop = Label("Shop");
  Frames(1);
  EXPECT_EQ(Shown(top), "0");
  CoinManager::coins(world, CoinManager::coins(world) + 1000);
  EXPECT_EQ(Shown(top), "1000");
  EXPECT_EQ(Shown(shop), "1000");
  EXPECT_EQ(store().GetInt("currency"), 1000);
  CoinManager& later = Label("Later");
  EXPECT_EQ(Shown(later), "") << "a new label shows the balance on its first frame";
  Frames(1);
  EXPECT_EQ(Shown(later), "1000");
}

// The first read fixes the balance at 250, so the 9999 written past it goes unseen, and the next
// write replaces it with 300.
TEST_F(Wallet, TheStoreIsReadOncePerProcess) {
  store().SetInt("currency", 250);
  EXPECT_EQ(CoinManager::coins(world), 250);
  store().SetInt("currency", 9999);  // changed behind the wallet's back
  EXPECT_EQ(CoinManager::coins(world), 250);
  CoinManager::coins(world, 300);
  EXPECT_EQ(store().GetInt("currency"), 300);
}

TEST_F(Wallet, NegativeBalancesAreStoredAndShown) {
  CoinManager& label = Label("L");
  Frames(1);
  CoinManager::coins(world, -4000);
  EXPECT_EQ(Shown(label), "-4000");
  EXPECT_EQ(store().GetInt("currency"), -4000);
}

TEST_F(Wallet, DestroyedLabelsAreDropped) {
  CoinManager& keep = Label("Keep");
  CoinManager& gone = Label("Gone");
  // No frame has run yet, so labels join the list as they are added.
  EXPECT_EQ(CoinManager::update_text.size(), 2u);
  world.DestroyImmediate(gone.GetGameObject());
  EXPECT_EQ(CoinManager::update_text.size(), 1u);
  EXPECT_EQ(CoinManager::update_text.front().Get(), &keep);
  CoinManager::coins(world, 5);  // no stale label is touched
  EXPECT_EQ(Shown(keep), "5");
  world.DestroyImmediate(keep.GetGameObject());
  EXPECT_TRUE(CoinManager::update_text.empty());
}

}  // namespace
