#pragma once
// The autopilot's finger for tests: the same taps, drags and back key, with a tap's failure as a
// test assertion that says where the tap went.
#include <gtest/gtest.h>

#include "autopilot/finger.h"

namespace testing_support {

class Finger : public autopilot::Finger {
 public:
  using autopilot::Finger::Finger;

  /// Taps the middle of the widget at `path`; fails, saying why, when a player could not.
  ::testing::AssertionResult Tap(const std::string& path) {
    const autopilot::TapResult r = autopilot::Finger::Tap(path);
    return r ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << r.why;
  }
};

}  // namespace testing_support
