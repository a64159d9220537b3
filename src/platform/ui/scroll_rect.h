#pragma once
// ScrollRect: a view whose content the player drags (horizontally by default). Let go, the content
// glides on and slows down (inertia); limits keep the content covering the view, or inside it when
// the content is the smaller of the two. Runs on real time, so it also works while the game is
// paused. Moves the content by its anchored position (its Transform's local x and y).
#include "platform/core/object.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"

namespace platform {

enum class ScrollMovement {
  Unrestricted,  // no limits
  Elastic,       // may be pulled past a limit and springs back
  Clamped,       // stops at the limits
};

class ScrollRect : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's rectangle
  bool horizontal = true;
  bool vertical = false;
  ScrollMovement movementType = ScrollMovement::Clamped;
  float elasticity = 0.1f;         // seconds to spring back inside (Elastic)
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second of gliding

  /// Gliding speed of the content in its parent's units per second.
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vec2(0); }
  bool IsDragging() const { return dragging_; }

  void LateUpdate() override;
  void OnDisable() override;

  bool Handles(PointerEventKind kind) const override;
  void OnInitializePotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  static void describe(TypeInfo<ScrollRect>& t);

 private:
  /// The view's and the content's rectangles in the content's parent's units.
  bool Bounds(UiRect& view, UiRect& contentBounds) const;
  /// How far the content must move to respect the limits after moving by `delta`.
  Vec2 Offset(Vec2 delta) const;
  bool PointerInParent(Vec2 screenPoint, Vec2& point) const;
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);

  Vec2 velocity_{0, 0};
  bool dragging_ = false;
  int dragPointer_ = 0;
  Vec2 pointerStart_{0, 0}, contentStart_{0, 0};
  Vec2 previous_{0, 0};
  bool hasPrevious_ = false;
};

}  // namespace platform
