// Every World starts from the game's first class-wide values, whatever an earlier World left;
// what describes the program (the type registry, codec enum names) holds from World to World.
#include <gtest/gtest.h>

#include <memory>

#include "app/engine_services.h"
#include "app/register_types.h"
#include "cameras/auto_cam.h"
#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/virtual_input.h"
#include "flight/arcade/wheel_break_new.h"
#include "menus/exit_pop_up.h"
#include "menus/loading_bar.h"
#include "menus/loading_manager.h"
#include "menus/sounds_manager.h"
#include "missions/control_point.h"
#include "missions/level_manager.h"
#include "missions/mid_station_handler.h"
#include "platform/core/type_desc.h"
#include "platform/core/world.h"
#include "progress/coin_manager.h"
#include "progress/conf.h"
#include "services/confirmation.h"
#include "support/game_world.h"

namespace {

using namespace platform;
using namespace game;

// Registers the types, then builds a World with its services on the game's content. The test runs
// this twice, so registering again must leave the number of type names as it was. Settings stay in
// memory, so nothing saved on disk can supply a coin balance.
std::unique_ptr<World> MakeWorld() {
  app::RegisterAllTypes();
  auto world = std::make_unique<World>(WorldOptions{testing_support::GameContent(), /*echoLog=*/false});
  app::EngineServicesOptions options;
  options.memorySettings = true;
  options.ads.manualClock = true;
  app::AddEngineServices(*world, std::move(options));
  return world;
}

void Frames(World& world, int frames) {
  for (int i = 0; i < frames; ++i) {
    world.Frame(1.0 / 60);
    world.Scenes().FinishCompiling();
  }
}

// Dirties class-wide values under a first World, destroys it, and reads them back under a second
// one. The reads come before the second World loads a scene, because the sandbox itself switches
// some of these on and would hide a missing reset.
TEST(ClassWideState, ANewWorldSeesTheFirstValuesAndTheProgramKeepsItsTypes) {
  auto first = MakeWorld();
  ASSERT_TRUE(first->Scenes().LoadImmediately("FlightSandbox"));
  Frames(*first, 2);
  // What a game in progress leaves in class-wide state (the sandbox sets some itself).
  ASSERT_TRUE(AeroplaneController::myScript);
  // Proves the scene really turned both flags on; without this, finding them false later would
  // show nothing.
  ASSERT_TRUE(ControlPoint::EnableControls);
  ASSERT_TRUE(AutoCam::CanFollow);
  CoinManager::coins(*first, 777);
  WheelBreakNew::Is_BreakPressing = true;
  VirtualInput::SetAxis("Vertical", 0.5f);
  LoadingManager::SceneName = "GameplayEurope";
  // An empty callback is enough: it does nothing when called but is not null, so a leftover
  // differs from the first value.
  ExitPopUp::on_back = Conf::OnFinish([] {});
  Conf::confirmation_price = 5000;
  Conf::succeed = Conf::OnFinish([] {});
  Confirmation::state = Confirmation::kWaitingVideo;
  LevelManager::TotalRings = 8;
  LevelManager::checkPointScore = 2;
  LevelManager::Lfailed = LevelManager::ISDestinTemp = true;
  MidStationHandler::NextStation = "Harbour";
  // Counted after the first registration and before the second, so names added by registering
  // again would show.
  const size_t typesBefore = TypeRegistry::Global().Names().size();
  // The first World is gone before the second is made, so the two never overlap.
  first.reset();

  auto second = MakeWorld();
  EXPECT_FALSE(AeroplaneController::myScript);
  EXPECT_FALSE(SoundsManager::myScript);
  EXPECT_FALSE(ExitPopUp::instance);
  EXPECT_FALSE(ControlPoint::EnableControls);
  EXPECT_FALSE(AutoCam::CanFollow);
  EXPECT_FALSE(WheelBreakNew::Is_BreakPressing);
  EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
  EXPECT_EQ(LoadingManager::SceneName, "");
  EXPECT_FALSE(LoadingBar::AsyncOp);
  EXPECT_FALSE(ExitPopUp::on_back);
  EXPECT_EQ(Conf::confirmation_price, 0);
  EXPECT_FALSE(Conf::succeed);
  EXPECT_FALSE(Conf::open);
  EXPECT_EQ(Confirmation::state, Confirmation::kNone);
  EXPECT_TRUE(CoinManager::update_text.empty());
  EXPECT_EQ(LevelManager::TotalRings, 0);
  EXPECT_EQ(LevelManager::checkPointScore, 0);
  // One check for both flags: either one left true fails it.
  EXPECT_FALSE(LevelManager::Lfailed || LevelManager::ISDestinTemp);
  EXPECT_EQ(MidStationHandler::NextStation, "");
  EXPECT_EQ(CoinManager::coins(*second), 0) << "the balance comes from this World's own store";

  // Process-wide on purpose: the registered types and the enum names of their fields.
  EXPECT_EQ(TypeRegistry::Global().Names().size(), typesBefore);
  EXPECT_NE(TypeRegistry::Global().Find("AeroplaneController"), nullptr);
  // myScript was empty above, so finding it set after this load means the second World built its
  // own controller.
  ASSERT_TRUE(second->Scenes().LoadImmediately("FlightSandbox"));
  Frames(*second, 2);
  EXPECT_TRUE(AeroplaneController::myScript) << "a scene with enum fields still builds";
}

}  // namespace
