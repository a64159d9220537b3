#pragma once
// Canvas: the root of a tree of widgets. Widgets are laid out in canvas units: the reference
// resolution (1280 × 720) scaled to the screen, with the origin at the centre of the screen and y
// up. The canvas covers the whole screen whatever its own object's pose; canvases draw in order of
// `sortOrder` (higher on top), then in the order they were enabled.
#include "platform/core/type_info.h"
#include "platform/math/types.h"

namespace platform {

enum class CanvasScaleMode {
  Expand,       // the whole reference area fits on the screen; the canvas grows along the longer side
  MatchWidth,   // the reference width fills the screen's width
  MatchHeight,  // the reference height fills the screen's height
};

class Canvas : public Component {
 public:
  int sortOrder = 0;
  Vec2 referenceResolution{1280, 720};
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;

  /// The screen in pixels (from DeviceInput; the reference resolution when there is none).
  Vec2 ScreenSize() const;
  /// Screen pixels per canvas unit.
  float ScaleFactor() const;
  /// The screen's size in canvas units.
  Vec2 Size() const;
  /// Screen pixels (origin bottom left) to canvas units (origin at the centre), and back.
  Vec2 ScreenToCanvas(Vec2 pixels) const;
  Vec2 CanvasToScreen(Vec2 units) const;

  void OnEnable() override;
  void OnDisable() override;

  static void describe(TypeInfo<Canvas>& t);
};

}  // namespace platform
