#pragma once
// UiSystem: the world's service for widgets. It keeps the enabled canvases, routes pointer and
// touch input to widgets in the Input stage, and gives the front end what it draws.
//
// Draw order: canvases by sort order (then the order they were enabled), inside a canvas the
// hierarchy depth first, parents before children and later siblings on top. Only graphics that
// are enabled on active objects are drawn; a Canvas below another canvas draws as a canvas of its
// own.
//
// Pointer routing: each touch (or, with no touches, the mouse pointer) is one pointer. When it goes
// down, the top-most drawn graphic under it that is a raycast target is hit, and each event goes
// from there up the hierarchy to the first handler of its kind (pointer_event.h): a label on a
// button presses the button, a drag on a button inside a scroll view scrolls the view. Pointer up
// goes to the handler that took the press; a click follows when the pointer is released over that
// same handler and no drag took it over. Drags start once a pointer has moved `dragThreshold`
// canvas units (sliders and scroll bars follow at once).
//
// Canvases register themselves when they are enabled, so add this service at start-up, before
// scenes load. The draw list's pointers are good until objects are next destroyed.
#include <vector>

#include "platform/core/object.h"
#include "platform/core/service.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Canvas;
class Component;
class Graphic;
class Image;
class Text;
class World;

/// One graphic to draw, in order.
struct UiDrawItem {
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // set when the graphic is an Image (sprite, fill)
  const Text* text = nullptr;    // set when the graphic is a Text (string, font, alignment)
  const Canvas* canvas = nullptr;
  UiQuad canvasQuad{};  // corners in canvas units: bottom left, top left, top right, bottom right
  UiQuad screenQuad{};  // the same corners in screen pixels, origin bottom left
  UiRect screenBounds;
  Color color;          // effective colour, alpha included
  int order = 0;        // 0 is drawn first
};

class UiSystem final : public Service {
 public:
  float dragThreshold = 10;  // canvas units

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  /// Everything drawn, back to front (replaces the contents of `out`).
  void CollectDrawList(std::vector<UiDrawItem>& out) const;
  /// The top-most raycast target under a screen point, or null.
  const Graphic* Raycast(Vec2 screenPoint) const;
  /// Whether a screen point is over a widget that takes pointers (for game code reading touches).
  bool IsPointerOverUi(Vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }

  void OnStage(FrameStage stage, World& world) override;

 private:
  struct Pointer {
    int id = kMousePointerId;
    bool seen = false;  // reported this frame
    float unitsPerPixel = 1;
    Vec2 pressPosition{0, 0}, position{0, 0};
    Ref<Component> press, click, drag;
    bool dragging = false;
  };
  enum class Phase { Down, Move, Up, Cancel };

  void Handle(int id, Phase phase, Vec2 position);
  void Down(Pointer& p);
  void Move(Pointer& p, Vec2 position);
  void Release(Pointer& p, bool click);
  std::vector<Ref<Canvas>> SortedCanvases() const;

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Pointer> pointers_;
  bool mouseHeld_ = false;
  mutable std::vector<UiDrawItem> scratch_;
};

}  // namespace platform
