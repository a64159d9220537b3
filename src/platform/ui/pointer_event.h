#pragma once
// Pointer events, as the UI system (ui_system.h) delivers them to widgets, and the interface of
// the widgets that take them. An event goes to the top-most graphic under the pointer and from
// there up the hierarchy to the first component that handles its kind.
#include "platform/math/types.h"

namespace platform {

enum class PointerEventKind { Down, Up, Click, Drag };

/// The pointer id of the mouse; touches use their own ids.
inline constexpr int kMousePointerId = -1;

struct PointerEvent {
  int pointerId = kMousePointerId;
  Vec2 position{0, 0};       // screen pixels, origin bottom left
  Vec2 pressPosition{0, 0};  // where the pointer went down
  Vec2 delta{0, 0};          // pixels moved since the previous event of this pointer
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// Whether it takes events of this kind now (a disabled button takes none).
  virtual bool Handles(PointerEventKind kind) const = 0;
  virtual void OnPointerDown(const PointerEvent&) {}
  /// The pointer that went down on it went up (wherever it is now), or a drag took it over.
  virtual void OnPointerUp(const PointerEvent&) {}
  /// Down and up on the same widget, without a drag in between.
  virtual void OnPointerClick(const PointerEvent&) {}
  /// The pointer went down on it or on something inside it: a chance to stop gliding.
  virtual void OnInitializePotentialDrag(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  /// Drags start as the pointer goes down (sliders) rather than after the drag threshold.
  virtual bool DragsAtOnce() const { return false; }
};

}  // namespace platform
