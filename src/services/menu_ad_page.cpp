#include "services/menu_ad_page.h"

#include "platform/os/os.h"
#include "platform/tween/tween.h"
#include "services/named_seam.h"
#include "services/pop_up_tween.h"

namespace game {
namespace {
constexpr const char* kOrchestrator = "addemo";
}

void MenuAdPage::Awake() {
  instance = this;
  GetGameObject().SetActive(false);
}

void MenuAdPage::Open() {
  const std::optional<float> delay = NamedSeam(GetWorld(), kOrchestrator).Number("menuAdDelay");
  if (!delay) return;  // opened only by the orchestrator, whose delay it waits
  Invoke("showMenuAd", *delay);
}

void MenuAdPage::showMenuAd() {
  GameObject& page = GetGameObject();
  page.SetActive(true);
  SetMenuAdTexture();  // the orchestrator's picture, whenever the page shows
  if (MenuAdImg)
    Tween::ValueTo(page, {{"from", MenuAdImg->color.a}, {"to", 1}, {"time", 1}, {"easetype", "linear"},
                          {"ignoretimescale", true}, {"onupdate", "SetMenuAdAlpha"}});
  GrowCloseButton(CloseBtn, 0.4f, 2.5f);
}

void MenuAdPage::MenuAdClick() {
  const std::optional<std::string> address = NamedSeam(GetWorld(), kOrchestrator).String("MenuAdLinkTo");
  if (address)
    if (Os* os = GetWorld().Get<Os>()) os->OpenUrl(*address);  // refuses anything but a plain web address
  Close();
}

void MenuAdPage::SetMenuAdTexture() {
  const std::optional<std::string> picture = NamedSeam(GetWorld(), kOrchestrator).String("menuAdImg");
  if (picture && MenuAdImg) MenuAdImg->sprite = *picture;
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
