// The social strip (UI/SocialStrip) on a page: each time the page shows, the strip shows the next
// network's button, skipping the networks already used, and stores where it goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/os.h"
#include "platform/ui/canvas.h"
#include "services/social_btns_controller.h"
#include "services_fixture.h"

using namespace platform;
using namespace services_testing;
using game::SocialBtnsController;

namespace {

constexpr const char* kButtons[4] = {"FacebookBtn", "YoutubeBtn", "TwitterBtn", "InstagramBtn"};
constexpr int kAbsent = -99;  // what Stored() reads when the key was never written

class SocialStrip : public ServicesTest {
 protected:
  /// The strip on a hidden page of a canvas.
  void PlaceStrip() {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    page = &world.CreateObject("MainMenu", &canvas.GetTransform());
    page->SetActive(false);
    const auto strip = world.GetResources().Load("UI/SocialStrip");
    ASSERT_TRUE(strip);
    world.Instantiate(*strip, &page->GetTransform())->SetName("SocialStrip");
  }
  /// The buttons on screen, by name ("" for none).
  std::string OnScreen() const {
    std::string shown;
    for (const char* button : kButtons)
      if (Shown(std::string("Canvas/MainMenu/SocialStrip/") + button)) shown += (shown.empty() ? "" : "+") + std::string(button);
    return shown;
  }
  /// Shows the page, which enables the strip, and hides it again; returns what the strip showed.
  std::string ShowPage() {
    page->SetActive(true);
    Step(1);
    const std::string shown = OnScreen();
    page->SetActive(false);
    Step(1);
    return shown;
  }
  int Stored() { return Prefs().GetInt("ScocialBtnType", kAbsent); }

  GameObject* page = nullptr;
};

struct Rotation {
  const char* name;
  std::vector<std::pair<const char*, const char*>> used;  // used-keys an earlier run stored
  std::vector<std::pair<std::string, int>> showings;      // the button shown, the stored value after
};

void PrintTo(const Rotation& r, std::ostream* out) { *out << r.name; }

class SocialRotation : public SocialStrip, public ::testing::WithParamInterface<Rotation> {};

TEST_P(SocialRotation, EachShowingOffersTheNextUnusedNetwork) {
  for (const auto& [key, value] : GetParam().used) Seed(key, value);
  PlaceStrip();
  for (const auto& [button, stored] : GetParam().showings) {
    EXPECT_EQ(ShowPage(), button);
    EXPECT_EQ(Stored(), stored);
  }
}

INSTANTIATE_TEST_SUITE_P(
    UsedKeys, SocialRotation,
    ::testing::Values(
        Rotation{"FreshInstall", {},
                 {{"FacebookBtn", 1}, {"YoutubeBtn", 2}, {"TwitterBtn", 3}, {"InstagramBtn", 4}, {"FacebookBtn", 1},
                  {"YoutubeBtn", 2}}},
        Rotation{"YoutubeUsed", {{"YoutubeUsed", "true"}},
                 {{"FacebookBtn", 1}, {"TwitterBtn", 3}, {"InstagramBtn", 4}, {"FacebookBtn", 1}, {"TwitterBtn", 3}}},
        // Anything but "false" counts as used, the empty string too.
        Rotation{"OnlyInstagramLeft", {{"FacebookUsed", "true"}, {"YoutubeUsed", "yes"}, {"TwitterUsed", ""}},
                 {{"InstagramBtn", 4}, {"InstagramBtn", 4}}},
        Rotation{"FalseIsUnused", {{"FacebookUsed", "false"}, {"TwitterUsed", "false"}},
                 {{"FacebookBtn", 1}, {"YoutubeBtn", 2}}},
        Rotation{"AllUsed",
                 {{"FacebookUsed", "true"}, {"YoutubeUsed", "true"}, {"TwitterUsed", "true"}, {"InstagramUsed", "1"}},
                 {{"", kAbsent}, {"", kAbsent}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SocialStrip, AStoredPositionOutsideTheFourStartsAgainAtFacebook) {
  for (const int stored : {4, 7, -3, -2147483647 - 1}) {
    SCOPED_TRACE(stored);
    Seed("ScocialBtnType", stored);
    PlaceStrip();
    EXPECT_EQ(ShowPage(), "FacebookBtn");
    EXPECT_EQ(Stored(), 1);
    world.Destroy(At("Canvas"));
    Step(1);
  }
}

TEST_F(SocialStrip, OpenAndCloseMoveOnOnceAndTheButtonOpensItsNetwork) {
  PlaceStrip();
  page->SetActive(true);
  Step(1);
  ASSERT_EQ(OnScreen(), "FacebookBtn");
  ASSERT_TRUE(SocialBtnsController::instance);
  SocialBtnsController::instance->Close();
  EXPECT_EQ(OnScreen(), "");
  SocialBtnsController::instance->Open();  // enabling it again is the one step of this opening
  EXPECT_EQ(OnScreen(), "YoutubeBtn");
  EXPECT_EQ(Stored(), 2);
  SocialBtnsController::instance->Open();
  EXPECT_EQ(OnScreen(), "TwitterBtn");

  Tap("Canvas/MainMenu/SocialStrip/TwitterBtn");
  const auto& opened = static_cast<HeadlessLauncher&>(world.Get<Os>()->Launcher()).Opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://social.skyhop.example/twitter");
}

}  // namespace
