/*
 * Converts between screen pixels and canvas units and enters the canvas with the UiSystem while it
 * is enabled. Size and both conversions are worked out from ScreenSize and ScaleFactor at each
 * call, so a changed screen or reference resolution needs no refresh.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/ui/ui_system.h"

namespace platform {

Vec2 Canvas::ScreenSize() const {
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  if (!input || input->ScreenWidth() <= 0 || input->ScreenHeight() <= 0) return referenceResolution;
  return {float(input->ScreenWidth()), float(input->ScreenHeight())};
}

float Canvas::ScaleFactor() const {
  const Vec2 screen = ScreenSize();
  // Keeps a reference side of 0 or less from being divided by.
  const Vec2 reference = glm::max(referenceResolution, Vec2(1.0f));
  const Vec2 ratio = screen / reference;
  switch (scaleMode) {
    case CanvasScaleMode::MatchWidth: return ratio.x;
    case CanvasScaleMode::MatchHeight: return ratio.y;
    case CanvasScaleMode::Expand: break;
  }
  // A 1600 × 720 screen with a 1280 × 720 reference gives ratios 1.25 and 1; the smaller, 1, makes
  // the canvas 1600 × 720 units.
  return std::min(ratio.x, ratio.y);
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

Vec2 Canvas::ScreenToCanvas(Vec2 pixels) const { return (pixels - ScreenSize() * 0.5f) / ScaleFactor(); }

Vec2 Canvas::CanvasToScreen(Vec2 units) const { return units * ScaleFactor() + ScreenSize() * 0.5f; }

void Canvas::OnEnable() {
  if (UiSystem* ui = GetWorld().Get<UiSystem>()) ui->Register(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = GetWorld().Get<UiSystem>()) ui->Unregister(*this);
}

void Canvas::describe(TypeInfo<Canvas>& t) {
  t.Field("sortOrder", &Canvas::sortOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("scaleMode", &Canvas::scaleMode);
}

}  // namespace platform
