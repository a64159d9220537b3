#pragma once
// StartCountryManger: the chooser of the first country in the training pop-ups. Its class-wide
// StoredIndex is the progress slot of the chosen country (its flag and level counter).
#include <string>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class StartCountryManger : public Component {
 public:
  /// The progress slot of the country being played: indexes its flag and its level counter.
  static inline int StoredIndex = 0;
  /// The text of the chosen start country's label.
  static inline std::string DefaultCountry;
};

}  // namespace game
