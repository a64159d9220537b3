#include "frontend/frame_pacer.h"

namespace frontend {

FramePacer::FramePacer(int capFps, bool vsync)
    : capping_(capFps > 0 && !vsync), probing_(capFps > 0 && vsync) {
  if (capFps > 0)
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / double(capFps)));
}

FramePacer::Clock::time_point FramePacer::AfterPresent(Clock::time_point now) {
  if (probing_) {
    // Vsync that works keeps frames at or below the display's rate; frames arriving much faster
    // than the cap mean the swap does not wait, so the cap takes over.
    if (probed_ == 0) probeStart_ = now;
    if (++probed_ > kProbeFrames) {
      probing_ = false;
      const auto expected = period_ * kProbeFrames;
      if ((now - probeStart_) * 10 < expected * 7) capping_ = true;
      deadline_ = now;
    }
  }
  if (!capping_) return now;
  deadline_ += period_;
  // After a stall, start afresh rather than racing to catch up.
  if (deadline_ < now - period_) deadline_ = now;
  return deadline_;
}

}  // namespace frontend
