/*
 * Open fills in the text, slides the panel in and holds back the close button; Share passes the
 * text on and then closes. The sharing itself is a free function that needs only a World, so it
 * can be used without the page.
 */
#include "services/share_page.h"

#include "platform/os/os.h"
#include "services/addemo.h"
#include "services/pop_up_tween.h"

namespace game {

void SharePage::Awake() {
  instance = this;
  GetGameObject().SetActive(false);
}

void SharePage::Open() {
  const addemo* orchestrator = addemo::instance.Get();
  // An empty ShareDesc leaves the label untouched, whatever it last held.
  if (orchestrator && !orchestrator->ShareDesc.empty() && Desc) Desc->SetText(orchestrator->ShareDesc);
  SlideInPopUp(GetGameObject(), PopUp, "y", 1000);
  GrowCloseButton(CloseBtn, 0.5f, 2.5f);
}

void SharePage::Close() { GetGameObject().SetActive(false); }

void SharePage::Share() {
  ShareGame(GetWorld());
  Close();
}

void ShareGame(World& world) {
  if (Os* os = world.Get<Os>()) os->ShareText(os->Info().productName, os->Info().ShareMessage());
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
