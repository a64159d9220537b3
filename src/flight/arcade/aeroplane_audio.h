#pragma once
// AeroplaneAudio: the aeroplane's two looping sounds. The engine's pitch and volume follow the
// engine power (and a little the forward speed), the wind's follow the speed through the air.
// The level flow silences them with SetOff when a level ends and restores them with SetOn after a
// continue. At creation it also makes every collider of the aeroplane ignore every other one.
#include <string>

#include "flight/arcade/aeroplane_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/sound/audio_source.h"

namespace game {

using namespace platform;

class AeroplaneAudio : public Component {
 public:
  /// Distances (m), Doppler levels and master volumes of the two sources.
  struct AdvancedSetttings {
    float engineMinDistance = 50;
    float engineMaxDistance = 1000;
    float engineDopplerLevel = 1;
    float engineMasterVolume = 0.5f;
    float windMinDistance = 10;
    float windMaxDistance = 100;
    float windDopplerLevel = 1;
    float windMasterVolume = 0.5f;
    static void describe(TypeInfo<AdvancedSetttings>& t);
  };

  static inline Ref<AeroplaneAudio> myScript;

  float m_EngineMinThrottlePitch = 0.4f;     // engine pitch at zero power
  float m_EngineMaxThrottlePitch = 2;        // engine pitch at full power
  float m_EngineFwdSpeedMultiplier = 0.002f; // engine pitch added per m/s of forward speed
  float m_WindBasePitch = 0.2f;              // wind pitch at rest
  float m_WindSpeedPitchFactor = 0.004f;     // wind pitch added per m/s of speed
  float m_WindMaxSpeedVolume = 100;          // speed (m/s) of full wind volume
  AdvancedSetttings m_AdvancedSetttings;
  std::string m_EngineSound = "engine_drone";  // clip names
  std::string m_WindSound = "wind";

  Ref<AudioSource> m_EngineSoundSource;
  Ref<AudioSource> m_WindSoundSource;

  void Awake() override;
  void Update() override;
  /// Enables both sources and plays the engine, then the wind.
  void SetOn();
  /// Disables both sources, which stops them.
  void SetOff();

  static void describe(TypeInfo<AeroplaneAudio>& t);

 private:
  Ref<AeroplaneController> m_Plane;
  Ref<Rigidbody> m_Rigidbody;
};

}  // namespace game
