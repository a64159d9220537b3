/*
 * Drives two independent fill bars: one polls the shared AsyncOp each frame, the other shows
 * whatever mf_Percentage holds.
 */
#include "menus/loading_bar.h"

#include <cmath>

#include "platform/ui/text.h"

namespace game {

void LoadingBar::Start() {
  _multiplier = 1.1111112f;
  Img = GetGameObject().GetComponent<Image>();
  if (!Img) return;
  if (Img->sprite.empty()) Img->sprite = "white";  // a plain white picture, tinted by the colour
  Img->imageType = ImageType::Filled;
  Img->fillMethod = FillMethod::Horizontal;
}

void LoadingBar::Update() {
  if (!Img) return;
  // With no load to follow, as after the reset below, the bar stays full.
  if (!AsyncOp) {
    Img->SetFillAmount(1);
    return;
  }
  const float p = AsyncOp->Progress();
  if (p < 0.9f) {
    // Stretches 0 … 0.9 over the whole bar: 0.45 shows as half full.
    Img->SetFillAmount(p * _multiplier);
  } else {
    // Drops only this reference; LoadingManager holds its own.
    AsyncOp.reset();
    Img->SetFillAmount(1);
  }
}

void LoadingProgressBar::Update() {
  // Truncation keeps 99.9 at "99%", so "100%" waits for the full value.
  if (LoadingPer) LoadingPer->SetText(std::to_string(int(std::trunc(mf_Percentage))) + "%");
  if (LoadingBar) LoadingBar->SetFillAmount(mf_Percentage / 100.0f);
}

void LoadingProgressBar::describe(TypeInfo<LoadingProgressBar>& t) {
  t.Field("mf_Percentage", &LoadingProgressBar::mf_Percentage)
      .Field("LoadingPer", &LoadingProgressBar::LoadingPer)
      .Field("LoadingBar", &LoadingProgressBar::LoadingBar);
}

}  // namespace game
