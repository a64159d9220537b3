/*
 * Opens in two stages: Open only schedules showMenuAd by name, and showMenuAd activates the
 * object, sets the sprite and starts both the fade and the close button's growth. The delay,
 * picture and link are read from addemo's instance at the moment each is needed, so nothing of
 * them is cached here. The method names given to Invoke and to the tween's onupdate are text, and
 * must stay the same as those listed in describe.
 */
#include "services/menu_ad_page.h"

#include "platform/os/os.h"
#include "platform/tween/tween.h"
#include "services/addemo.h"
#include "services/pop_up_tween.h"

namespace game {
void MenuAdPage::Awake() {
  instance = this;
  GetGameObject().SetActive(false);
}

void MenuAdPage::Open() {
  const addemo* orchestrator = addemo::instance.Get();
  if (!orchestrator) return;  // opened only by the orchestrator, whose delay it waits
  Invoke("showMenuAd", orchestrator->menuAdDelay);
}

void MenuAdPage::showMenuAd() {
  GameObject& page = GetGameObject();
  page.SetActive(true);
  SetMenuAdTexture();  // the orchestrator's picture, whenever the page shows
  // The fade starts at the picture's own current alpha rather than at 0: an image at 0.2 goes from
  // 0.2 to 1 in the second.
  if (MenuAdImg)
    Tween::ValueTo(page, {{"from", MenuAdImg->color.a}, {"to", 1}, {"time", 1}, {"easetype", "linear"},
                          {"ignoretimescale", true}, {"onupdate", "SetMenuAdAlpha"}});
  GrowCloseButton(CloseBtn, 0.4f, 2.5f);
}

void MenuAdPage::MenuAdClick() {
  if (const addemo* orchestrator = addemo::instance.Get())
    if (Os* os = GetWorld().Get<Os>()) os->OpenUrl(orchestrator->MenuAdLinkTo);  // refuses anything but a plain web address
  // Reached even without an orchestrator or an Os, so a tap still hides the page.
  Close();
}

void MenuAdPage::SetMenuAdTexture() {
  const addemo* orchestrator = addemo::instance.Get();
  if (orchestrator && MenuAdImg) MenuAdImg->sprite = orchestrator->menuAdImg;
}

void MenuAdPage::Close() { GetGameObject().SetActive(false); }

void MenuAdPage::SetMenuAdAlpha(float alpha) {
  if (MenuAdImg) MenuAdImg->SetAlpha(alpha);
}

void MenuAdPage::describe(TypeInfo<MenuAdPage>& t) {
  t.Field("MenuAdImg", &MenuAdPage::MenuAdImg)
      .Field("CloseBtn", &MenuAdPage::CloseBtn)
      .Method("Open", &MenuAdPage::Open)
      .Method("showMenuAd", &MenuAdPage::showMenuAd)
      .Method("MenuAdClick", &MenuAdPage::MenuAdClick)
      .Method("SetMenuAdTexture", &MenuAdPage::SetMenuAdTexture)
      .Method("Close", &MenuAdPage::Close)
      .Method("SetMenuAdAlpha", &MenuAdPage::SetMenuAdAlpha);
}

}  // namespace game
