// Soak test: many level runs in one headless process, each flown with random device input (tilt,
// throttle keys, the pointer and touches on the screen, now and then the back key). It checks
// every transform of every object each frame for values that are not numbers, the resident memory
// from the hundredth run on, and the log for lines other than the expected ones.
//
// With --scene GameplayEurope (the default) each run is a level run as a player starts one: a level
// of the first set that has content, in or out of training, is stored as the level page stores it,
// the loading scene brings in the gameplay scene, START is tapped on the task pop-up, and then the
// random player flies (its taps may also reach the pause, continue and result pages, which leave
// through the loading scene as they do in the game). Another scene (FlightSandbox) is loaded anew
// for each run, every tenth through the loading scene.
//
//   soak [--runs N] [--seed S] [--scene NAME] [--seconds-per-run S (20; each run 0.5 … 1.5 times that)]
//
// Prints the resident memory at runs 100, 1000, 10000 (and the last); exits non-zero on a value
// that is not a number, a log line that is not expected, or memory that grows by more than 16 MiB
// after run 100 (not checked in a sanitizer build, whose allocator holds freed memory back).
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/engine_services.h"
#include "app/level_choice.h"
#include "app/register_types.h"
#include "flight/arcade/aeroplane_controller.h"
#include "menus/loading_manager.h"
#include "missions/level_manager.h"
#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/selectable.h"

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

namespace {

using namespace platform;

double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }

/// Random device input that holds each choice for a moment, as a player's hands do.
class RandomPlayer {
 public:
  RandomPlayer(World& world, DeviceInput& input, uint64_t seed) : world_(world), input_(input), random_(seed) {
    for (const AxisConfig& axis : input.Config().axes) {
      for (const auto& k : axis.positiveKeys) keys_.push_back(k);
      for (const auto& k : axis.negativeKeys) keys_.push_back(k);
    }
    for (const ButtonConfig& button : input.Config().buttons)
      for (const auto& k : button.keys) keys_.push_back(k);
  }

  /// Lifts the finger and every key (the last run may have ended with them down).
  void LetGo() {
    for (const std::string& key : held_) input_.SetKey(key, false);
    held_.clear();
    if (fingerDown_) input_.SetTouches({{1, TouchPhase::Ended, finger_}});
    fingerDown_ = false;
    input_.SetPointer(finger_, false);
    world_.Frame(1.0 / 60.0);
    input_.SetTouches({});
  }

  /// A run starts as a player starts a flight: a finger pushes the lever (the first scroll bar)
  /// from its handle to the top and holds it there through the take-off, then the random play
  /// begins.
  void StartRun() {
    hold_ = 0;
    Choose();
    for (const Scrollbar* lever : world_.FindObjectsOfType<Scrollbar>()) {
      const Transform* handle = lever->GetTransform().Find("Track/Handle");
      const auto* track = lever->GetGameObject().GetComponent<RectTransform>();
      const auto* grip = handle ? handle->GetGameObject().GetComponent<RectTransform>() : nullptr;
      if (!track) break;
      const UiRect bounds = track->ScreenBounds();
      finger_ = grip ? grip->ScreenBounds().Center() : Vec2{bounds.Center().x, bounds.min.y + 2};
      fingerStep_ = {0, std::max(1.0f, bounds.Size().y / 40.0f)};
      fingerTop_ = bounds.max.y - 1;
      fingerDown_ = true;
      hold_ = 8;
      break;
    }
  }

  /// Taps START on the task pop-up once it has faded in, as a player begins a level.
  void TapStart(double frameSeconds) {
    LetGo();
    for (int i = 0; i < 36; ++i) world_.Frame(frameSeconds);
    const GameObject* start = world_.Find("TaskPopUp/Panel/Btn_Start");
    const auto* rect = start ? start->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    input_.SetPointer(rect->ScreenBounds().Center(), true);
    world_.Frame(frameSeconds);
    input_.SetPointer(rect->ScreenBounds().Center(), false);
    world_.Frame(frameSeconds);
  }

  void Frame(double seconds) {
    hold_ -= seconds;
    if (hold_ <= 0) Choose();
    const float r = roll_ * 0.0174533f, p = pitch_ * 0.0174533f;
    input_.SetAcceleration({std::sin(r), -std::cos(r) * std::cos(p), std::sin(p)});
    if (fingerDown_) {
      finger_ += fingerStep_;
      finger_.y = std::min(finger_.y, fingerTop_);
      input_.SetTouches({{1, fingerBegan_ ? TouchPhase::Began : TouchPhase::Moved, finger_}});
      input_.SetPointer(finger_, true);
      fingerBegan_ = false;
    }
    if (Chance(1.0 / 600)) input_.PressBackKey();
  }

 private:
  void Choose() {
    hold_ = Uniform(0.2, 1.0);
    roll_ = float(Uniform(-60, 60));
    pitch_ = float(Uniform(-50, 50));
    for (const std::string& key : held_) input_.SetKey(key, false);
    held_.clear();
    if (!keys_.empty())
      for (int i = 0, n = int(random_() % 3); i < n; ++i) {
        held_.push_back(keys_[random_() % keys_.size()]);
        input_.SetKey(held_.back(), true);
      }
    if (fingerDown_) {
      input_.SetTouches({{1, TouchPhase::Ended, finger_}});
      input_.SetPointer(finger_, false);
    }
    fingerDown_ = Chance(0.5);
    fingerBegan_ = true;
    fingerTop_ = 1e9f;
    finger_ = {float(Uniform(0, 1280)), float(Uniform(0, 720))};
    fingerStep_ = {float(Uniform(-8, 8)), float(Uniform(-8, 8))};
    // Most presses land on a control (the throttle lever, a button) and mostly drag it up.
    const auto controls = world_.FindObjectsOfType<Selectable>();
    if (!controls.empty() && Chance(0.8)) {
      if (const auto* rect = controls[random_() % controls.size()]->GetGameObject().GetComponent<RectTransform>()) {
        const UiRect bounds = rect->ScreenBounds();
        finger_ = {float(Uniform(bounds.min.x, bounds.max.x + 1e-3)), float(Uniform(bounds.min.y, bounds.max.y + 1e-3))};
        fingerStep_ = {float(Uniform(-1, 1)), float(Uniform(-3, 9))};
      }
    }
  }
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

  World& world_;
  DeviceInput& input_;
  std::mt19937_64 random_;
  std::vector<std::string> keys_, held_;
  double hold_ = 0;
  float roll_ = 0, pitch_ = 0;
  bool fingerDown_ = false, fingerBegan_ = false;
  Vec2 finger_{0, 0}, fingerStep_{0, 0};
  float fingerTop_ = 1e9f;  // pixels: a drag stops here
};

}  // namespace

int main(int argc, char** argv) {
  long runs = 50;
  uint64_t seed = 1;
  std::string scene = "GameplayEurope";
  double secondsPerRun = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--runs") runs = std::atol(value.c_str());
    else if (flag == "--seed") seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (flag == "--scene") scene = value;
    else if (flag == "--seconds-per-run") secondsPerRun = std::atof(value.c_str());
    else {
      std::fprintf(stderr, "soak: unknown option %s\n", flag.c_str());
      return 2;
    }
  }
  if (runs < 1 || !(secondsPerRun > 0 && secondsPerRun < 3600)) {
    std::fprintf(stderr, "soak: --runs expects 1 or more, --seconds-per-run 0 … 3600 seconds\n");
    return 2;
  }

  app::RegisterAllTypes();
  World world(WorldOptions{SKYHOP_CONTENT_DIR, /*echoLog=*/false});
  app::EngineServicesOptions options;
  options.memorySettings = true;
  options.seed = seed;
  options.ads.manualClock = true;
  app::AddEngineServices(world, std::move(options));
  DeviceInput& input = *world.Get<DeviceInput>();
  input.SetScreenSize(1280, 720);
  RandomPlayer player(world, input, seed);
  std::mt19937_64 random(seed * 7919);

  // Lines runs write as they should: scene loads, the test network's start when the level's ad
  // adapter starts it, and the game's debug lines (the brakes, the control point and the wheels'
  // trigger, the landing checks, the level's end and its stars, the rudder).
  const auto expected = [](const std::string& line) {
    const auto starts = [&](const char* prefix) { return line.rfind(prefix, 0) == 0; };
    return starts("Scene loaded: ") || starts("test ad network: initialised for ") || line == "Break Down" ||
           line == "Break Up" || starts("Coontrol Point Hit") || starts("--- Coontrol Point Hit") ||
           line == "Wheels on Ground" || line == "Level Checking From Here" || starts("This Is LC ") ||
           line == "Level Completed" || line == "This is star 2" || line == "This is star 3" ||
           starts("Rudder Value : ");
  };
  std::map<std::string, long> unexpected;
  const bool levels = scene == "GameplayEurope";
  long nanFrames = 0, frames = 0, quits = 0, airborne = 0, stuck = 0, started = 0;
  std::map<std::string, long> arrivals;  // scenes loaded, by name
  world.Scenes().Subscribe([&](const SceneInfo& s) { ++arrivals[s.name]; });
  float fastest = 0, highest = 0;
  double resident100 = 0, residentLast = 0;
  const double frameSeconds = 1.0 / 60.0;
  for (long run = 1; run <= runs; ++run) {
    // A new run leaves the last one as the pause page's home button would: with time running.
    world.GetTime().SetTimeScale(1);
    if (levels) {
      app::LevelChoice choice;
      const int level = int(1 + random() % 3);
      choice.level = "1/" + std::to_string(level);
      choice.training = level <= 2 && random() % 4 == 0 ? 1 : -1;  // levels 1 and 2 have training layouts
      std::string start;
      if (const std::string why = app::StoreLevelChoice(world, choice, start); !why.empty()) {
        std::printf("run %ld: the level choice %s was refused: %s\n", run, choice.level.c_str(), why.c_str());
        return 1;
      }
      world.Scenes().Load(start);
    } else if (run % 10 == 0) {
      game::LoadingManager::SceneName = scene;
      world.Scenes().Load("Loading");
    } else {
      world.Scenes().Load(scene);
    }
    // Until the scene has arrived (through the loading scene it takes a few frames).
    int waited = 0;
    world.Frame(frameSeconds);
    world.Scenes().FinishCompiling();
    while (world.Scenes().Active().name != scene && waited++ < 600) {
      world.Frame(frameSeconds);
      world.Scenes().FinishCompiling();
    }
    if (world.Scenes().Active().name != scene) {
      std::printf("run %ld: still in \"%s\" after 10 s; the run never began\n", run, world.Scenes().Active().name.c_str());
      ++stuck;
    }
    world.Frame(frameSeconds);
    if (levels) {
      player.TapStart(frameSeconds);
      if (const auto* level = game::LevelManager::myScript.Get(); level && level->Is_LevelStarted) ++started;
    }
    player.StartRun();
    const long runFrames = std::lround(std::uniform_real_distribution<double>(0.5, 1.5)(random) * secondsPerRun / frameSeconds);
    for (long f = 0; f < runFrames; ++f) {
      player.Frame(frameSeconds);
      world.Frame(frameSeconds);
      world.Scenes().FinishCompiling();
      ++frames;
      if (const auto* plane = game::AeroplaneController::myScript.Get()) {
        fastest = std::max(fastest, plane->ForwardSpeed());
        highest = std::max(highest, plane->Altitude());
        airborne += plane->Altitude() > 5;
      }
      if (world.App().quitRequested) {  // a tap on the exit prompt's yes: the next run starts
        world.App().quitRequested = false;
        ++quits;
      }
      for (const auto& object : world.Objects()) {
        if (!object) continue;
        const Transform& t = object->GetTransform();
        if (!Finite(t.Position()) || !Finite(t.Rotation()) || !Finite(t.LocalScale())) {
          if (nanFrames++ < 10)
            std::printf("run %ld, frame %ld: \"%s\" has a transform that is not a number\n", run, f, t.Path().c_str());
          break;
        }
      }
    }
    for (const std::string& line : world.GetLog().Lines())
      if (!expected(line)) ++unexpected[line.substr(0, 300)];
    world.GetLog().Clear();  // read: the next run's lines start afresh
    if (run == 100 || run == 1000 || run == 10000 || run == runs) {
      residentLast = ResidentMiB();
      if (run == 100) resident100 = residentLast;
      std::printf("run %ld: resident memory %.1f MiB, %ld frames so far\n", run, residentLast, frames);
      std::fflush(stdout);
    }
  }

  int failures = 0;
  if (stuck > 0) {
    std::printf("%ld runs never reached %s\n", stuck, scene.c_str());
    ++failures;
  }
  if (nanFrames > 0) {
    std::printf("%ld frames had a transform that is not a number\n", nanFrames);
    ++failures;
  }
  for (const auto& [line, count] : unexpected) std::printf("unexpected log line (%ld×): %s\n", count, line.c_str());
  if (!unexpected.empty()) ++failures;
  const double growth = runs >= 100 ? residentLast - resident100 : 0;
  if (!kSanitized && growth > 16) {
    std::printf("resident memory grew by %.1f MiB after run 100\n", growth);
    ++failures;
  }
  std::string loaded;
  for (const auto& [name, count] : arrivals) loaded += (loaded.empty() ? "" : ", ") + name + " " + std::to_string(count);
  std::printf("soak: %ld runs of %s (%ld levels started by START), %ld frames (%ld with the aeroplane more than 5 m up; "
              "fastest %.0f m/s, highest %.0f m), %ld exit prompts answered yes; scenes loaded: %s; memory %s%.1f MiB "
              "after run 100\n",
              runs, scene.c_str(), started, frames, airborne, fastest, highest, quits, loaded.c_str(),
              growth >= 0 ? "+" : "", growth);
  std::printf("%d passed, %d failed\n", failures == 0 ? 1 : 0, failures == 0 ? 0 : 1);
  return failures == 0 ? 0 : 1;
}
