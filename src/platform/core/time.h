#pragma once
// Game time. The World advances it once per frame; components read it through GetWorld().GetTime().
// Inside a physics step DeltaTime() is the fixed step and Seconds() the fixed clock.
#include <cstdint>

namespace platform {

class Time {
 public:
  /// Seconds of scaled time this frame (the fixed step inside physics steps); 0 while paused.
  float DeltaTime() const { return float(inFixedStep_ ? fixedStep_ : delta_); }
  /// Seconds of real time this frame, unaffected by the time scale.
  float UnscaledDeltaTime() const { return float(unscaledDelta_); }
  /// Game clock: seconds of scaled time since start (the fixed clock inside physics steps).
  double Seconds() const { return inFixedStep_ ? fixedClock_ : clock_; }
  /// Real clock: seconds of unscaled time since start, summed frame by frame.
  double UnscaledSeconds() const { return unscaledClock_; }
  /// Length of one physics step in seconds (0.02 by default).
  float FixedDeltaTime() const { return float(fixedStep_); }
  void SetFixedDeltaTime(double seconds) { fixedStep_ = seconds > 0.0001 ? seconds : 0.0001; }
  /// 1 is normal speed, 0 stops scaled time, physics steps and delayed calls.
  float TimeScale() const { return float(scale_); }
  void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  /// Most scaled time one frame may catch up (a long frame is cut to this).
  double MaximumDeltaTime() const { return maxDelta_; }
  /// Frames started so far; the first frame is number 1.
  uint64_t FrameCount() const { return frame_; }
  bool InFixedStep() const { return inFixedStep_; }

 private:
  friend class World;
  double delta_ = 0, unscaledDelta_ = 0;
  double clock_ = 0, unscaledClock_ = 0, fixedClock_ = 0;
  double fixedStep_ = 0.02, maxDelta_ = 1.0 / 3.0, scale_ = 1.0;
  double accumulator_ = 0;
  uint64_t frame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace platform
