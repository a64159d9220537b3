#pragma once
// StartCountryManger: the chooser of the first country (in the training pop-ups). Each button's
// parent carries an image and is named with the country's progress slot; child 0 of a button is
// its label. The chosen button turns green and the continue button comes alive. Its class-wide
// StoredIndex is the progress slot of the country being played (its flag and level counter).
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class StartCountryManger : public Component {
 public:
  /// The progress slot of the country being played: indexes its flag and its level counter.
  static inline int StoredIndex = 0;
  /// The text of the chosen start country's label.
  static inline std::string DefaultCountry;

  std::vector<Ref<GameObject>> SelectButtons;
  Ref<GameObject> ContinuE_btn;

  /// The continue button waits, greyed, until a country is chosen.
  void Start() override;
  /// Marks `obj` as the chosen start country.
  void SelectCountry(GameObject* obj);

  static void describe(TypeInfo<StartCountryManger>& t);
};

}  // namespace game
