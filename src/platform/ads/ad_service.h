#pragma once
// AdService: owns the world's ad network and delivers its events.
//
// Frame stage: Input. Events that the network's thread queued since the last frame have their
// handlers run there, on the main thread, before any Start or Update of the frame.
#include <memory>

#include "platform/ads/ad_network.h"
#include "platform/core/service.h"

namespace platform {

class AdService : public Service {
 public:
  explicit AdService(std::unique_ptr<AdNetwork> network) : network_(std::move(network)) {}

  AdNetwork& Network() { return *network_; }
  void OnStage(FrameStage stage, World& world) override;

 private:
  std::unique_ptr<AdNetwork> network_;
};

}  // namespace platform
