/*
 * Works out widget layouts on demand: ResolveLayout climbs the Transform parents to the nearest
 * Canvas, and ChildLayout adds one matrix per level on the way back down. No layout is cached, so
 * every query repeats the climb and sees the current anchors and transforms. Screen points pass
 * through the layout's canvas into canvas units, then through the inverse of the widget's matrix.
 */
#include "platform/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

Vec2 Apply(const Mat4& m, Vec2 p) { return Vec2(m * Vec4(p, 0.0f, 1.0f)); }

}  // namespace

UiQuad UiLayout::CanvasQuad() const {
  return {Apply(toCanvas, rect.min), Apply(toCanvas, {rect.min.x, rect.max.y}), Apply(toCanvas, rect.max),
          Apply(toCanvas, {rect.max.x, rect.min.y})};
}

bool UiLayout::CanvasToLocal(Vec2 p, Vec2& local) const {
  // The widget's plane (z = 0) seen straight on: a 2-D affine map.
  const float a = toCanvas[0][0], b = toCanvas[0][1], c = toCanvas[1][0], d = toCanvas[1][1];
  const float det = a * d - b * c;
  // A scale of zero or a widget turned edge-on leaves no area, and the divisions below would blow
  // up.
  if (std::abs(det) < 1e-12f) return false;
  const Vec2 q = p - Vec2(toCanvas[3]);
  // Inverse of the 2×2 part: at scale 2 (a = d = 2, b = c = 0, det = 4) an offset of 10 becomes 2
  // · 10 / 4 = 5.
  local = {(d * q.x - c * q.y) / det, (a * q.y - b * q.x) / det};
  return true;
}

UiLayout CanvasLayout(const Canvas& canvas) {
  UiLayout layout;
  const Vec2 half = canvas.Size() * 0.5f;
  layout.rect = {-half, half};
  layout.canvas = &canvas;
  return layout;
}

UiLayout ChildLayout(const UiLayout& parent, const GameObject& child) {
  const Transform& t = child.GetTransform();
  const Vec3 p = t.LocalPosition();
  UiLayout layout;
  layout.canvas = parent.canvas;
  Vec2 pivotAt{p.x, p.y};
  if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
    const Vec2 parentSize = parent.rect.Size();
    const Vec2 anchorLow = parent.rect.min + parentSize * rt->anchorMin;
    const Vec2 anchorHigh = parent.rect.min + parentSize * rt->anchorMax;
    // Across a parent from -400 to 400, anchors 0.25 and 0.75 give -200 and 200; with size 20 the
    // width is 420, and pivot 0.5 yields a rectangle from -210 to 210.
    const Vec2 size = anchorHigh - anchorLow + rt->size;
    pivotAt += anchorLow + (anchorHigh - anchorLow) * rt->pivot;
    layout.rect = {-size * rt->pivot, size * (Vec2(1.0f) - rt->pivot)};
  } else {
    layout.rect = parent.rect;
  }
  // Read from the right: scale, then rotation, both about the pivot at the origin, then the move
  // to the pivot's place in the parent.
  layout.toCanvas = parent.toCanvas * glm::translate(Mat4(1.0f), Vec3(pivotAt, p.z)) *
                    glm::mat4_cast(t.LocalRotation()) * glm::scale(Mat4(1.0f), t.LocalScale());
  return layout;
}

bool ResolveLayout(const GameObject& object, UiLayout& out) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    out = CanvasLayout(*canvas);
    return true;
  }
  const Transform* parent = object.GetTransform().Parent();
  UiLayout above;
  // The recursion fills `above`, not `out`, so a failed climb leaves the caller's layout as it
  // was.
  if (!parent || !ResolveLayout(parent->GetGameObject(), above)) return false;
  out = ChildLayout(above, object);
  return true;
}

Vec2 RectTransform::AnchoredPosition() const {
  const Vec3 p = GetTransform().LocalPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  const Vec3 p = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({position.x, position.y, p.z});
}

Vec2 RectTransform::RectSize() const {
  UiLayout layout;
  return Layout(layout) ? layout.rect.Size() : size;
}

UiQuad RectTransform::CanvasQuad() const {
  UiLayout layout;
  return Layout(layout) ? layout.CanvasQuad() : UiQuad{};
}

UiQuad RectTransform::ScreenQuad() const {
  UiLayout layout;
  if (!Layout(layout)) return {};
  UiQuad quad = layout.CanvasQuad();
  for (Vec2& p : quad) p = layout.canvas->CanvasToScreen(p);
  return quad;
}

bool RectTransform::ScreenToLocal(Vec2 pixels, Vec2& local) const {
  UiLayout layout;
  return Layout(layout) && layout.CanvasToLocal(layout.canvas->ScreenToCanvas(pixels), local);
}

void RectTransform::describe(TypeInfo<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("size", &RectTransform::size);
}

}  // namespace platform
