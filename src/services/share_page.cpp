#include "services/share_page.h"

#include "platform/os/os.h"
#include "services/named_seam.h"
#include "services/pop_up_tween.h"

namespace game {

void SharePage::Awake() {
  instance = this;
  GetGameObject().SetActive(false);
}

void SharePage::Open() {
  const std::optional<std::string> text = NamedSeam(GetWorld(), "addemo").String("ShareDesc");
  if (text && !text->empty() && Desc) Desc->SetText(*text);
  SlideInPopUp(GetGameObject(), PopUp, "y", 1000);
  GrowCloseButton(CloseBtn, 0.5f, 2.5f);
}

void SharePage::Close() { GetGameObject().SetActive(false); }

void SharePage::Share() {
  if (Os* os = GetWorld().Get<Os>()) {
    const AppInfo& app = os->Info();
    os->ShareText(app.productName, app.shareText + app.StorePageUrl());
  }
  Close();
}

void SharePage::describe(TypeInfo<SharePage>& t) {
  t.Field("PopUp", &SharePage::PopUp)
      .Field("CloseBtn", &SharePage::CloseBtn)
      .Field("Desc", &SharePage::Desc)
      .Method("Open", &SharePage::Open)
      .Method("Close", &SharePage::Close)
      .Method("Share", &SharePage::Share);
}

}  // namespace game
