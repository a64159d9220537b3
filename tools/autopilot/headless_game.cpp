#include "autopilot/headless_game.h"

#include "app/engine_services.h"
#include "app/register_types.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/test_ad_network.h"

namespace autopilot {

namespace {

platform::WorldOptions Registered(const std::filesystem::path& contentRoot, bool echoLog) {
  app::RegisterAllTypes();
  return platform::WorldOptions{contentRoot, echoLog};
}

}  // namespace

HeadlessGame::HeadlessGame(const std::filesystem::path& contentRoot, bool echoLog) : world(Registered(contentRoot, echoLog)) {
  app::EngineServicesOptions options;
  options.memorySettings = true;
  options.makeSoundsAhead = true;
  options.seed = 12345;
  options.ads.manualClock = true;
  app::AddEngineServices(world, std::move(options));
  input = world.Get<platform::DeviceInput>();
  input->SetScreenSize(1280, 720);
}

void HeadlessGame::Frames(int n) {
  auto& network = static_cast<platform::TestAdNetwork&>(world.Get<platform::AdService>()->Network());
  for (int i = 0; i < n; ++i) {
    // The ad network's worker wakes for each step of its clock: a step every kAdClockStep keeps
    // that hand-over off the frames (its adverts come a little later, which no flight notices).
    adClockDue_ += kFrameSeconds;
    if (adClockDue_ >= kAdClockStep) {
      network.AdvanceClock(adClockDue_);
      adClockDue_ = 0;
    }
    world.Frame(kFrameSeconds);
    world.Scenes().FinishCompiling();
  }
}

}  // namespace autopilot
