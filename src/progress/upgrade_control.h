#pragma once
// UpgradeControl: the hangar's locks and purchases. Aeroplane k + 1 (k = 1 … 14) is locked while
// the key "p" + k reads "false"; aeroplane 1 is always owned, and no key "p15" exists. A locked
// aeroplane's details panel shows its buy controls, whose price label holds its price in coins.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class Upgrade_Tween;

class UpgradeControl : public Component {
 public:
  static constexpr int kLockedPlanes = 14;  // aeroplanes 2 … 15

  static inline Ref<UpgradeControl> myScript;

  Ref<GameObject> CameraUpgrade;  // the hangar camera object that moves between aeroplanes
  Ref<Upgrade_Tween> ut;
  int index = 0;  // PlaneDetails index of the purchase in progress
  int val = 0;    // its price
  Ref<GameObject> pop_up_unlock;     // purchase confirmation (carries a Conf)
  Ref<GameObject> pop_up_notenough;  // shown when the coins are short

  /// Writes "false" under every absent key "p1" … "p14".
  void Awake() override;
  void Start() override { CheckLocks(); }

  /// The buy button of PlaneDetails[value]: offers the aeroplane at its price, or says the coins
  /// are short.
  void CheckForPurchase(int value);
  /// The accepted purchase.
  void Buy();
  /// Unlocks aeroplane 2 for free, a second later.
  void SubscribetoUnlock();
  void unlockNow();
  /// Shows each aeroplane's buy or owned controls by its key.
  void CheckLocks();

  static void describe(TypeInfo<UpgradeControl>& t);
};

}  // namespace game
