#pragma once
// What the services tests share: the game's world, headless, with the local ad network on a
// manual clock that moves with the frames (each frame of 1/60 s moves it 1/60 s first), a finger
// that taps buttons by their path, and the settings check every test ends with: nothing but the
// keys these pages own was written, each in its value form.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "menus/exit_pop_up.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/test_ad_network.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings.h"
#include "platform/ui/rect_transform.h"
#include "support/game_world.h"

namespace services_testing {

using namespace platform;

/// The local network with a fill rate and a load latency (seconds), on the manual clock.
inline TestAdOptions Ads(double fillRate = 1, double latencySeconds = 1.5) {
  TestAdOptions ads = testing_support::ManualClockAds();
  ads.fillRate = fillRate;
  ads.loadLatencySeconds = latencySeconds;
  return ads;
}

class ServicesTest : public testing_support::GameWorldTest {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit ServicesTest(TestAdOptions ads = Ads()) : GameWorldTest(testing_support::GameContent(), ads) {
    input->SetScreenSize(1280, 720);
  }
  void TearDown() override { ExpectOnlyOwnKeysStored(); }

  TestAdNetwork& Network() { return static_cast<TestAdNetwork&>(world.Get<AdService>()->Network()); }

  /// Runs `frames` frames; the network's clock moves with each before it runs.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      Network().AdvanceClock(kFrame);
      world.Frame(kFrame);
      world.Scenes().FinishCompiling();
    }
  }
  void StepSeconds(double seconds) { Step(int(seconds / kFrame + 0.5)); }

  /// The object at a path of names from a root ("Canvas/Sample/Rewards"), shown or hidden.
  GameObject* Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (const auto& o : world.Objects()) {
      if (!o || o->IsDestroyed() || o->GetTransform().Parent() || o->Name() != root) continue;
      if (slash == std::string::npos) return o.get();
      if (Transform* t = o->GetTransform().Find(path.substr(slash + 1))) return &t->GetGameObject();
    }
    return nullptr;
  }
  /// The object at `path`; a test failure (and a stand-in object) when there is none.
  GameObject& At(const std::string& path) {
    if (GameObject* o = Find(path)) return *o;
    ADD_FAILURE() << "nothing at " << path;
    return world.CreateObject("missing " + path);
  }
  /// The object at `path` is there and shown.
  bool Shown(const std::string& path) const {
    const GameObject* o = world.Find(path);
    return o && o->ActiveInHierarchy();
  }
  /// A finger taps the middle of the widget at `path`: down for one frame, up the next (the tap
  /// lands on whatever is on top there, as on a phone).
  void Tap(const std::string& path) {
    const GameObject* o = world.Find(path);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << path << " is not on screen";
    const RectTransform* rect = o->GetComponent<RectTransform>();
    ASSERT_TRUE(rect) << path << " has no RectTransform";
    const Vec2 at = rect->ScreenBounds().Center();
    input->PressTouch(1, at);
    Step(1);
    input->ReleaseTouch(1, at);
    Step(1);
  }
  void PressBackKey() {
    input->PressBackKey();
    Step(1);
  }

  Settings& Prefs() { return *world.Get<Settings>(); }
  /// Stores a value as an earlier run would have (the check at the end allows it).
  void Seed(const std::string& key, const std::string& value) {
    Prefs().SetString(key, value);
    seeded_[key] = value;
  }
  void Seed(const std::string& key, int value) {
    Prefs().SetInt(key, value);
    seeded_[key] = value;
  }

  /// Keys these pages store and their forms: the coin balance and the social strip's next
  /// position (0 … 4), both integers.
  void ExpectOnlyOwnKeysStored() {
    const auto& store = static_cast<const MemorySettingsStore&>(Prefs().Store());
    for (const auto& [key, value] : store.Values()) {
      const auto seed = seeded_.find(key);
      if (seed != seeded_.end() && seed->second == value) continue;
      if (key == "currency") {
        EXPECT_TRUE(std::holds_alternative<int>(value)) << "\"currency\" is stored as a string";
      } else if (key == "ScocialBtnType") {
        ASSERT_TRUE(std::holds_alternative<int>(value)) << "\"ScocialBtnType\" is stored as a string";
        EXPECT_GE(std::get<int>(value), 0);
        EXPECT_LE(std::get<int>(value), 4);
      } else {
        ADD_FAILURE() << "a key no page here owns was stored: \"" << key << "\"";
      }
    }
  }

 private:
  std::map<std::string, MemorySettingsStore::Value> seeded_;
};

}  // namespace services_testing
