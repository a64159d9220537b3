/*
 * Holds named axes and buttons in class-wide tables. Reading or writing an unknown name creates
 * its entry, so the two sides may come in either order. VirtualAxisRef and VirtualButtonRef cache
 * a pointer to an entry and look it up again once generation_ has changed.
 */
#include "flight/arcade/virtual_input.h"

#include <stdexcept>

namespace game {

void VirtualAxis::Remove() const { VirtualInput::UnRegisterVirtualAxis(name_.c_str()); }

VirtualAxis& VirtualInput::AxisFor(std::string_view name) {
  if (const auto it = axes_.find(name); it != axes_.end()) return *it->second;
  auto axis = std::make_shared<VirtualAxis>(std::string(name));
  // The axis is a heap object of its own, so this reference stays good when the shared_ptr moves
  // into the table.
  VirtualAxis& ref = *axis;
  axes_.emplace(std::string(name), std::move(axis));
  return ref;
}

VirtualButton& VirtualInput::ButtonFor(std::string_view name) {
  if (const auto it = buttons_.find(name); it != buttons_.end()) return it->second;
  return buttons_.emplace(std::string(name), VirtualButton{}).first->second;
}

float VirtualInput::GetAxis(std::string_view name) { return AxisFor(name).GetValue(); }

void VirtualInput::SetAxis(std::string_view name, float value) { AxisFor(name).Update(value); }

bool VirtualInput::GetButton(std::string_view name) { return ButtonFor(name).pressed; }

void VirtualInput::SetButtonDown(std::string_view name, uint64_t frame) {
  VirtualButton& b = ButtonFor(name);
  // Stays true until SetButtonUp, while the frame number marks the latest press.
  b.pressed = true;
  b.lastPressedFrame = frame;
}

void VirtualInput::SetButtonUp(std::string_view name, uint64_t frame) {
  VirtualButton& b = ButtonFor(name);
  b.pressed = false;
  b.lastReleasedFrame = frame;
}

const VirtualButton& VirtualInput::Button(std::string_view name) { return ButtonFor(name); }

bool VirtualInput::RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis) {
  // emplace leaves an existing entry in place, so the first axis under a name stays and a second
  // one gets false.
  if (!axis || !axes_.emplace(axis->Name(), axis).second) return false;
  ++generation_;
  return true;
}

void VirtualInput::UnRegisterVirtualAxis(const char* name) {
  // Must come before the string_view below, which may not be built from a null pointer.
  if (!name) throw std::invalid_argument("VirtualInput::UnRegisterVirtualAxis: the axis name is null");
  if (const auto it = axes_.find(std::string_view(name)); it != axes_.end()) {
    axes_.erase(it);
    // The erased axis may be destroyed, so cached pointers have to be renewed. An unknown name
    // changes nothing.
    ++generation_;
  }
}

// Unlike GetAxis, this creates no entry for an unknown name.
std::shared_ptr<VirtualAxis> VirtualInput::FindAxis(std::string_view name) {
  const auto it = axes_.find(name);
  return it != axes_.end() ? it->second : nullptr;
}

void VirtualInput::Clear() {
  axes_.clear();
  buttons_.clear();
  mousePosition_ = {0, 0, 0};
  ++generation_;
}

float VirtualAxisRef::Get() const {
  // After an unregister or Clear the cached pointer may dangle. The differing count forces a
  // lookup before it is used, and AxisFor creates the axis again if it is gone.
  if (generation_ != VirtualInput::generation_) {
    axis_ = &VirtualInput::AxisFor(name_);
    generation_ = VirtualInput::generation_;
  }
  return axis_->GetValue();
}

const VirtualButton& VirtualButtonRef::Get() const {
  if (generation_ != VirtualInput::generation_) {
    button_ = &VirtualInput::ButtonFor(name_);
    generation_ = VirtualInput::generation_;
  }
  return *button_;
}

}  // namespace game
