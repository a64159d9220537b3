/*
 * Runs queued advert handlers at Input; without a network nothing happens.
 */
#include "platform/ads/ad_service.h"

namespace platform {

void AdService::OnStage(FrameStage stage, World&) {
  if (stage == FrameStage::Input && network_) network_->DeliverEvents();
}

}  // namespace platform
