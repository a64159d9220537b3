#pragma once
// Curves in content: a field value written in place, or a file of its own under content/curves/
// (an aerofoil's lift curve, a response curve) named by its path, e.g. "Aerofoils/Cambered/CL".
//
// Forms (the same in a field and in a file):
//   [[key, value], …]                                          smooth through the points
//   {"interpolation": "linear" | "smooth", "points": [[key, value], …]}
//   {"keys": [{"t": key, "v": value, "in": slope, "out": slope}, …]}   explicit Hermite keys
// Keys go strictly forward and every number is finite; a curve has at least one key.
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/math/curve.h"

namespace platform {

/// Reads a curve in one of the forms above. Problems are added as "<pointer>: what is wrong";
/// a curve with problems is not to be used.
Curve ParseCurve(const Json& document, std::vector<std::string>& problems);

}  // namespace platform
