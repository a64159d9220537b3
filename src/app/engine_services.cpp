/*
 * Fills a World with its services in one fixed sequence, which is also the order the frame loop
 * relies on. The options are taken by value and their owned parts (audio, launcher, share sink,
 * clock) are moved into the services. The memorySettings switch acts in two places, on the
 * settings store and on the file of the games service, so both must stay in step.
 */
#include "app/engine_services.h"

#include "platform/ads/ad_service.h"
#include "platform/core/world.h"
#include "platform/games/games_service.h"
#include "platform/games/local_games_client.h"
#include "platform/input/device_input.h"
#include "platform/input/input_config.h"
#include "platform/os/os.h"
#include "platform/os/random.h"
#include "platform/physics/physics_world.h"
#include "platform/presentation/animation_library.h"
#include "platform/presentation/presentation_service.h"
#include "platform/render/render_scene.h"
#include "platform/settings/data_folder.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings.h"
#include "platform/sound/audio_service.h"
#include "platform/sound/clip_library.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/ui_system.h"

namespace app {

using namespace platform;

void AddEngineServices(World& world, EngineServicesOptions options) {
  const std::shared_ptr<const ContentFiles>& content = world.GetResources().Files();
  Log& log = world.GetLog();

  DeviceInput& input = world.AddService<DeviceInput>();
  // The bindings come from the content, so the World must already have its content files when this
  // runs.
  input.Configure(LoadInputConfig(*content, "input.json", log));
  world.AddService<AdService>(std::make_unique<TestAdNetwork>(options.ads, log));
  world.AddService<UiSystem>();
  world.AddService<PhysicsWorld>();
  if (options.memorySettings) world.AddService<Settings>(std::make_unique<MemorySettingsStore>());
  else AddSettings(world, options.dataDir);
  world.AddService<TweenService>();
  auto& clips = world.AddService<ClipLibrary>(content, "sounds", log);
  if (options.makeSoundsAhead) clips.MakeAllAhead();
  world.AddService<AudioService>(std::move(options.audio));
  world.AddService<AnimationLibrary>(content, log);
  world.AddService<PresentationService>();
  AddRenderServices(world);
  // Collected first and moved in as a whole; a launcher, share sink or clock the caller left null
  // is passed on as null.
  OsOptions os;
  os.appInfo = "app.json";
  os.launcher = std::move(options.urlLauncher);
  os.share = std::move(options.share);
  os.clock = std::move(options.clock);
  world.AddService<Os>(world, std::move(os));
  // The path stays empty with memorySettings, and also when no data folder can be found. Otherwise
  // it names a file in the folder found from the same dataDir that the settings are given.
  std::filesystem::path gamesFile;
  if (!options.memorySettings)
    if (const DataFolderResult folder = FindDataFolder(kProductName, options.dataDir); folder.Ok())
      gamesFile = folder.folder / "games_service.json";
  world.AddService<GamesService>(std::make_unique<LocalGamesClient>(gamesFile, log));
  // Zero is the mark for "from the clock", so a repeatable run needs a seed other than zero.
  world.AddService<Random>(options.seed != 0 ? options.seed : Random::ClockSeed());
}

}  // namespace app
