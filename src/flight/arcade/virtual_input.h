#pragma once
// VirtualInput: the process-wide registry of named virtual axes and buttons between the
// on-screen input widgets (tilt, the throttle lever, buttons) and the pilot input. Widgets write
// values by name; the pilot input reads them once per physics step. Values are kept as written
// (consumers clamp) and survive scene changes.
//
// A name read or written before anyone registered it is created on the spot (an axis at 0, a
// button released), so reading never fails. Registering an axis object under a name that already
// exists is ignored: the existing axis stays and the new object is not read by anyone.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/types.h"

namespace game {

/// One named float axis. Held by the registry and by the widget that registered it.
class VirtualAxis {
 public:
  explicit VirtualAxis(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  float GetValue() const { return value_; }
  void Update(float value) { value_ = value; }
  /// Takes whatever axis holds this axis's name out of the registry.
  void Remove() const;

 private:
  std::string name_;
  float value_ = 0;
};

/// One named button: pressed flag and the frames of its last press and release.
struct VirtualButton {
  bool pressed = false;
  uint64_t lastPressedFrame = 0;
  uint64_t lastReleasedFrame = 0;
};

class VirtualInput {
 public:
  /// The axis value; an unknown name is created at 0 first.
  static float GetAxis(std::string_view name);
  /// Stores the value (created first when unknown).
  static void SetAxis(std::string_view name, float value);
  static void SetAxisPositive(std::string_view name) { SetAxis(name, 1); }
  static void SetAxisNegative(std::string_view name) { SetAxis(name, -1); }
  static void SetAxisZero(std::string_view name) { SetAxis(name, 0); }

  /// The pressed flag; an unknown name is created released first.
  static bool GetButton(std::string_view name);
  /// Presses / releases the button, recording `frame` (the world's frame count).
  static void SetButtonDown(std::string_view name, uint64_t frame);
  static void SetButtonUp(std::string_view name, uint64_t frame);
  /// The button's state (created released when unknown).
  static const VirtualButton& Button(std::string_view name);

  /// Adds `axis` under its name; ignored when the name is taken. Returns whether it was added.
  static bool RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis);
  /// Removes whatever axis holds `name`. A null name is a caller's mistake and throws
  /// std::invalid_argument.
  static void UnRegisterVirtualAxis(const char* name);
  /// The axis object registered under `name`, or null.
  static std::shared_ptr<VirtualAxis> FindAxis(std::string_view name);

  /// The virtual pointer position written by tilt widgets mapped to pointer coordinates (pixels).
  static void SetVirtualMousePositionX(float x) { mousePosition_.x = x; }
  static void SetVirtualMousePositionY(float y) { mousePosition_.y = y; }
  static void SetVirtualMousePositionZ(float z) { mousePosition_.z = z; }
  static platform::Vec3 VirtualMousePosition() { return mousePosition_; }

  /// Forgets every axis, button and the pointer position (a fresh process, for tests).
  static void Clear();

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

  friend class VirtualAxisRef;
  friend class VirtualButtonRef;
  static VirtualAxis& AxisFor(std::string_view name);
  static VirtualButton& ButtonFor(std::string_view name);

  // Bumped whenever an axis or button a reference may hold can go (an axis registered over a
  // name or removed, everything cleared).
  static inline uint64_t generation_ = 1;
  static inline NameMap<std::shared_ptr<VirtualAxis>> axes_;
  static inline NameMap<VirtualButton> buttons_;
  static inline platform::Vec3 mousePosition_{0, 0, 0};
};

/// A named axis looked up once: reading it costs one comparison until the registry changes,
/// then it looks the name up again. For readers that run every physics step.
class VirtualAxisRef {
 public:
  explicit VirtualAxisRef(std::string name) : name_(std::move(name)) {}
  float Get() const;

 private:
  std::string name_;
  mutable VirtualAxis* axis_ = nullptr;
  mutable uint64_t generation_ = 0;  // the registry's generation when axis_ was found
};

/// A named button looked up once, as VirtualAxisRef.
class VirtualButtonRef {
 public:
  explicit VirtualButtonRef(std::string name) : name_(std::move(name)) {}
  const VirtualButton& Get() const;

 private:
  std::string name_;
  mutable VirtualButton* button_ = nullptr;
  mutable uint64_t generation_ = 0;
};

}  // namespace game
