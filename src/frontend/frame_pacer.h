#pragma once
// Frame pacing: with vsync the swap waits for the display; where the display offers none (or
// the swap returns at once anyway, as on a virtual display) a frame cap keeps an idle game from
// burning a core. A cap of 0 means as fast as possible.
#include <chrono>

namespace frontend {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  /// `capFps`: frames per second at most (0: no cap and no vsync). `vsync`: the swap interval
  /// was accepted by the driver.
  FramePacer(int capFps, bool vsync);

  /// Called after each presented frame at `now`; returns when the next frame should begin
  /// (`now` itself when there is nothing to wait for).
  Clock::time_point AfterPresent(Clock::time_point now);
  /// Whether the frame cap is what paces frames (vsync absent or found not to wait).
  bool Capping() const { return capping_; }

 private:
  static constexpr int kProbeFrames = 40;  // frames watched to see whether vsync really waits
  Clock::duration period_{};
  bool capping_;
  bool probing_;
  int probed_ = 0;
  Clock::time_point probeStart_{};
  Clock::time_point deadline_{};
};

}  // namespace frontend
