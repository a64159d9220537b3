/*
 * Scrolls by changing the content's anchored position, with the limits worked out in the units of
 * the content's parent. OnBeginDrag records where pointer and content were, OnDrag places the
 * content from those two points, and LateUpdate measures the speed during a drag and lets the
 * content glide, spring back or stop after it. Offset is the limit test they share: it gives the
 * correction a proposed move needs. SetContentPosition does the writing and holds locked axes
 * still.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/math/scalar.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

/// How far a pull past a limit actually moves the content: less and less the farther it goes.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // A pull of 100 in a view of 100 gives (1 - 1 / 1.55) · 100, about 35.5; the result nears
  // viewSize but does not reach it. The sign follows overStretch.
  return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

UiRect Transformed(const Mat4& m, const UiRect& r) {
  const auto at = [&](float x, float y) { return Vec2(m * Vec4(x, y, 0, 1)); };
  // All four corners are needed because the matrix may rotate; the result is the upright box
  // around them.
  return BoundsOf({at(r.min.x, r.min.y), at(r.min.x, r.max.y), at(r.max.x, r.max.y), at(r.max.x, r.min.y)});
}

}  // namespace

bool ScrollRect::Bounds(UiRect& view, UiRect& contentBounds) const {
  const RectTransform* c = content.Get();
  if (!c) return false;
  const Transform* parent = c->GetTransform().Parent();
  UiLayout parentLayout, contentLayout, viewLayout;
  const GameObject& viewObject = viewport ? viewport->GetGameObject() : GetGameObject();
  if (!parent || !ResolveLayout(parent->GetGameObject(), parentLayout) || !c->Layout(contentLayout) ||
      !ResolveLayout(viewObject, viewLayout))
    return false;
  // Both rectangles go from canvas units to the parent's, the units of the anchored position, so
  // differences between them can be added straight to that position.
  const Mat4 toParent = glm::inverse(parentLayout.toCanvas);
  view = Transformed(toParent * viewLayout.toCanvas, viewLayout.rect);
  contentBounds = Transformed(toParent * contentLayout.toCanvas, contentLayout.rect);
  return true;
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 offset(0);
  UiRect view, bounds;
  if (movementType == ScrollMovement::Unrestricted || !Bounds(view, bounds)) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float lo = bounds.min[axis] + delta[axis], hi = bounds.max[axis] + delta[axis];
    const float viewLo = view.min[axis], viewHi = view.max[axis];
    // View 0 to 100, content 0 to 300, delta 20: lo becomes 20, a gap opens at the low end, and
    // the offset is -20.
    if (hi - lo >= viewHi - viewLo) {  // larger content covers the view
      if (lo > viewLo) offset[axis] = viewLo - lo;
      else if (hi < viewHi) offset[axis] = viewHi - hi;
    } else {  // smaller content stays inside it
      // View 0 to 100, content 0 to 40, delta 70: hi becomes 110 and the offset is -10.
      if (lo < viewLo) offset[axis] = viewLo - lo;
      else if (hi > viewHi) offset[axis] = viewHi - hi;
    }
  }
  return offset;
}

bool ScrollRect::PointerInParent(Vec2 screenPoint, Vec2& point) const {
  const RectTransform* c = content.Get();
  const Transform* parent = c ? c->GetTransform().Parent() : nullptr;
  UiLayout layout;
  return parent && ResolveLayout(parent->GetGameObject(), layout) &&
         layout.CanvasToLocal(layout.canvas->ScreenToCanvas(screenPoint), point);
}

Vec2 ScrollRect::ContentPosition() const { return content ? content->AnchoredPosition() : Vec2(0); }

void ScrollRect::SetContentPosition(Vec2 position) {
  if (!content) return;
  const Vec2 now = content->AnchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) content->SetAnchoredPosition(position);
}

bool ScrollRect::Handles(PointerEventKind kind) const {
  return kind == PointerEventKind::Drag && IsActiveAndEnabled() && content;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEvent&) { velocity_ = Vec2(0); }

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  // Testing dragging_ first keeps a second pointer from overwriting pointerStart_ in the middle of
  // a drag.
  if (dragging_ || !PointerInParent(event.position, pointerStart_)) return;
  dragging_ = true;
  dragPointer_ = event.pointerId;
  contentStart_ = ContentPosition();
  velocity_ = Vec2(0);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  Vec2 pointer;
  if (!dragging_ || event.pointerId != dragPointer_ || !PointerInParent(event.position, pointer)) return;
  // Measured from the start of the drag, not added up event by event, so the elastic resistance
  // below does not compound.
  Vec2 position = contentStart_ + (pointer - pointerStart_);
  // Offset starts from the content's present bounds, so it needs the move relative to the present
  // position.
  const Vec2 offset = Offset(position - ContentPosition());
  position += offset;
  // The position now sits on the limit; Elastic lets it out again by a reduced amount. Pulled 50
  // past in a view of 100, the offset is -50 and the content ends about 21.6 past the limit.
  if (movementType == ScrollMovement::Elastic) {
    UiRect view, bounds;
    if (Bounds(view, bounds))
      for (int axis = 0; axis < 2; ++axis)
        if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view.Size()[axis]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
  if (event.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vec2(0);
  // Otherwise the first speed measured after enabling would span the whole time it was disabled.
  hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = GetWorld().GetTime().UnscaledDeltaTime();
  Vec2 position = ContentPosition();
  if (!dragging_ && dt > 0) {
    const Vec2 offset = Offset(Vec2(0));
    if (offset != Vec2(0) || velocity_ != Vec2(0)) {
      for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) {
          velocity_[axis] = 0;
        } else if (movementType == ScrollMovement::Elastic && offset[axis] != 0) {
          float speed = velocity_[axis];
          position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
          // Speeds below one unit per second count as rest, so the movement comes to an end.
          velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, two
          // half-second steps keep about 0.367 each, together 0.135.
          velocity_[axis] *= std::pow(Clamp01(decelerationRate), dt);
          if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
          position[axis] += velocity_[axis] * dt;
        } else {
          velocity_[axis] = 0;
        }
      }
      if (movementType == ScrollMovement::Clamped) {
        // Checked again after the glide step, which may have carried the content past a limit
        // within this frame.
        const Vec2 clamp = Offset(position - ContentPosition());
        position += clamp;
        for (int axis = 0; axis < 2; ++axis)
          if (clamp[axis] != 0) velocity_[axis] = 0;  // stopped at the limit
      }
      SetContentPosition(position);
    }
  }
  if (dragging_ && inertia && dt > 0 && hasPrevious_) {
    // Drag events have already moved the content, so its distance from the last LateUpdate gives
    // the speed. Blending evens out jerks: a 0.02 s frame counts for 0.2, and one of 0.1 s or
    // longer replaces the old speed.
    const Vec2 speed = (position - previous_) / dt;
    velocity_ = glm::mix(velocity_, speed, Clamp01(dt * 10.0f));
  }
  // Read afresh, because the glide above may have moved the content since `position` was first
  // taken.
  previous_ = ContentPosition();
  hasPrevious_ = true;
}

void ScrollRect::describe(TypeInfo<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate);
}

}  // namespace platform
