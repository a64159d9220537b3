#pragma once
// RectTransform: a widget's rectangle, placed in its parent's rectangle.
//
// The object's Transform keeps the widget's position: its local x and y are the anchored position,
// in canvas units, of the widget's pivot relative to its anchor point (so tweens of local "x" and
// "y" move widgets). Anchors are fractions of the parent's rectangle: with anchorMin equal to
// anchorMax the widget is `size` big; with them apart it stretches over that part of the parent
// and `size` is added to the stretch. The anchor point is where the pivot would sit at position
// (0, 0). Local rotation and scale turn and scale the widget about its pivot, children included.
// An object without a RectTransform below a canvas covers its parent's rectangle.
#include "platform/core/type_info.h"
#include "platform/math/types.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Canvas;

/// Where a widget lies: its rectangle in its own units (pivot at the origin) and the matrix that
/// takes its own units to canvas units.
struct UiLayout {
  Mat4 toCanvas{1.0f};
  UiRect rect;
  const Canvas* canvas = nullptr;

  UiQuad CanvasQuad() const;
  /// A canvas point in the widget's own units; false when the widget has no area on the canvas.
  bool CanvasToLocal(Vec2 canvasPoint, Vec2& local) const;
};

/// The layout of a canvas itself: the screen in canvas units.
UiLayout CanvasLayout(const Canvas& canvas);
/// The layout of `child` inside its parent's layout.
UiLayout ChildLayout(const UiLayout& parent, const GameObject& child);
/// The layout of any object below a canvas; false (and `out` untouched) when there is no canvas
/// above it.
bool ResolveLayout(const GameObject& object, UiLayout& out);

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};  // canvas units; added to the anchors' stretch

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  /// False when the widget is not below a canvas.
  bool Layout(UiLayout& out) const { return ResolveLayout(GetGameObject(), out); }
  /// Size in canvas units (before scale), after the anchors.
  Vec2 RectSize() const;
  /// Corners in canvas units and in screen pixels (all zero when not below a canvas).
  UiQuad CanvasQuad() const;
  UiQuad ScreenQuad() const;
  UiRect CanvasBounds() const { return BoundsOf(CanvasQuad()); }
  UiRect ScreenBounds() const { return BoundsOf(ScreenQuad()); }
  /// A screen point in the widget's own units (pivot at the origin).
  bool ScreenToLocal(Vec2 pixels, Vec2& local) const;

  static void describe(TypeInfo<RectTransform>& t);
};

}  // namespace platform
