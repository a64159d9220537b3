#pragma once
// How far a change of pose moves things on the screen, in pixels, measured against the picture
// last drawn. The renderer leaves a picture on the screen while nothing in it would move by a
// visible amount: a parked aeroplane's springs settle by micrometres for ever, and redrawing
// for that would cost a whole frame each time. Measuring against the drawn picture (not the
// previous frame) lets slow motion add up until it shows.
#include "platform/math/types.h"
#include "platform/render/mesh_data.h"

namespace frontend {

/// Movements below this leave the picture as it is.
inline constexpr float kStillPixels = 0.2f;

/// Pixels per radian of view for a vertical field of view of `fovDegrees` over `heightPixels`.
float PixelsPerRadian(float fovDegrees, int heightPixels);

/// The most that anything in front of a camera moved, in radians of its view, when the camera
/// went from `was` to `now`: its turn, plus its shift seen from `nearest` metres (the closest
/// anything can be, its near plane).
float CameraMotion(const platform::Mat4& was, const platform::Mat4& now, float nearest);

/// The furthest any point of `local` (a mesh's bounds) moved, in metres, when its object went
/// from `was` to `now`. The corners bound it: how far a point moves is convex in the point.
float FurthestMove(const platform::Bounds& local, const platform::Mat4& was, const platform::Mat4& now);

}  // namespace frontend
