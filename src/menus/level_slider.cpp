/*
 * Scales, packs and centres the row of level buttons. InitialLayout fixes center and interval in
 * world units; after that Update compares the row's position with x, rescales and repacks if it
 * moved, and glides the row when no finger is down. Each glide step counts as movement on the next
 * frame, which keeps the sizes in step with it.
 */
#include "menus/level_slider.h"

#include <algorithm>
#include <cmath>

#include "platform/input/device_input.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "progress/start_country_manger.h"

namespace game {

Transform* LevelSlider::Button(int k) const { return GetTransform().Child(size_t(k)); }

// Must succeed before Button is used, as the other methods index nine children without checking.
// The warning is logged once, not every frame.
bool LevelSlider::HasButtons() {
  if (GetTransform().ChildCount() >= size_t(kButtons)) return true;
  if (!warned_)
    Log("LevelSlider on \"" + GetTransform().Path() + "\": the row needs its nine level buttons as its first children, has " +
        std::to_string(GetTransform().ChildCount()));
  warned_ = true;
  return false;
}

void LevelSlider::Start() { x = GetTransform().Position().x; }

void LevelSlider::OnEnable() {
  // On the first showing init is still false, and InitialLayout does the centring instead.
  if (init && HasButtons()) CentreNewestLevel();
}

void LevelSlider::InitialLayout() {
  const Vec3 p = Button(0)->LocalPosition();
  // Offsets run 0, 240, 450, 660 … 1710: the first step is 240, the later ones 210.
  for (int k = 0; k < kButtons; ++k)
    Button(k)->SetLocalPosition({p.x + 240.0f * float(k) - std::max(30.0f * float(k) - 30.0f, 0.0f), p.y, p.z});
  // An eighth of the span over nine buttons, the mean spacing: 1710 / 8 = 213.75 local units, here
  // in world units.
  interval = (Button(kButtons - 1)->Position().x - Button(0)->Position().x) * 0.125f;
  // Must be read before CentreNewestLevel moves the row.
  center = Button(0)->Position().x;
  CentreNewestLevel();
}

void LevelSlider::CentreNewestLevel() {
  const int counter = Prefs(GetWorld()).Int(MyGamePrefs::LevelCounterKey(StartCountryManger::StoredIndex));
  // A counter of 0 or 1 gives the first button, 4 gives index 3, and 10 or more stays on the last.
  const int i = std::clamp(counter - 1, 0, kButtons - 1);
  Transform& row = GetTransform();
  row.SetPosition(row.Position() + Vec3{center - Button(i)->Position().x, 0, 0});
}

void LevelSlider::ScaleAndPack() {
  float scales[kButtons];
  for (int k = 0; k < kButtons; ++k) {
    float d = std::min(std::abs(Button(k)->Position().x - center), interval);
    // Snapping the outer 1 % at both ends gives exact scales of 1 and 0.75. Halfway out the scale
    // is 1 - 0.25 * 0.5 = 0.875.
    if (d < 0.01f * interval) d = 0;
    else if (d > 0.99f * interval) d = interval;
    scales[k] = interval > 0 ? 1 + (kSmallestScale - 1) * d / interval : 1;
    Button(k)->SetLocalScale({scales[k], scales[k], scales[k]});
  }
  // c is the right edge of the previous button, so it starts one gap early. With scales 1 and 0.75
  // the centres fall at -156 + 44 + 112 = 0 and 112 + 44 + 84 = 240.
  float c = start_local_pos - kGap;
  for (int k = 0; k < kButtons; ++k) {
    const float half = kButtonWidth * scales[k] * 0.5f;
    const float at = c + kGap + half;
    Button(k)->SetLocalPosition({at, 0, 0});
    c = at + half;
  }
}

bool LevelSlider::PointerDown() const {
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  if (!input) return false;
  if (input->PointerHeld()) return true;
  return std::any_of(input->Touches().begin(), input->Touches().end(), [](const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
}

void LevelSlider::Update() {
  if (!HasButtons()) return;
  if (!init) {
    InitialLayout();
    init = true;
  }
  const float dt = GetWorld().GetTime().DeltaTime();
  Transform& row = GetTransform();
  move = 0;
  if (row.Position().x != x) {
    // Takes off the glide's share, leaving the drag: 600 units in a 0.02 s frame give 12, above
    // the threshold of 10.
    move = std::abs(x - row.Position().x) * dt - pre_move;
    x = row.Position().x;
    ScaleAndPack();
  }
  pre_move = 0;
  if (move > kSnapThreshold || PointerDown()) return;
  int largest = 0;
  for (int k = 1; k < kButtons; ++k)
    if (Button(k)->LocalScale().x > Button(largest)->LocalScale().x) largest = k;  // ties keep the lower index
  const float t = Button(largest)->Position().x;
  // The fraction of the remaining way to cover: at 0.02 s the step is 6 units, so 60 units away
  // gives 0.1. The limits prevent a division by zero and an overshoot.
  const float f = std::min(dt * kGlideSpeed / std::max(1.0f, std::abs(center - t)), 1.0f);
  const Vec3 before = row.Position();
  row.SetPosition({before.x + f * (center - t), before.y, before.z});
  // x is left at the old position on purpose, so that the next Update notices the glide and
  // rescales.
  pre_move = std::abs(x - row.Position().x) * dt;
}

void LevelSlider::describe(TypeInfo<LevelSlider>& t) {
  t.Field("init", &LevelSlider::init).Field("start_local_pos", &LevelSlider::start_local_pos);
}

}  // namespace game
