#pragma once
// CoinManager: the coin wallet (class-wide, kept in the settings key "currency" and cached after
// the first read) and one component per coin label on screen, each showing the balance.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class CoinManager : public Component {
 public:
  /// The cached balance; −1 until the store has been read (once per process).
  static inline int available = -1;
  /// Every coin label alive, in order of creation.
  static inline std::vector<Ref<CoinManager>> update_text;

  Ref<Text> txt;

  /// The balance: read from the store the first time, from the cache after that.
  static int coins(World& world);
  /// Sets the balance (any value, negative included), stores it and refreshes every label.
  static void coins(World& world, int value);

  /// Shows the balance as a plain decimal number.
  void UpdateMe();

  void Awake() override;
  void Start() override { UpdateMe(); }
  void OnDestroy() override;

  static void describe(TypeInfo<CoinManager>& t);
};

}  // namespace game
