/*
 * Price and action are shared by all dialogs, so both must be set before the object is activated,
 * when OnEnable writes the price to the label.
 */
#include "progress/conf.h"

#include "menus/sounds_manager.h"

namespace game {

void Conf::OnEnable() {
  if (txt) txt->SetText(std::to_string(confirmation_price));
  open = this;
}

void Conf::OnDisable() {
  // Another dialog may have become `open` meanwhile, and its entry must stay.
  if (open == this) open.Reset();
}

void Conf::OnDestroy() {
  if (open == this) open.Reset();
}

void Conf::Accept() {
  SoundsManager::PlayButtonSound();
  const OnFinish action = succeed;  // the action may open another dialog
  action();
  Canceled();
}

void Conf::Canceled() {
  SoundsManager::PlayButtonSound();
  GetGameObject().SetActive(false);
  open.Reset();
}

void Conf::describe(TypeInfo<Conf>& t) { t.Field("txt", &Conf::txt).Method("Accept", &Conf::Accept).Method("Canceled", &Conf::Canceled); }

}  // namespace game
