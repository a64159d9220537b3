#include "menus/play_area_tween.h"

#include "menus/alpha_script.h"

namespace game {

void PlayArea_Tween::Awake() {
  myScript = this;
  asc.assign(PlayAreaObjs.size(), nullptr);
  for (size_t i = 0; i < PlayAreaObjs.size(); ++i)
    if (PlayAreaObjs[i]) asc[i] = PlayAreaObjs[i]->GetComponent<AlphaScript>();
}

void PlayArea_Tween::FadeAll(float alpha) {
  for (const auto& fade : asc) {
    if (!fade) continue;
    fade->AlphaValue = alpha;
    fade->TimeInSec = 0.5f;
    fade->AlphFade();
  }
}

void PlayArea_Tween::PlayArea_In() { FadeAll(1); }
void PlayArea_Tween::PlayArea_Out() { FadeAll(0); }

void PlayArea_Tween::describe(TypeInfo<PlayArea_Tween>& t) {
  t.Field("PlayAreaObjs", &PlayArea_Tween::PlayAreaObjs)
      .Method("PlayArea_In", &PlayArea_Tween::PlayArea_In)
      .Method("PlayArea_Out", &PlayArea_Tween::PlayArea_Out);
}

}  // namespace game
