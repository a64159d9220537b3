// The rewarded video's dialogs and the reward pages drawn in a real window (under a private Xvfb
// when there is no display; skipped when neither is there). Each is brought on screen headless,
// as a player would — taps, the back key, the ad network's clock — and then drawn, and the
// picture is looked at where its buttons and panel are. With SKYHOP_SCREENSHOT_DIR set, the
// pictures are kept there to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#define STB_IMAGE_IMPLEMENTATION  // the PNG reader of the pictures, in this program only
#include <stb/stb_image.h>
#undef STB_IMAGE_IMPLEMENTATION

#include "frontend/run_windowed.h"
#include "frontend/windowed_support.h"
#include "services/coins_added_pop_up.h"
#include "services/share_page.h"
#include "services/welcome_gift_page.h"
#include "services_fixture.h"
#include "support/temp_content.h"

using namespace platform;
using namespace services_testing;
using namespace testing_support;

// The system's GL driver, desktop bus and sound library keep a few allocations until the process
// ends; the leak checker of sanitizer builds is told to ignore those (and only those) libraries.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libX11.so\n"
         "leak:libopenal.so\nleak:libasound.so\n";
}

namespace {

const Rgb kOrange{240, 138, 36}, kTeal{42, 167, 155};

class Pictures : public ServicesTest {
 protected:
  Pictures() : ServicesTest(Ads(1, 8)) {}  // loads take 8 s: there is time to see the wait fail
  void SetUp() override {
    if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
    ASSERT_TRUE(world.Scenes().LoadImmediately("RewardVideoSample"));
    Step(1);
  }
  /// Draws the world as it stands for two frames and loads the picture.
  std::unique_ptr<Picture> Draw(const std::string& name) {
    const std::filesystem::path shot = files.Root() / (name + ".png");
    frontend::WindowOptions options;
    options.frames = 2;
    options.screenshot = shot;
    options.controlsHint = false;
    options.fixedFrameSeconds = kFrame;
    EXPECT_EQ(frontend::RunWindowed(world, options), 0);
    if (const char* keep = std::getenv("SKYHOP_SCREENSHOT_DIR"); keep && *keep) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    auto picture = std::make_unique<Picture>(shot);
    EXPECT_TRUE(picture->Loaded()) << name;
    return picture;
  }
  /// Canvas units from the middle (y up) to the picture's pixels from the top left.
  static Rgb At(const Picture& p, int x, int y) { return p.At(640 + x, 360 - y); }
  /// A 640 × 340 panel in the middle: dark and a little blue, over the darkened page.
  static void ExpectDialogPanel(const Picture& p) {
    const Rgb inside = At(p, -290, 150);
    EXPECT_LT(inside.r + inside.g + inside.b, 150) << "the panel is dark";
    EXPECT_GE(inside.b, inside.r);
    const Rgb beside = At(p, -500, 300);  // the sample page's blue background, shaded
    EXPECT_TRUE(Near(beside, {10, 22, 41}, 14)) << beside.r << " " << beside.g << " " << beside.b;
  }

  TempContent files;
};

TEST_F(Pictures, TheVideoDialogsInTheGamesLook) {
  Tap("Canvas/Sample/AskBtn");
  auto question = Draw("question");
  ExpectDialogPanel(*question);
  EXPECT_TRUE(Near(At(*question, -220, -100), kOrange, 40)) << "YES";
  EXPECT_TRUE(Near(At(*question, 60, -100), kTeal, 40)) << "NO";
  Tap("Confirmation/Dialog/PopUp/YesBtn");

  StepSeconds(0.5);
  auto loading = Draw("loading");
  ExpectDialogPanel(*loading);
  EXPECT_TRUE(Near(At(*loading, -100, -100), kTeal, 40)) << "CANCEL";
  int spinner = 0;  // three quarters of a ring 34 units across its middle, turning
  for (const auto& [x, y] : {std::pair{-34, 92}, {34, 92}, {0, 58}, {0, 126}}) spinner += Dominant(At(*loading, x, y), 'r');
  EXPECT_GE(spinner, 2) << "the orange spinner";

  StepSeconds(4.8);  // 5 s without a video: the wait fails
  auto failed = Draw("failed");
  ExpectDialogPanel(*failed);
  EXPECT_TRUE(Near(At(*failed, -80, -100), kOrange, 40)) << "OK";
  Tap("Confirmation/VideoFailed/PopUp/OkBtn");

  StepSeconds(3);  // the video has loaded by now
  Tap("Canvas/Sample/WatchBtn");
  StepSeconds(2.5);
  auto video = Draw("video");  // the local network's advert page stands for the video
  EXPECT_FALSE(Near(At(*video, -500, 300), {20, 48, 92}, 10)) << "the video covers the game";

  ASSERT_TRUE(Network().CloseOverlay());
  Step(3);
  auto closed = Draw("closed-early");
  ExpectDialogPanel(*closed);
  EXPECT_TRUE(Near(At(*closed, -80, -100), kOrange, 40)) << "OK";
}

TEST_F(Pictures, TheRewardPagesInTheGamesLook) {
  for (const char* path : {"UI/WelcomeGift", "UI/CoinsAdded", "UI/SharePage"}) {
    GameObject* page = world.Instantiate(*world.GetResources().Load(path));
    ASSERT_TRUE(page) << path;
  }
  Step(1);
  game::WelcomeGiftPage::instance->Open();
  StepSeconds(0.6);
  auto gift = Draw("welcome-gift");
  EXPECT_TRUE(Near(At(*gift, -100, -138), kOrange, 40)) << "CLAIM";
  EXPECT_TRUE(Dominant(At(*gift, -84, 70), 'r')) << "the gold coin";
  Tap("WelcomeGiftPage(Clone)/PopUp/ClaimBtn");

  game::CoinsAddedPopUp::instance->Open(1000, game::RewardDescType::WatchVideo);
  StepSeconds(3.2);
  auto coins = Draw("coins-added");
  EXPECT_TRUE(Near(At(*coins, -80, -112), kOrange, 40)) << "OK";
  Tap("CoinsAddedPopUp(Clone)/PopUp/CloseBtn");

  game::SharePage::instance->Open();
  StepSeconds(3.2);
  auto share = Draw("share");
  EXPECT_TRUE(Near(At(*share, -100, -108), kOrange, 40)) << "SHARE";
  EXPECT_TRUE(Near(At(*share, 300, 160 - 20), kTeal, 40)) << "the round close button";
}

}  // namespace
