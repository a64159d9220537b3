#pragma once
// The autopilot's pilot (tilt and lever) for tests.
#include "autopilot/pilot.h"
#include "support/finger.h"

namespace testing_support {
using autopilot::Pilot;
}  // namespace testing_support
