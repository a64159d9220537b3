#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "menus/loading_bar.h"
#include "menus/loading_manager.h"
#include "support/game_world.h"
#include "support/temp_content.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

class Loading : public GameWorldTest {
 protected:
  void Visit() { ASSERT_TRUE(world.Scenes().LoadImmediately("Loading")); }
  std::string Active() { return world.Scenes().Active().name; }
  float BarFill() { return world.FindObjectOfType<LoadingBar>()->Img->FillAmount(); }
};

TEST_F(Loading, ReachesTheTargetThroughAHeldBackgroundLoad) {
  LoadingManager::SceneName = "GameplayEurope";
  Visit();
  Frames(1);  // first frame: the load is asked for on a later frame
  EXPECT_FALSE(LoadingManager::myScript->AsyncOp);
  EXPECT_FLOAT_EQ(BarFill(), 1.0f) << "full until the load is registered";
  Frames(1);  // the delayed call starts the load, held; its file compiles off the main thread
  const auto op = LoadingManager::myScript->AsyncOp;
  ASSERT_TRUE(op);
  EXPECT_EQ(LoadingBar::AsyncOp, op);
  EXPECT_FALSE(op->AllowActivation());
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_EQ(Active(), "Loading");
  Frames(1);  // progress ≥ 0.89: the switch is allowed and happens at the end of the frame
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(Active(), "GameplayEurope");
  EXPECT_EQ(LoadingManager::SceneName, "GameplayEurope") << "kept for the next visit";
}

TEST_F(Loading, AnEmptyTargetLoadsTheMenuAndTheLastTargetIsLoadedAgain) {
  Visit();
  Frames(3);
  EXPECT_EQ(Active(), "Menu");
  LoadingManager::SceneName = "PushController";
  Visit();
  Frames(3);
  EXPECT_EQ(Active(), "PushController");
  Visit();  // SceneName was not reset
  Frames(3);
  EXPECT_EQ(Active(), "PushController");
}

TEST_F(Loading, TheBarShowsProgressOverNinetyPercentAndIsFullFromThere) {
  Visit();
  Frames(1);
  LoadingBar& bar = *world.FindObjectOfType<LoadingBar>();
  auto op = std::make_shared<AsyncLoad>();
  LoadingBar::AsyncOp = op;
  const std::pair<float, float> table[] = {{0.0f, 0.0f}, {0.5f, 0.45f}, {0.9f, 0.81f}, {0.999f, 0.8991f}};
  for (const auto& [compiled, fill] : table) {
    op->ReportCompileProgress(compiled);  // progress = compiled × 0.9
    bar.Update();
    EXPECT_NEAR(bar.Img->FillAmount(), fill * 1.1111112f, 1e-4f) << "compiled " << compiled;
  }
  op->ReportCompileProgress(1.0f);  // progress 0.9: full, and the bar lets go of the load
  bar.Update();
  EXPECT_FLOAT_EQ(bar.Img->FillAmount(), 1.0f);
  EXPECT_FALSE(LoadingBar::AsyncOp);
  EXPECT_EQ(bar.Img->imageType, ImageType::Filled);
  EXPECT_EQ(bar.Img->fillMethod, FillMethod::Horizontal);
}

/// The game's content, copied so that a test may break a file of it.
class CopiedContent {
 public:
  CopiedContent() {
    std::filesystem::copy(GameContent(), copy_.Root(), std::filesystem::copy_options::recursive);
  }
  CopiedContent& Write(const std::string& file, const std::string& text) {
    copy_.Write(file, text);
    return *this;
  }
  CopiedContent& Remove(const std::string& file) {
    std::filesystem::remove(copy_.Root() / file);
    return *this;
  }
  const std::filesystem::path& Root() const { return copy_.Root(); }

 private:
  TempContent copy_;
};

class BrokenLoading : public CopiedContent, public GameWorldTest {
 protected:
  explicit BrokenLoading(std::function<void(CopiedContent&)> breakIt) : GameWorldTest(Broken(*this, breakIt)) {}
  static std::filesystem::path Broken(CopiedContent& content, const std::function<void(CopiedContent&)>& breakIt) {
    breakIt(content);
    return content.Root();
  }
  std::string Active() { return world.Scenes().Active().name; }
  std::string Message() {
    auto* manager = world.FindObjectOfType<LoadingManager>();
    return manager && manager->Message ? manager->Message->text : "(no loading scene)";
  }
  bool BarShown() {
    auto* manager = world.FindObjectOfType<LoadingManager>();
    return manager && manager->Bar && manager->Bar->ActiveSelf();
  }
  /// Visits the loading scene for `target` and checks the message it shows instead of a stuck bar.
  void VisitFailing(const std::string& target, const std::string& message) {
    LoadingManager::SceneName = target;
    ASSERT_TRUE(world.Scenes().LoadImmediately("Loading"));
    Seconds(0.5);
    EXPECT_EQ(Active(), "Loading");
    EXPECT_EQ(Message(), message);
    EXPECT_FALSE(BarShown()) << "the bar gives way to the message";
  }
};

struct GameplayBroken : BrokenLoading {
  GameplayBroken() : BrokenLoading([](CopiedContent& c) { c.Write("scenes/GameplayEurope.json", "{\"objects\": [,]}"); }) {}
};

TEST_F(GameplayBroken, ASceneThatCannotBeReadOrIsNotInTheBuildListLeadsBackToTheMenuWithAMessage) {
  for (const std::string target : {"GameplayEurope", "Nowhere"}) {
    VisitFailing(target, "Sorry, this could not be loaded. Back to the menu…");
    Seconds(3);
    EXPECT_EQ(Active(), "Menu") << target;
    EXPECT_TRUE(world.GetLog().Contains("Loading: \"" + target + "\" could not be loaded; going to the menu"));
  }
  EXPECT_TRUE(world.GetLog().Contains("content/scenes/GameplayEurope.json: line 1, column 14: syntax error"));
  EXPECT_TRUE(world.GetLog().Contains("\"Nowhere\" is not in the build list"));
}

struct MenuBroken : BrokenLoading {
  MenuBroken() : BrokenLoading([](CopiedContent& c) { c.Write("scenes/Menu.json", "{\"objects\": 7"); }) {}
};
struct MenuMissing : BrokenLoading {
  MenuMissing() : BrokenLoading([](CopiedContent& c) { c.Remove("scenes/Menu.json"); }) {}
};

TEST_F(MenuBroken, ABrokenMenuLeadsBackToTheFirstSceneWithAMessage) {
  VisitFailing("Menu", "Sorry, the menu could not be loaded. Back to the start…");
  Seconds(3);
  EXPECT_EQ(Active(), "Launcher");
  EXPECT_EQ(world.Scenes().Active().buildIndex, 0);
}

TEST_F(MenuMissing, AMissingMenuLeadsBackToTheFirstSceneAndALevelThatFailsToo) {
  // A broken level goes to the menu, which is missing too: the player ends on the first scene.
  LoadingManager::SceneName = "Nowhere";
  ASSERT_TRUE(world.Scenes().LoadImmediately("Loading"));
  Seconds(3.5);
  EXPECT_EQ(Message(), "Sorry, the menu could not be loaded. Back to the start…");
  Seconds(3);
  EXPECT_EQ(Active(), "Launcher");
  EXPECT_TRUE(world.GetLog().Contains("resources: no scene file content/scenes/Menu.json"));
  // The first scene loads the menu directly; when it cannot, the first scene stays (no loop).
  Seconds(3);
  EXPECT_EQ(Active(), "Launcher");
  EXPECT_TRUE(world.GetLog().Contains("Scene \"Menu\" could not be read; the current scene stays"));
}

}  // namespace
