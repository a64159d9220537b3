#pragma once
// SelectCountryManager: the country page's buttons. Its class-wide choice outlives the menu scene:
// the gameplay scene loads the level set CountryIndex mod 5 + 1.
#include <string>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class SelectCountryManager : public Component {
 public:
  static inline Ref<SelectCountryManager> mee;
  /// The chosen country's level-set number (0-based; ten countries share five level sets).
  static inline int CountryIndex = 0;
  /// The chosen country's level label, copied when the country is entered.
  static inline std::string LevelsIncountry;
};

}  // namespace game
