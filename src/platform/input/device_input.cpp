/*
 * Gathers device events between frames and turns them into state that stays steady for the game to
 * read during a frame. Touch events collect in fingers_, and key, stick and button changes in
 * index-addressed arrays that Configure builds from the configuration. Presses and releases leave
 * pending flags, so a tap shorter than a frame is not lost. OnStage, in the Input stage, turns all
 * this into touch phases, button edges and key-driven axis values, so events must be fed before
 * that stage to count in the frame.
 */
#include "platform/input/device_input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/math/scalar.h"

namespace platform {

// ---------------------------------------------------------------- touches

DeviceInput::Finger* DeviceInput::FindFinger(int id) {
  // Lifted fingers are skipped, so an id pressed again before its end was reported gets a new
  // entry. The old entry's Ended and the new one's Began then both appear, under the same id.
  for (Finger& f : fingers_)
    if (f.id == id && !f.lifted) return &f;
  return nullptr;
}

void DeviceInput::PressTouch(int id, Vec2 position) {
  fedTouches_ = true;
  if (Finger* f = FindFinger(id)) {  // a press we already know: a move
    // Accumulated over the events of a frame: a finger that moves away and comes back still counts
    // as moved.
    f->moved = f->moved || f->position != position;
    f->position = position;
    return;
  }
  Finger f;
  f.id = id;
  f.position = position;
  f.began = true;
  fingers_.push_back(f);
}

void DeviceInput::MoveTouch(int id, Vec2 position) {
  fedTouches_ = true;
  Finger* f = FindFinger(id);
  // A move for an unknown id starts a touch, so the game sees Began before any Moved.
  if (!f) return PressTouch(id, position);
  f->moved = f->moved || f->position != position;
  f->position = position;
}

void DeviceInput::ReleaseTouch(int id, Vec2 position) {
  fedTouches_ = true;
  if (Finger* f = FindFinger(id)) {
    f->moved = f->moved || f->position != position;
    f->position = position;
    f->lifted = true;
  }
}

void DeviceInput::CancelTouch(int id) {
  fedTouches_ = true;
  if (Finger* f = FindFinger(id)) {
    f->lifted = true;
    f->canceled = true;
  }
}

void DeviceInput::UpdateTouches() {
  // Touches given whole through SetTouches already carry their phases and are left as they are.
  if (!fedTouches_) return;
  touches_.clear();
  // A finger reported Ended or Canceled last frame is gone.
  std::erase_if(fingers_, [](const Finger& f) { return f.lifted && f.reported && !f.began; });
  for (Finger& f : fingers_) {
    Touch t;
    t.id = f.id;
    t.position = f.position;
    if (f.began) {
      t.phase = TouchPhase::Began;  // even when it also ended: Ended follows on the next frame
      f.began = false;
    } else if (f.lifted) {
      t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      f.reported = true;
    } else {
      t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    // Cleared after Began too: that report already carried the latest position, so the same
    // movement does not show as Moved a frame later.
    f.moved = false;
    touches_.push_back(t);
  }
}

// ---------------------------------------------------------------- named axes and buttons

int DeviceInput::KeyIndex(const std::string& key) {
  // The next free slot is the current size, so the map and keysHeld_ must grow together. The first
  // key gets 0, a second gets 1, and listing the first again returns 0, which lets several axes
  // and buttons share one key state.
  const auto [it, added] = keyIndex_.emplace(key, int(keysHeld_.size()));
  if (added) keysHeld_.push_back(false);
  return it->second;
}

int DeviceInput::StickIndex(const std::string& stick) {
  const auto [it, added] = stickIndex_.emplace(stick, int(sticks_.size()));
  if (added) sticks_.push_back(0.0f);
  return it->second;
}

// Rebuilds every index table and state array together, because the stored key and stick indexes
// point into arrays emptied here. Held keys, stick values and pending presses are forgotten, and
// indexes the game got earlier from FindAxis or FindButton must be looked up again.
void DeviceInput::Configure(InputConfig config) {
  config_ = std::move(config);
  axisIndex_.clear();
  buttonIndex_.clear();
  keyIndex_.clear();
  stickIndex_.clear();
  keysHeld_.clear();
  sticks_.clear();
  // Same order and size as config_.axes, so one index serves both the settings and the state.
  axes_.assign(config_.axes.size(), AxisState{});
  buttons_.assign(config_.buttons.size(), ButtonState{});
  for (size_t i = 0; i < config_.axes.size(); ++i) {
    const AxisConfig& c = config_.axes[i];
    AxisState& a = axes_[i];
    axisIndex_.emplace(c.name, int(i));
    a.base = c.defaultValue;
    for (const auto& k : c.positiveKeys) a.positiveKeys.push_back(KeyIndex(k));
    for (const auto& k : c.negativeKeys) a.negativeKeys.push_back(KeyIndex(k));
    for (const auto& s : c.sticks) a.sticks.push_back(StickIndex(s));
  }
  for (size_t i = 0; i < config_.buttons.size(); ++i) {
    buttonIndex_.emplace(config_.buttons[i].name, int(i));
    for (const auto& k : config_.buttons[i].keys) buttons_[i].keys.push_back(KeyIndex(k));
  }
}

void DeviceInput::Unknown(std::string_view what, std::string_view name) const {
  std::string key = std::string(what) + ":" + std::string(name);
  // The kind is part of the key, so an axis and a button of the same unknown name are each
  // reported once. Configure does not clear this set.
  if (reported_.contains(key)) return;
  reported_.insert(key);
  std::string line = "DeviceInput: no " + std::string(what) + " \"" + std::string(name) +
                     "\" in the input configuration (content/input.json); it reads 0";
  // A lookup can come before the first Input stage, when no log is known yet; OnStage writes the
  // kept lines later.
  if (log_) log_->Write(line);
  else unreportedLines_.push_back(std::move(line));
}

int DeviceInput::FindAxis(std::string_view name) const {
  const auto it = axisIndex_.find(name);
  return it == axisIndex_.end() ? -1 : it->second;
}

int DeviceInput::FindButton(std::string_view name) const {
  const auto it = buttonIndex_.find(name);
  return it == buttonIndex_.end() ? -1 : it->second;
}

float DeviceInput::Axis(int index) const {
  // The −1 of a failed FindAxis lands here and quietly reads 0; only the lookups by name report
  // it.
  if (index < 0 || size_t(index) >= axes_.size()) return 0.0f;
  const AxisConfig& c = config_.axes[size_t(index)];
  const AxisState& a = axes_[size_t(index)];
  float drive = a.keyValue;
  for (const int s : a.sticks) {
    const float v = sticks_[size_t(s)];
    // A stick beyond the dead zone adds its full value, not the part past the edge: with a dead
    // zone of 0.15, 0.1 adds nothing and 0.2 adds 0.2. A held key at 1 and a stick at 0.5 drive
    // 1.5, which a range of −1 … 1 cuts to 1.
    if (std::fabs(v) > c.deadZone) drive += v;
  }
  return std::clamp(a.base + c.scale * drive, c.min, c.max);
}

bool DeviceInput::Button(int index) const {
  return index >= 0 && size_t(index) < buttons_.size() && buttons_[size_t(index)].held;
}

bool DeviceInput::ButtonDown(int index) const {
  return index >= 0 && size_t(index) < buttons_.size() && buttons_[size_t(index)].down;
}

float DeviceInput::Axis(std::string_view name) const {
  const int i = FindAxis(name);
  if (i < 0) Unknown("axis", name);
  return Axis(i);
}

bool DeviceInput::Button(std::string_view name) const {
  const int i = FindButton(name);
  if (i < 0) Unknown("button", name);
  return Button(i);
}

bool DeviceInput::ButtonDown(std::string_view name) const {
  const int i = FindButton(name);
  if (i < 0) Unknown("button", name);
  return ButtonDown(i);
}

bool DeviceInput::ButtonUp(std::string_view name) const {
  const int i = FindButton(name);
  if (i < 0) Unknown("button", name);
  return i >= 0 && buttons_[size_t(i)].up;
}

void DeviceInput::SetAxis(std::string_view name, float value) {
  const int i = FindAxis(name);
  if (i < 0) return Unknown("axis", name);
  const AxisConfig& c = config_.axes[size_t(i)];
  // Replaces only the base; keys and sticks still add to it when the axis is read.
  axes_[size_t(i)].base = std::clamp(value, c.min, c.max);
}

bool DeviceInput::KeyHeld(const ButtonState& b) const {
  return std::any_of(b.keys.begin(), b.keys.end(), [&](int k) { return keysHeld_[size_t(k)]; });
}

void DeviceInput::SetButton(std::string_view name, bool held) {
  const int i = FindButton(name);
  if (i < 0) return Unknown("button", name);
  ButtonState& b = buttons_[size_t(i)];
  // Compares the combined state, so letting go of the on-screen button while a key still holds it
  // is no release.
  const bool before = b.direct || KeyHeld(b);
  b.direct = held;
  const bool after = b.direct || KeyHeld(b);
  if (after && !before) b.pressPending = true;
  if (!after && before) b.releasePending = true;
}

void DeviceInput::SetKey(std::string_view key, bool held) {
  const auto it = keyIndex_.find(key);
  if (it == keyIndex_.end()) return;
  const size_t k = size_t(it->second);
  // Key repeat from the front end stops here and causes no new press.
  if (keysHeld_[k] == held) return;
  // One key may drive several buttons and one button may have several keys, so each button's state
  // is taken before the key changes and compared afterwards.
  std::vector<bool> before(buttons_.size());
  for (size_t i = 0; i < buttons_.size(); ++i) before[i] = buttons_[i].direct || KeyHeld(buttons_[i]);
  keysHeld_[k] = held;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const bool after = buttons_[i].direct || KeyHeld(buttons_[i]);
    if (after && !before[i]) buttons_[i].pressPending = true;
    if (!after && before[i]) buttons_[i].releasePending = true;
  }
}

void DeviceInput::SetStick(std::string_view stick, float value) {
  const auto it = stickIndex_.find(stick);
  if (it != stickIndex_.end()) sticks_[size_t(it->second)] = value;
}

void DeviceInput::UpdateNamedInput(float realSeconds) {
  for (size_t i = 0; i < axes_.size(); ++i) {
    const AxisConfig& c = config_.axes[i];
    AxisState& a = axes_[i];
    auto any = [&](const std::vector<int>& keys) {
      return std::any_of(keys.begin(), keys.end(), [&](int k) { return keysHeld_[size_t(k)]; });
    };
    // Opposite keys held together cancel to 0, and the value then returns at the gravity rate.
    // Keys are sampled only here, so a tap that starts and ends between frames moves no axis.
    const float target = float(any(a.positiveKeys)) - float(any(a.negativeKeys));
    const float rate = target != 0 ? c.sensitivity : c.gravity;
    // At a sensitivity of 3, a frame of 0.1 s moves the value by up to 0.3, so a held key takes it
    // from 0 to 1 in four frames. A rate of 0 jumps straight to the target.
    a.keyValue = rate <= 0 ? target : MoveTowards(a.keyValue, target, rate * realSeconds);
  }
  for (ButtonState& b : buttons_) {
    const bool held = b.direct || KeyHeld(b);
    // A tap between frames gives down and up together with held false; a release and new press
    // gives both with held still true.
    b.down = b.pressPending || (held && !b.held);
    b.up = b.releasePending || (!held && b.held);
    b.pressPending = b.releasePending = false;
    b.held = held;
  }
}

void DeviceInput::OnStage(FrameStage stage, World& world) {
  if (stage != FrameStage::Input) return;
  // The log is first reachable here, through the world, so the lines saved by Unknown are written
  // now.
  if (!log_) {
    log_ = &world.GetLog();
    for (const auto& line : unreportedLines_) log_->Write(line);
    unreportedLines_.clear();
  }
  // A back key press is seen for exactly one frame.
  backDown_ = backPending_;
  backPending_ = false;
  // Copied and then cleared, so each pointer edge lasts one frame, even when the button is already
  // up again.
  pointerPressed_ = pointerPressPending_;
  pointerReleased_ = pointerReleasePending_;
  pointerPressPending_ = pointerReleasePending_ = false;
  UpdateTouches();
  // Unscaled time keeps key-driven axes moving at their real rate whatever the game's time scale.
  UpdateNamedInput(world.GetTime().UnscaledDeltaTime());
}

}  // namespace platform
