#include "platform/input/device_input.h"

namespace platform {

void DeviceInput::OnStage(FrameStage stage, World&) {
  if (stage != FrameStage::Input) return;
  // A back key press is seen for exactly one frame.
  backDown_ = backPending_;
  backPending_ = false;
}

}  // namespace platform
