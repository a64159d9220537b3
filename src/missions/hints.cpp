/*
 * Puts one randomly chosen text on a label at start, and leaves the label as it is when there is
 * nothing to choose from.
 */
#include "missions/hints.h"

#include "platform/os/random.h"

namespace game {

void Hints::Start() {
  Random* random = GetWorld().Get<Random>();
  if (!Text_Hint || HintsText.empty() || !random) return;
  Text_Hint->SetText(HintsText[size_t(random->Range(0, int(HintsText.size())))]);
}

void Hints::describe(TypeInfo<Hints>& t) { t.Field("Text_Hint", &Hints::Text_Hint).Field("HintsText", &Hints::HintsText); }

}  // namespace game
