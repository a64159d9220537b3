#include "menus/sound_switches.h"

#include "menus/sounds_manager.h"
#include "platform/sound/audio_service.h"
#include "platform/ui/button.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"

namespace game {

void Sound_RS::Awake() {
  myScript = this;
  if (Prefs_String.empty()) {
    Log("Sound_RS on \"" + GetGameObject().Name() + "\": Prefs_String is empty; set the settings key it stores under");
    return;
  }
  Prefs(GetWorld()).SetStringIfAbsent(Prefs_String, "true");
}

void Sound_RS::Start() {
  if (Prefs_String.empty()) return;
  SoundS = Prefs(GetWorld()).String(Prefs_String);
  Show(SoundS != "false");
}

void Sound_RS::Show(bool on) {
  if (SoundBtn) SoundBtn->sprite = on ? Sound_On_Texture : Sound_Off_Texture;
  if (AudioService* audio = GetWorld().Get<AudioService>()) audio->SetListenerVolume(on ? 1.0f : 0.0f);
  if (Text_Sound) Text_Sound->SetText(on ? Text_Sound_On : Text_Sound_Off);
}

void Sound_RS::CheckSound() {
  if (SoundS != "true" && SoundS != "false") return;
  const bool on = SoundS == "false";
  Prefs prefs(GetWorld());
  prefs.SetString(Prefs_String, on ? "true" : "false");
  SoundS = prefs.String(Prefs_String);
  Show(on);
  Log(on ? "On" : "Off");
}

void Sound_RS::describe(TypeInfo<Sound_RS>& t) {
  t.Field("SoundBtn", &Sound_RS::SoundBtn)
      .Field("Sound_Off_Texture", &Sound_RS::Sound_Off_Texture)
      .Field("Sound_On_Texture", &Sound_RS::Sound_On_Texture)
      .Field("Prefs_String", &Sound_RS::Prefs_String)
      .Field("Text_Sound", &Sound_RS::Text_Sound)
      .Field("Text_Sound_On", &Sound_RS::Text_Sound_On)
      .Field("Text_Sound_Off", &Sound_RS::Text_Sound_Off)
      .Method("CheckSound", &Sound_RS::CheckSound);
}

void SwichSound::OnEnable() {
  if (Prefs(GetWorld()).Int(MyGamePrefs::AudioPaused) != 1) return;
  if (sprites[0]) sprites[0]->SetActive(false);
  if (sprites[1]) sprites[1]->SetActive(true);
  if (AudioService* audio = GetWorld().Get<AudioService>()) audio->SetPaused(true);
}

void SwichSound::Switch() {
  for (const Ref<GameObject>& icon : sprites)
    if (icon) icon->SetActive(!icon->ActiveSelf());
  AudioService* audio = GetWorld().Get<AudioService>();
  if (!audio) return;
  audio->SetPaused(!audio->Paused());
  Prefs(GetWorld()).SetInt(MyGamePrefs::AudioPaused, audio->Paused() ? 1 : 0);
}

void SwichSound::describe(TypeInfo<SwichSound>& t) {
  t.Field("sprites", &SwichSound::sprites).Method("Switch", &SwichSound::Switch);
}

void SoundFx::Start() {
  if (Button* button = GetGameObject().GetComponent<Button>()) button->AddClickBinding(GetGameObject(), "SoundFx", "PlayClick");
  else Log("SoundFx on \"" + GetGameObject().Name() + "\" needs a Button on its object");
}

void SoundFx::PlayClick() { SoundsManager::PlayButtonSound(); }

void SoundFx::describe(TypeInfo<SoundFx>& t) { t.Method("PlayClick", &SoundFx::PlayClick); }

}  // namespace game
