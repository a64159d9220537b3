// flightgame: the game's executable.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/command_line_checks.h"
#include "app/engine_services.h"
#include "app/headless_runner.h"
#include "app/level_choice.h"
#include "app/register_types.h"
#include "platform/core/content_files.h"
#include "platform/core/world.h"
#if SKYHOP_HAS_FRONTEND
#include "frontend/desktop_services.h"
#include "frontend/memory_policy.h"
#include "frontend/run_windowed.h"
#endif

#ifndef SKYHOP_CONTENT_DIR
// Used when the build sets no content path; being relative, it is looked up from the working
// directory.
#define SKYHOP_CONTENT_DIR "content"
#endif

namespace {

// The content: an installed game's pack (<prefix>/share/skyhop/content.pack for
// <prefix>/bin/flightgame), else the content folder of the source tree it was built from.
std::string DefaultContent() {
  // The error_code forms do not throw on a file system error, so a link that cannot be read simply
  // leads to the fallback at the end.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Two parent steps drop the file name and its bin folder: /usr/bin/flightgame gives
    // /usr/share/skyhop/content.pack.
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "skyhop" / "content.pack";
    if (std::filesystem::is_regular_file(installed, ec)) return installed.string();
  }
  return SKYHOP_CONTENT_DIR;
}

}  // namespace

// Binds the options to local variables, parses them, opens the content, registers types, builds
// the World and its services, settles the first scene and runs with or without a window. Each
// stage needs the ones before it. It returns 1 when the content or the scene cannot be used, 2
// when a level choice is refused, and otherwise the code of the command line parser or of the run.
int main(int argc, char** argv) {
  // Taken before any other work, so the start time handed to the window also covers parsing and
  // opening the content.
  const auto started = std::chrono::steady_clock::now();
  CLI::App cli{"Skyhop, a mission flight game"};
  std::string content = DefaultContent();
  std::string scene;
  bool headless = false;
  app::HeadlessOptions run;
  // The check runs on a value given by the user, not on the default; a missing default folder is
  // left for OpenContent to report.
  cli.add_option("--content", content, "the content folder, or a content pack (content.pack of a build)")
      ->check(CLI::ExistingPath);
  std::string dataDir;
  cli.add_option("--data-dir", dataDir, "where the game keeps its settings (default: the user's data folder)");
  cli.add_option("--scene", scene, "start in this scene instead of build index 0");
  app::LevelChoice level;
  // Excludes --scene because storing a level choice overwrites the scene name. The option is kept
  // in a variable so that others can depend on it and its use can be tested later.
  auto* levelOption = cli.add_option("--level", level.level, "fly level LEVEL (1-10) of level set SET (1-5)")
                          ->check(app::CheckLevelArgument)->excludes("--scene");
  cli.add_option("--theme", level.theme, "with --level: the level's theme (1-3, default 1)")
      ->check(app::WholeNumberIn(1, 3, ""))->needs(levelOption);
  cli.add_option("--plane", level.plane, "with --level: the aeroplane (1-15, default 1)")
      ->check(app::WholeNumberIn(1, 15, ""))->needs(levelOption);
  // The negated form stores -1 and the plain one 1; with neither, level.training stays 0 and the
  // stored progress decides.
  cli.add_flag("--training,!--no-training", level.training,
               "with --level: fly its training layout, or the level itself (default: as stored)")->needs(levelOption);
  cli.add_flag("--headless", headless, "run without a window, with a fixed frame time");
  auto* framesOption = cli.add_option("--frames", run.frames, "number of frames to run, then quit")
                           ->check(app::WholeNumberIn(1, 1'000'000'000, "frames"));
  cli.add_option("--seconds", run.seconds, "headless: seconds of game time to run (default 5)")
      ->check(app::NumberIn(0.001, 1'000'000, "seconds"));
  cli.add_option("--frame-time", run.frameSeconds, "headless: seconds per frame (default 1/60)")
      ->check(app::NumberIn(0.0001, 1, "seconds"));
#if SKYHOP_HAS_FRONTEND
  frontend::WindowOptions window;
  window.started = started;
  std::string screenshot;
  // Tied to --frames because a run needs a set end to have a last frame to write.
  cli.add_option("--screenshot", screenshot, "windowed: write a PNG of the last frame")->needs(framesOption);
  cli.add_option("--fps-cap", window.fpsCap, "windowed: frames per second at most, 0 for uncapped (default 60)")
      ->check(app::WholeNumberIn(0, 1000, "frames per second"));
  cli.add_option("--width", window.width, "windowed: window width in pixels (default 1280)")
      ->check(app::WholeNumberIn(64, 16384, "pixels"));
  cli.add_option("--height", window.height, "windowed: window height in pixels (default 720)")
      ->check(app::WholeNumberIn(64, 16384, "pixels"));
  cli.add_flag("--fullscreen", window.fullscreen, "windowed: start in full screen (F11 toggles)");
  cli.add_flag("--redraw-always", window.redrawAlways, "windowed: draw every frame, even an unchanged picture");
#endif
  // A negative code means carry on; zero or more ends the program with that exit code.
  if (const int code = app::ParseCommandLine(cli, argc, argv); code >= 0) return code;

  std::string error;
  std::shared_ptr<const platform::ContentFiles> files = platform::OpenContent(content, error);
  if (!files) {
    std::fprintf(stderr, "flightgame: %s\n", error.c_str());
    return 1;
  }
  // Scenes refer to components by registered name, so this must come before the first scene load.
  app::RegisterAllTypes();
  platform::World world(platform::WorldOptions{{}, true}, std::move(files));
  app::EngineServicesOptions services;
  services.dataDir = dataDir;
  // A sound is made when it first plays. A window has the rest made ahead on a worker once its
  // first frame is shown, so that no frame waits for one; a headless run has no frames to keep
  // smooth, and making every sound ahead took half of a short run's time on one core.
  services.makeSoundsAhead = false;
#if SKYHOP_HAS_FRONTEND
  // A headless run skips this block and leaves the service pointers null, which selects the
  // backends that only keep time or log.
  if (!headless) {
    frontend::KeepFreedMemoryReturnable();  // before the sound worker and the loading thread start
    // Windowed: sound through OpenAL, shares to the clipboard, addresses to the desktop's opener.
    frontend::DesktopServices desktop = frontend::MakeDesktopServices(world.GetLog());
    services.audio = std::move(desktop.audio);
    services.share = std::move(desktop.share);
    services.urlLauncher = std::move(desktop.launcher);
    window.notices = std::move(desktop.notices);
  }
#endif
  app::AddEngineServices(world, std::move(services));
  // Needs the services in place, since the choice is written to Settings and may depend on the
  // stored training progress. It also sets the scene, so it must come before the build list is
  // consulted.
  if (levelOption->count())
    if (const std::string why = app::StoreLevelChoice(world, level, scene); !why.empty()) {
      std::fprintf(stderr, "flightgame: %s\n", why.c_str());
      return 2;
    }
  const auto& buildList = world.Scenes().BuildList();
  // Still empty only when neither --scene nor --level named one; the first entry of the build list
  // then decides, and it may itself be blank.
  if (scene.empty()) {
    if (buildList.empty() || buildList.front().empty()) {
      std::fprintf(stderr, "flightgame: %s/project.json has no first scene (build index 0) to start; see the lines above\n",
                   content.c_str());
      return 1;
    }
    scene = buildList.front();
  }
  // Shared by both kinds of run. It captures locals of main by reference, which holds because the
  // windowed run is called from within main.
  const auto load = [&] {
    if (world.Scenes().LoadImmediately(scene)) return true;
    std::fprintf(stderr, "flightgame: cannot start scene \"%s\" from %s; see the lines above\n", scene.c_str(),
                 content.c_str());
    return false;
  };
#if SKYHOP_HAS_FRONTEND
  if (!headless) {
    window.load = load;  // while the window opens
    window.frames = run.frames;
    window.screenshot = screenshot;
    window.dataDir = dataDir;
    // The frame time has a default of 1/60, so its value cannot show whether the user asked for
    // one. Counting the option does, and a window keeps its own timing otherwise.
    if (cli.count("--frame-time")) window.fixedFrameSeconds = run.frameSeconds;
    return frontend::RunWindowed(world, window);
  }
#else
  if (!headless) std::fprintf(stderr, "flightgame: this build has no window; running headless\n");
#endif
  // Without a window the scene is loaded in full before the first frame.
  if (!load()) return 1;
  // A frame count wins over seconds. With neither option given, 5 seconds at 1/60 make 300 frames.
  app::RunHeadless(world, run);
  return 0;
}
