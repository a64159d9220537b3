#include "menus/sounds_manager.h"

#include "platform/sound/audio_source.h"

namespace game {
namespace {

AudioSource* SourceOf(Ref<GameObject> SoundsManager::*sound) {
  SoundsManager* bank = SoundsManager::myScript.Get();
  if (!bank) return nullptr;
  GameObject* object = (bank->*sound).Get();
  return object ? object->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

void SoundsManager::Awake() {
  if (!myScript) {
    myScript = this;
    GetWorld().DontDestroyOnLoad(GetGameObject());
  } else if (myScript != this) {
    GetWorld().Destroy(GetGameObject());
  }
}

void SoundsManager::Play(Ref<GameObject> SoundsManager::*sound) {
  if (AudioSource* source = SourceOf(sound)) source->Play();
}

void SoundsManager::PlayLooping(Ref<GameObject> SoundsManager::*sound) {
  if (AudioSource* source = SourceOf(sound)) {
    source->loop = true;
    source->Play();
  }
}

void SoundsManager::Stop(Ref<GameObject> SoundsManager::*sound) {
  if (AudioSource* source = SourceOf(sound)) source->Stop();
}

void SoundsManager::describe(TypeInfo<SoundsManager>& t) {
  t.Field("Sound_Menu", &SoundsManager::Sound_Menu)
      .Field("Sound_Button", &SoundsManager::Sound_Button)
      .Field("Sound_Ring1", &SoundsManager::Sound_Ring1)
      .Field("Sound_Ring2", &SoundsManager::Sound_Ring2)
      .Field("Sound_Idle", &SoundsManager::Sound_Idle)
      .Field("Sound_LC", &SoundsManager::Sound_LC)
      .Field("Sound_LF", &SoundsManager::Sound_LF)
      .Field("Sound_Blast", &SoundsManager::Sound_Blast)
      .Field("Sound_TakeOff", &SoundsManager::Sound_TakeOff)
      .Field("Sound_InFlight", &SoundsManager::Sound_InFlight);
}

}  // namespace game
