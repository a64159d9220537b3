/*
 * Switches a level between running and paused by changing the page, the time scale, the listener
 * volume and the shared back action together. Pause_In and Pause_Out each install the other as the
 * back action, so the back key toggles between them. The freeze alone is a delayed call, which can
 * still be pending when the player resumes.
 */
#include "missions/pause_manager.h"

#include "menus/exit_pop_up.h"
#include "menus/sounds_manager.h"
#include "missions/game_manager.h"
#include "platform/settings/settings.h"
#include "platform/sound/audio_service.h"
#include "progress/my_game_prefs.h"

namespace game {
namespace {

void SetListenerVolume(World& world, float volume) {
  if (AudioService* audio = world.Get<AudioService>()) audio->SetListenerVolume(volume);
}

}  // namespace

// Time scale, volume and back action live outside this component and would otherwise keep their
// paused values after it is gone.
void PauseManager::OnDestroy() {
  World& world = GetWorld();
  world.GetTime().SetTimeScale(1);
  SetListenerVolume(world, 1);
  ExitPopUp::on_back = nullptr;
}

void PauseManager::Pause_In() {
  SoundsManager::PlayButtonSound();
  // The delayed call is known by this string; Pause_Out and Call_Home cancel it by the same one.
  Invoke("makeTimeScale", kFreezeDelay);
  if (PausePage) PausePage->SetActive(true);
  SetListenerVolume(GetWorld(), 0);
  ExitPopUp::on_back = Conf::OnFinish::Of(*this, &PauseManager::Pause_Out);
}

void PauseManager::Pause_Out() {
  SoundsManager::PlayButtonSound();
  // Without this, a resume 0.4 s after the pause would be followed 0.6 s later by a frozen world
  // with no page showing.
  CancelInvoke("makeTimeScale");
  GetWorld().GetTime().SetTimeScale(1);
  if (PausePage) PausePage->SetActive(false);
  SetListenerVolume(GetWorld(), 1);
  ExitPopUp::on_back = Conf::OnFinish::Of(*this, &PauseManager::Pause_In);
}

void PauseManager::makeTimeScale() { GetWorld().GetTime().SetTimeScale(0); }

void PauseManager::Call_Home() {
  World& world = GetWorld();
  CancelInvoke("makeTimeScale");
  world.GetTime().SetTimeScale(1);
  const Settings* settings = world.Get<Settings>();
  // The sound counts as off without a Settings service or a stored value; any stored text other
  // than "false" counts as on.
  const bool soundOff = !settings || settings->GetString(MyGamePrefs::Sounds, "false") == "false";
  SetListenerVolume(world, soundOff ? 0 : 1);
  GameManager::LeaveTo(world, "Menu");
}

void PauseManager::Call_Retry() {
  SoundsManager::PlayButtonSound();
  GetWorld().GetTime().SetTimeScale(1);
  GameManager::LeaveTo(GetWorld(), "GameplayEurope");
}

void PauseManager::describe(TypeInfo<PauseManager>& t) {
  t.Field("PausePage", &PauseManager::PausePage)
      .Method("Pause_In", &PauseManager::Pause_In)
      .Method("Pause_Out", &PauseManager::Pause_Out)
      .Method("makeTimeScale", &PauseManager::makeTimeScale)
      .Method("Call_Home", &PauseManager::Call_Home)
      .Method("Call_Retry", &PauseManager::Call_Retry);
}

}  // namespace game
