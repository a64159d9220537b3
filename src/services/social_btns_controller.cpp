/*
 * Rotates through four network buttons, keeping the next position and a used mark for each network
 * in Settings rather than in the component. Opening leads to ShowNextButton, through OnEnable or
 * directly, which steps the stored position until it meets an unused network. The button array,
 * kUsedKeys and Links share one order and must change together.
 */
#include "services/social_btns_controller.h"

#include "platform/os/os.h"
#include "platform/settings/settings.h"

namespace game {
namespace {

constexpr const char* kNextButtonKey = "ScocialBtnType";
constexpr const char* kUsedKeys[4] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

/// The position after `position`, wrapped to 0 from 4 on. A stored position below 0 would count
/// up to 0 one pass at a time; going there at once ends the same without that many passes.
int NextPosition(int position) { return position < 0 || position >= 3 ? 0 : position + 1; }

}  // namespace

void SocialBtnsController::OnEnable() { ShowNextButton(); }

void SocialBtnsController::Open() {
  GameObject& strip = GetGameObject();
  // Activating a hidden strip already runs OnEnable, and a second ShowNextButton would move the
  // rotation on twice and pass over a network. The direct call below serves a strip that was
  // active already, or one that is still not enabled after activation, as under an inactive
  // parent.
  if (!strip.ActiveSelf()) {
    strip.SetActive(true);  // being enabled shows the next button
    if (IsActiveAndEnabled()) return;
  }
  ShowNextButton();
}

void SocialBtnsController::Close() { GetGameObject().SetActive(false); }

void SocialBtnsController::OpenLink(int position) {
  if (position < 0 || position >= int(Links.size())) return;
  if (Os* os = GetWorld().Get<Os>()) os->OpenUrl(Links[size_t(position)]);
}

void SocialBtnsController::HideButtons() {
  for (const Ref<GameObject>& button : {FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn})
    if (button) button->SetActive(false);
}

void SocialBtnsController::ShowNextButton() {
  Settings* settings = GetWorld().Get<Settings>();
  if (!settings) return;
  const Ref<GameObject> buttons[4] = {FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn};
  BtnType = settings->GetInt(kNextButtonKey);
  HideButtons();
  for (;;) {
    HideButtons();
    IsFoundPossibility = false;
    bool anyUnused = false;
    // A key that was never stored reads as "false", so its network counts as unused.
    for (const char* key : kUsedKeys) anyUnused = anyUnused || settings->GetString(key, "false") == "false";
    // The loop's only way out when all four are used; without it no position would ever match.
    if (!anyUnused) return;
    BtnType = settings->GetInt(kNextButtonKey);
    // After Instagram the stored position is 4: this pass stores 0 and the next one examines
    // Facebook. If that is used, 1 is stored and YouTube follows.
    if (BtnType < 0 || BtnType > 3) {
      settings->SetInt(kNextButtonKey, NextPosition(BtnType));
      continue;
    }
    if (settings->GetString(kUsedKeys[BtnType], "false") == "false") {
      if (const Ref<GameObject>& button = buttons[BtnType]) button->SetActive(true);
      IsFoundPossibility = true;
      settings->SetInt(kNextButtonKey, BtnType + 1);  // 4 after the last: the next opening wraps
      return;
    }
    settings->SetInt(kNextButtonKey, NextPosition(BtnType));
  }
}

void SocialBtnsController::describe(TypeInfo<SocialBtnsController>& t) {
  t.Field("FacebookBtn", &SocialBtnsController::FacebookBtn)
      .Field("YoutubeBtn", &SocialBtnsController::YoutubeBtn)
      .Field("TwitterBtn", &SocialBtnsController::TwitterBtn)
      .Field("InstagramBtn", &SocialBtnsController::InstagramBtn)
      .Field("Links", &SocialBtnsController::Links)
      .Method("Open", &SocialBtnsController::Open)
      .Method("Close", &SocialBtnsController::Close)
      .Method("OpenLink", &SocialBtnsController::OpenLink);
}

}  // namespace game
