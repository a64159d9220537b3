#pragma once
// The autopilot (a level's gates, then a landing by lever, tilt and the brake button) for tests.
#include "autopilot/autopilot.h"
#include "support/pilot.h"

namespace testing_support {
using autopilot::Autopilot;
}  // namespace testing_support
