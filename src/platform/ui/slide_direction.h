#pragma once
// The axis along which sliders and scroll bars run, and the geometry they share: where a pointer
// lies along a track, and placing a fill or handle along it by its anchors.
#include "platform/math/types.h"

namespace platform {

class RectTransform;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline int SlideAxis(SlideDirection d) {
  return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
inline bool SlideReversed(SlideDirection d) {
  return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

/// The fraction (not clamped) of the way along `track` at which a screen point lies, counted in
/// the slide direction; false when the track is not on a canvas or has no length.
bool FractionAlong(const RectTransform& track, SlideDirection direction, Vec2 screenPoint, float& fraction);

/// Sets the anchors of `part` to cover fractions `from` … `to` of its parent along the slide
/// direction and all of it across.
void PlaceAlong(RectTransform& part, SlideDirection direction, float from, float to);

}  // namespace platform
