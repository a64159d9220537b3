/*
 * Lets the player pick a first country and shows the pick through button states and colours. Start
 * greys the continue button; SelectCountry first puts the listed buttons back to their normal
 * look, then marks the chosen one and stores its label and slot in statics that the country page
 * also uses.
 */
#include "progress/start_country_manger.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "progress/scene_parts.h"

namespace game {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Color kGreen{0, 1, 0, 1};

void SetInteractable(GameObject* button, bool interactable) {
  if (Button* b = button ? button->GetComponent<Button>() : nullptr) b->SetInteractable(interactable);
}

/// The colour of the first text below child 0 (the button's label).
void TintLabel(GameObject* button, Color color, float alpha) {
  // Text colours are replaced whole, alpha included, so a caller passes the opacity it wants each
  // time.
  if (Text* label = TextOfChild(button, 0)) label->color = {color.r, color.g, color.b, alpha};
}

void TintParentImage(GameObject* button, Color color, float alpha) {
  GameObject* parent = ParentOf(button);
  if (Image* image = parent ? parent->GetComponent<Image>() : nullptr) image->color = {color.r, color.g, color.b, alpha};
}

}  // namespace

void StartCountryManger::Start() {
  SetInteractable(ContinuE_btn.Get(), false);
  TintLabel(ContinuE_btn.Get(), kGrey, 0.8f);
}

void StartCountryManger::SelectCountry(GameObject* obj) {
  // The list normally holds the chosen button too, so this reset has to come before the marking
  // below, or it would wipe the green and enable the button again.
  for (const auto& button : SelectButtons) {
    SetInteractable(button.Get(), true);
    TintParentImage(button.Get(), kWhite, 0.8f);
    TintLabel(button.Get(), kWhite, 1);
  }
  SetInteractable(ContinuE_btn.Get(), true);
  if (!obj) return;
  SetInteractable(obj, false);
  TintParentImage(obj, kGreen, 0.8f);
  TintLabel(obj, kGrey, 0.8f);
  TintLabel(ContinuE_btn.Get(), kWhite, 0.8f);
  GameObject* parent = ParentOf(obj);
  // The lookup starts at the parent: its child 0, or something below that, carries the country's
  // name.
  if (const Text* name = TextOfChild(parent, 0)) DefaultCountry = name->text;
  int slot = 0;
  // A parent without a whole number as its name leaves the earlier StoredIndex in place.
  if (parent && NameAsNumber(*parent, slot, *this)) StoredIndex = slot;
}

void StartCountryManger::describe(TypeInfo<StartCountryManger>& t) {
  t.Field("SelectButtons", &StartCountryManger::SelectButtons)
      .Field("ContinuE_btn", &StartCountryManger::ContinuE_btn)
      .Method("SelectCountry", &StartCountryManger::SelectCountry);
}

}  // namespace game
