/*
 * Converts between positions on a track and fractions counted in the slide direction, in local
 * units so that rotation and scale are allowed for.
 */
#include "platform/ui/slide_direction.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

bool FractionAlong(const RectTransform& track, SlideDirection direction, Vec2 screenPoint, float& fraction) {
  UiLayout layout;
  Vec2 local;
  if (!track.Layout(layout) || !layout.CanvasToLocal(layout.canvas->ScreenToCanvas(screenPoint), local)) return false;
  const int axis = SlideAxis(direction);
  const float length = layout.rect.Size()[axis];
  // Written this way round so that a NaN length is refused too.
  if (!(length > 0)) return false;
  fraction = (local[axis] - layout.rect.min[axis]) / length;
  if (SlideReversed(direction)) fraction = 1.0f - fraction;
  return true;
}

void PlaceAlong(RectTransform& part, SlideDirection direction, float from, float to) {
  const int axis = SlideAxis(direction), across = 1 - axis;
  const bool reversed = SlideReversed(direction);
  // Reversed, 0.2 to 0.5 becomes 0.5 to 0.8; exchanging the ends keeps the minimum below the
  // maximum.
  part.anchorMin[axis] = reversed ? 1.0f - to : from;
  part.anchorMax[axis] = reversed ? 1.0f - from : to;
  part.anchorMin[across] = 0;
  part.anchorMax[across] = 1;
}

}  // namespace platform
