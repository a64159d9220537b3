// flightgame: the game's executable.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/engine_services.h"
#include "app/headless_runner.h"
#include "app/register_types.h"
#include "platform/core/world.h"

#ifndef SKYHOP_CONTENT_DIR
#define SKYHOP_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
  CLI::App cli{"Skyhop, a mission flight game"};
  std::string content = SKYHOP_CONTENT_DIR;
  std::string scene;
  bool headless = false;
  app::HeadlessOptions run;
  cli.add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);
  std::string dataDir;
  cli.add_option("--data-dir", dataDir, "where the game keeps its settings (default: the user's data folder)");
  cli.add_option("--scene", scene, "start in this scene instead of build index 0");
  cli.add_flag("--headless", headless, "run without a window, with a fixed frame time");
  cli.add_option("--frames", run.frames, "headless: number of frames to run");
  cli.add_option("--seconds", run.seconds, "headless: seconds of game time to run (default 5)");
  cli.add_option("--frame-time", run.frameSeconds, "headless: seconds per frame (default 1/60)")
      ->check(CLI::PositiveNumber);
  CLI11_PARSE(cli, argc, argv);

  app::RegisterAllTypes();
  platform::World world(platform::WorldOptions{std::filesystem::path(content), true});
  app::EngineServicesOptions services;
  services.contentRoot = content;
  services.dataDir = dataDir;
  app::AddEngineServices(world, std::move(services));
  const auto& buildList = world.Scenes().BuildList();
  if (scene.empty() && !buildList.empty()) scene = buildList.front();
  if (scene.empty() || !world.Scenes().LoadImmediately(scene)) {
    std::fprintf(stderr, "flightgame: cannot start scene \"%s\" from %s\n", scene.c_str(), content.c_str());
    return 1;
  }
  if (!headless) {
    std::fprintf(stderr, "flightgame: this build has no window yet; running headless\n");
  }
  app::RunHeadless(world, run);
  return 0;
}
