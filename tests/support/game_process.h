#pragma once
// One run of the game as a process, for tests that play across restarts: a fresh World (every
// class-wide value at its first value) over a settings database in a data folder the runs share,
// the local date and time set by the test, the local ad network on a manual clock that moves with
// the frames, and a finger on a 1280 × 720 screen. Ending a run either as a normal quit (the
// application's quit notice) or as a process ended without notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/engine_services.h"
#include "app/register_types.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/test_ad_network.h"
#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/os/date_time.h"
#include "platform/settings/settings.h"
#include "platform/ui/text.h"
#include "support/finger.h"
#include "support/game_world.h"

namespace testing_support {

class GameProcess {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  /// Starts a run over `dataFolder` whose clock reads `now` (the test may move it on).
  GameProcess(const std::filesystem::path& dataFolder, platform::DateTime now) : now_(now) {
    app::RegisterAllTypes();
    world_ = std::make_unique<platform::World>(platform::WorldOptions{GameContent(), /*echoLog=*/false});
    app::EngineServicesOptions options;
    options.dataDir = dataFolder;
    options.seed = 12345;
    options.ads = ManualClockAds();
    options.clock = [this] { return now_; };
    app::AddEngineServices(*world_, std::move(options));
    input_ = world_->Get<platform::DeviceInput>();
    input_->SetScreenSize(1280, 720);
    finger_ = std::make_unique<Finger>(*world_, *input_, [this](int n) { Frames(n); });
  }
  /// Starts the game as the executable does: the scene at build index 0.
  void Launch() {
    ASSERT_TRUE(world_->Scenes().LoadImmediately(world_->Scenes().BuildList().front()));
  }
  /// The player leaves the game: the quit notice, then the process ends.
  void Quit() {
    world_->NotifyApplicationQuit();
    world_.reset();
  }
  /// The process ends without any notice (the system killed it).
  void Kill() { world_.reset(); }

  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      Network().AdvanceClock(kFrame);
      world_->Frame(kFrame);
      world_->Scenes().FinishCompiling();
    }
  }
  void Seconds(double seconds) { Frames(int(seconds / kFrame + 0.5)); }
  /// Taps the widget at `path` and lets the pages move for `seconds`.
  ::testing::AssertionResult TapAndWait(const std::string& path, double seconds = 0.7) {
    ::testing::AssertionResult tapped = finger_->Tap(path);
    Seconds(seconds);
    return tapped;
  }
  bool Shown(const std::string& path) const { return finger_->Shown(path); }
  std::string LabelText(const std::string& path) const {
    const platform::GameObject* object = world_->Find(path);
    const platform::Text* text = object ? object->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : "(no label at " + path + ")";
  }

  platform::World& World() { return *world_; }
  platform::Settings& Store() { return *world_->Get<platform::Settings>(); }
  platform::TestAdNetwork& Network() {
    return static_cast<platform::TestAdNetwork&>(world_->Get<platform::AdService>()->Network());
  }
  Finger& FingerOnScreen() { return *finger_; }
  const std::string& ActiveScene() const { return world_->Scenes().Active().name; }
  /// Moves the clock of the run on (the game runs in seconds; days pass between runs).
  void SetNow(platform::DateTime now) { now_ = now; }

 private:
  platform::DateTime now_;
  std::unique_ptr<platform::World> world_;
  platform::DeviceInput* input_ = nullptr;
  std::unique_ptr<Finger> finger_;
};

/// A data folder of its own for a test, removed afterwards.
class DataFolder {
 public:
  DataFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("skyhop-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// A local time by its calendar parts (the test's own, always valid).
inline platform::DateTime At(int year, int month, int day, int hour, int minute = 0) {
  return *platform::DateTime::FromParts(year, month, day, hour, minute);
}
/// `time` moved by hours and minutes (negative: back).
inline platform::DateTime Later(platform::DateTime time, double hours) {
  return platform::DateTime::FromTicks(time.Ticks() + int64_t(hours * 3600.0 * double(platform::kTicksPerSecond)));
}

}  // namespace testing_support
