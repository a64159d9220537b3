/*
 * Checks scene changes on a small project written to a temporary folder. Scenes are loaded at
 * once, at the end of a frame, or in the background behind an activation gate, and the tests look
 * at which objects exist before and after the swap. They also cover objects marked to survive,
 * scenes that are unknown or unreadable, and the moment when services receive a scene's settings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/world.h"
#include "probe.h"
#include "support/temp_content.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

struct SceneFiles {
  SceneFiles() {
    RegisterProbes();
    files.Write("project.json", R"({"scenes": ["Start", "Menu", "Broken"]})");
    files.Write("scenes/Start.json", R"({"settings": {"physics": {"gravity": -9.81}},
      "objects": [{"name": "Keeper", "components": [{"type": "Probe", "label": "keeper"}]},
                  {"name": "Local", "components": [{"type": "Probe", "label": "local"}]}]})");
    files.Write("scenes/Menu.json", R"({"objects": [{"name": "MenuRoot", "children": [{"name": "Title"}]}]})");
    // The text is cut off in mid-object, so the scene is in the build list but cannot be parsed.
    files.Write("scenes/Broken.json", R"({"objects": [ {"name": )");
  }
  TempContent files;
};

// The order of the bases matters: SceneFiles is built first, so the types are registered and the
// folder is filled before WorldTest receives its path.
class Scenes : public SceneFiles, public WorldTest {
 protected:
  Scenes() : WorldTest(files.Root()) {}
};

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  ASSERT_TRUE(world.Scenes().LoadImmediately("Start"));
  std::vector<std::string> loaded;
  // Subscribed after Start is loaded, so only Menu is recorded. Its number 1 is its position,
  // counted from 0, in the scenes list of project.json.
  world.Scenes().Subscribe([&](const SceneInfo& s) { loaded.push_back(s.name + "#" + std::to_string(s.buildIndex)); });

  auto op = world.Scenes().LoadAsync("Menu", /*allowActivation=*/false);
  ASSERT_TRUE(op);
  // The file compiles on a worker thread: give it real time (plenty, for a loaded machine).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Reaching the deadline only ends the loop; the progress check after it is what fails the test.
  while (op->Progress() < 0.9f && std::chrono::steady_clock::now() < deadline) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  Frames(10);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(world.Scenes().Active().name, "Start");
  EXPECT_TRUE(world.Find("Local"));

  op->SetAllowActivation(true);
  // The worker reports the whole file compiled a moment before it hands the scene over.
  while (!op->IsDone() && std::chrono::steady_clock::now() < deadline) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(world.Scenes().Active().name, "Menu");
  EXPECT_EQ(world.Scenes().Active().buildIndex, 1);
  EXPECT_EQ(world.Find("Local"), nullptr);
  EXPECT_TRUE(world.Find("MenuRoot/Title"));
  EXPECT_EQ(loaded, std::vector<std::string>{"Menu#1"});
}

TEST_F(Scenes, MarkedObjectsSurviveSceneLoads) {
  ASSERT_TRUE(world.Scenes().LoadImmediately("Start"));
  GameObject* keeper = world.Find("Keeper");
  ASSERT_TRUE(keeper);
  world.DontDestroyOnLoad(*keeper);
  const Ref<GameObject> kept = keeper;
  const Ref<Probe> probe = keeper->GetComponent<Probe>();
  world.Scenes().Load("Menu");
  EXPECT_TRUE(world.Find("Local")) << "a load now swaps at the end of the frame";
  Frames(1);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(probe);
  EXPECT_EQ(world.Find("Local"), nullptr);
  Frames(3);
  // One frame for the swap and three after it: the kept probe was updated in each, with no gap or
  // restart at the load.
  EXPECT_EQ(probe->updates, 4);
  // Loading the first scene again brings a second "Keeper"; the kept one is still the same object.
  world.Scenes().Load(0);
  Frames(1);
  EXPECT_TRUE(kept);
  // The kept probe plus the two that Start.json makes, on the new Keeper and on Local.
  EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 3u);
}

TEST_F(Scenes, UnknownOrBrokenScenesLeaveTheCurrentSceneInPlace) {
  ASSERT_TRUE(world.Scenes().LoadImmediately("Menu"));
  world.Scenes().Load("Nowhere");
  // An unknown name gives a null handle, so callers must test it before asking for progress.
  EXPECT_EQ(world.Scenes().LoadAsync("Nowhere"), nullptr);
  EXPECT_TRUE(world.GetLog().Contains("\"Nowhere\" is not in the build list"));
  world.Scenes().Load("Broken");
  Frames(1);
  EXPECT_EQ(world.Scenes().Active().name, "Menu");
  EXPECT_TRUE(world.Find("MenuRoot"));
  EXPECT_TRUE(world.GetLog().Contains("content/scenes/Broken.json: line 1"));
}

TEST_F(Scenes, ServicesHearTheSceneSettingsBeforeObjectsAreMade) {
  struct SettingsProbe : Service {
    double gravity = 0;
    // 99 cannot pass for the expected 0, so the test also fails if OnSceneStart is never called.
    size_t objectsWhenStarted = 99;
    void OnSceneStart(const SceneInfo&, const Json& settings, World& w) override {
      // Both lookups carry a default, so settings without "physics" or "gravity" read as 0.0.
      gravity = settings.value("physics", Json::object()).value("gravity", 0.0);
      objectsWhenStarted = w.ObjectCount();
    }
  };
  auto& service = world.AddService<SettingsProbe>();
  EXPECT_EQ(world.Get<SettingsProbe>(), &service);
  ASSERT_TRUE(world.Scenes().LoadImmediately("Start"));
  EXPECT_DOUBLE_EQ(service.gravity, -9.81);
  EXPECT_EQ(service.objectsWhenStarted, 0u);
}

}  // namespace
