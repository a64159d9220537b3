/*
 * Keeps the hangar's locks in the settings store and sells locked aeroplanes. Awake writes the
 * missing keys, and CheckLocks turns them into owned or buy controls. CheckForPurchase reads a
 * price from the scene, remembers the offer and opens a dialog; on acceptance Buy takes the coins,
 * writes the key and refreshes the controls.
 */
#include "progress/upgrade_control.h"

#include "progress/coin_manager.h"
#include "progress/conf.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "progress/scene_parts.h"
#include "progress/upgrade_tween.h"

namespace game {
namespace {

/// The key of PlaneDetails index k (aeroplane k + 1): "p" followed by k.
const std::string& LockKey(int k) { return MyGamePrefs::Unlocked_Flights[size_t(k - 1)]; }

}  // namespace

void UpgradeControl::Awake() {
  myScript = this;
  Prefs prefs(GetWorld());
  for (int k = 1; k <= kLockedPlanes; ++k) prefs.SetStringIfAbsent(LockKey(k), "false");
}

void UpgradeControl::CheckLocks() {
  if (!ut) return;
  const Prefs prefs(GetWorld());
  // Index 0 is aeroplane 1, which has no key, so the loop starts at 1. It also stops at the end of
  // a shorter PlaneDetails list.
  for (int k = 1; k <= kLockedPlanes && size_t(k) < ut->PlaneDetails.size(); ++k) {
    const GameObject* details = ut->PlaneDetails[size_t(k)].Get();
    // Only the exact text "false" locks. Other text counts as owned, which is why Awake fills the
    // absent keys first.
    const bool locked = prefs.String(LockKey(k)) == "false";
    if (GameObject* owned = ChildOf(details, 1)) owned->SetActive(!locked);
    if (GameObject* buy = ChildOf(details, 2)) buy->SetActive(locked);
  }
}

void UpgradeControl::CheckForPurchase(int value) {
  if (!ut || value < 1 || value > kLockedPlanes || size_t(value) >= ut->PlaneDetails.size()) {
    Log("UpgradeControl.CheckForPurchase(" + std::to_string(value) + "): no aeroplane to buy there (1 … " +
        std::to_string(kLockedPlanes) + " are the PlaneDetails of aeroplanes 2 … 15)");
    return;
  }
  const GameObject* details = ut->PlaneDetails[size_t(value)].Get();
  // A missing link passes null down the chain, so the single test of label covers each step.
  const Text* label = TextOfChild(ChildOf(ChildOf(details, 2), 0), 0);  // buy controls → button → label
  int price = 0;
  if (!label || !ParseWholeNumber(label->text, price)) {
    Log("UpgradeControl: the price label of " + (details ? details->GetTransform().Path() : std::string("PlaneDetails")) +
        " (child 2, its child 0, its child 0) must hold the price as a plain whole number");
    return;
  }
  // Buy has no parameters and works from these two fields. With value 3 and a label of "8000", it
  // later takes 8000 coins and writes key "p3", which is aeroplane 4.
  index = value;
  val = price;
  Conf::succeed = Conf::OnFinish(*this, [this] { Buy(); });
  Conf::confirmation_price = val;
  if (CoinManager::coins(GetWorld()) >= val) {
    if (pop_up_unlock) pop_up_unlock->SetActive(true);
  } else if (pop_up_notenough) {
    pop_up_notenough->SetActive(true);
  }
}

void UpgradeControl::Buy() {
  CoinManager::coins(GetWorld(), CoinManager::coins(GetWorld()) - val);
  // index starts at 0, so a call without an earlier offer takes 0 coins and writes no key.
  if (index >= 1 && index <= kLockedPlanes) Prefs(GetWorld()).SetString(LockKey(index), "true");
  CheckLocks();
}

// Invoke goes by the method's name, so a rename must change this string and the entry in describe
// together.
void UpgradeControl::SubscribetoUnlock() { Invoke("unlockNow", 1); }

void UpgradeControl::unlockNow() {
  Prefs(GetWorld()).SetString(LockKey(1), "true");
  CheckLocks();
}

void UpgradeControl::describe(TypeInfo<UpgradeControl>& t) {
  t.Field("CameraUpgrade", &UpgradeControl::CameraUpgrade)
      .Field("ut", &UpgradeControl::ut)
      .Field("pop_up_unlock", &UpgradeControl::pop_up_unlock)
      .Field("pop_up_notenough", &UpgradeControl::pop_up_notenough)
      .Method("CheckForPurchase", &UpgradeControl::CheckForPurchase)
      .Method("Buy", &UpgradeControl::Buy)
      .Method("SubscribetoUnlock", &UpgradeControl::SubscribetoUnlock)
      .Method("unlockNow", &UpgradeControl::unlockNow)
      .Method("CheckLocks", &UpgradeControl::CheckLocks);
}

}  // namespace game
