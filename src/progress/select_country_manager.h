#pragma once
// SelectCountryManager: the country page's buttons. Each country button's parent is named with
// its progress slot (its flag and level counter), the button with its level-set number; child 0
// of the button is its lock icon (shown: locked), child 1 of the parent a label. An open country
// leads to its level page; a locked one can be bought for 5000 coins through the confirmation
// dialog, or shows `alert` when the coins are short. The class-wide choice outlives the menu
// scene: the gameplay scene loads the level set CountryIndex mod 5 + 1.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class SelectCountryManager : public Component {
 public:
  static constexpr int kCountryPrice = 5000;  // coins

  static inline Ref<SelectCountryManager> mee;
  /// The chosen country's level-set number (0-based; ten countries share five level sets).
  static inline int CountryIndex = 0;
  /// The chosen country's level label, copied when the country is entered.
  static inline std::string LevelsIncountry;

  std::vector<Ref<GameObject>> SelectButtons;  // index = flag index
  Ref<GameObject> confirmation;                // the purchase dialog (carries a Conf)
  Ref<GameObject> alert;                       // shown when the coins are short
  Ref<GameObject> map;                         // the button being bought

  /// Shows the locks: never on the first button, on the others unless their flag reads 1.
  void Start() override;
  /// A country button: opens the country, or offers it for 5000 coins when it is locked.
  void OnClickButton(GameObject* button);
  /// The accepted purchase of `map`: opens the country, pays 5000 coins, shows its levels.
  void Unlock();

  static void describe(TypeInfo<SelectCountryManager>& t);

 private:
  /// Makes `button`'s country the one played (and gives a country that never had a level counter
  /// its first level); false when the scene's names are not numbers.
  bool ChooseCountry(GameObject& button);
};

}  // namespace game
