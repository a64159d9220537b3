#pragma once
// SoundsManager: the one holder of the game's shared sound sources. The first holder of the
// process is kept across scene loads; any later one destroys itself.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class SoundsManager : public Component {
 public:
  static inline Ref<SoundsManager> myScript;

  // Objects carrying the audio sources (clips, volumes and loop flags come from the scene).
  Ref<GameObject> Sound_Menu;      // menu music, looping
  Ref<GameObject> Sound_Button;    // buttons and page changes
  Ref<GameObject> Sound_Ring1;     // a checkpoint passed
  Ref<GameObject> Sound_Ring2;     // a ring passed
  Ref<GameObject> Sound_Idle;      // gameplay start
  Ref<GameObject> Sound_LC;        // level complete
  Ref<GameObject> Sound_LF;        // level failed
  Ref<GameObject> Sound_Blast;     // crash
  Ref<GameObject> Sound_TakeOff;   // menu aeroplane engine start
  Ref<GameObject> Sound_InFlight;  // menu aeroplane in flight, looping

  void Awake() override;

  /// Plays one of the holder's sounds when there is a holder (nothing otherwise).
  static void Play(Ref<GameObject> SoundsManager::*sound);
  /// Plays one of the holder's sounds over and over (music, the menu aeroplane's drone).
  static void PlayLooping(Ref<GameObject> SoundsManager::*sound);
  /// Stops one of the holder's sounds when there is a holder.
  static void Stop(Ref<GameObject> SoundsManager::*sound);
  /// The button sound, as every page plays it.
  static void PlayButtonSound() { Play(&SoundsManager::Sound_Button); }

  static void describe(TypeInfo<SoundsManager>& t);
};

}  // namespace game
