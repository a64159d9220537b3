/*
 * Drives two looping sounds, engine and wind, from the aeroplane's power and speed. Awake creates
 * both sources on the aeroplane's own object, sets their first pitch and volume through Update and
 * only then starts them. Update refreshes those values from the controller and the rigid body,
 * while SetOn and SetOff switch the sources without touching the values.
 */
#include "flight/arcade/aeroplane_audio.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace game {

namespace {

// The new source belongs to the object; the caller gets a reference to keep. It is set not to play
// on its own, because Awake starts it once its pitch and volume are right.
AudioSource& AddLoopingSource(GameObject& object, const std::string& clip, float minDistance, float maxDistance,
                              float dopplerLevel) {
  auto& source = object.AddComponent<AudioSource>();
  source.playOnAwake = false;
  source.SetClip(clip);
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  source.dopplerLevel = dopplerLevel;
  source.spatial = true;
  source.loop = true;
  return source;
}

}  // namespace

void AeroplaneAudio::Awake() {
  myScript = this;
  GameObject& self = GetGameObject();
  m_Plane = self.GetComponent<AeroplaneController>();
  m_Rigidbody = self.GetComponent<Rigidbody>();
  // Distances and Doppler levels are copied into the sources here, so later changes to them have
  // no effect, whereas the two master volumes are read again in each Update.
  const AdvancedSetttings& s = m_AdvancedSetttings;
  m_EngineSoundSource =
      AddLoopingSource(self, m_EngineSound, s.engineMinDistance, s.engineMaxDistance, s.engineDopplerLevel);
  m_WindSoundSource = AddLoopingSource(self, m_WindSound, s.windMinDistance, s.windMaxDistance, s.windDopplerLevel);
  // Run before Play so that the sounds do not start with the sources' default pitch and volume.
  Update();
  m_EngineSoundSource->Play();
  m_WindSoundSource->Play();

  // The aeroplane's own parts never collide with one another.
  if (PhysicsWorld* physics = GetWorld().Get<PhysicsWorld>()) {
    const std::vector<Collider*> colliders = self.GetComponentsInChildren<Collider>();
    // Starting j at i + 1 visits each pair once and skips a collider with itself: 4 colliders give
    // 6 calls. Colliders added later are not covered.
    for (size_t i = 0; i < colliders.size(); ++i)
      for (size_t j = i + 1; j < colliders.size(); ++j) physics->IgnoreCollision(*colliders[i], *colliders[j]);
  }
}

void AeroplaneAudio::Update() {
  if (!m_Plane || !m_Rigidbody || !m_EngineSoundSource || !m_WindSoundSource) return;
  const AeroplaneController& plane = *m_Plane;
  const float maxPower = plane.MaxEnginePower();
  // A plane with no maximum power counts as zero power, which avoids a division by zero.
  const float power = maxPower != 0 ? plane.EnginePower() / maxPower : 0.0f;
  // Half power gives the midpoint of the two throttle pitches; forward speed then adds to that
  // without a limit.
  m_EngineSoundSource->pitch = Lerp(m_EngineMinThrottlePitch, m_EngineMaxThrottlePitch, power) +
                               plane.ForwardSpeed() * m_EngineFwdSpeedMultiplier;
  // Full volume from `engineMasterVolume` of full power upward.
  const float fullFrom = maxPower * m_AdvancedSetttings.engineMasterVolume;
  // With a maximum power of 40 and engineMasterVolume 0.5, full volume starts at 20: power 10
  // gives 0.5, and 20 to 40 give 1. A larger engineMasterVolume thus makes the engine quieter at
  // part power. A threshold of zero means silence.
  m_EngineSoundSource->volume = fullFrom != 0 ? Clamp01(plane.EnginePower() / fullFrom) : 0.0f;

  const float speed = glm::length(m_Rigidbody->Velocity());
  m_WindSoundSource->pitch = m_WindBasePitch + speed * m_WindSpeedPitchFactor;
  // Wind follows the total speed, not the forward part used for the engine; at half of
  // m_WindMaxSpeedVolume the volume is half of windMasterVolume.
  m_WindSoundSource->volume = InverseLerp(0, m_WindMaxSpeedVolume, speed) * m_AdvancedSetttings.windMasterVolume;
}

// Needs both sources, and enables them before calling Play. Update goes on setting pitch and
// volume while they are off, so the sounds return at the current values.
void AeroplaneAudio::SetOn() {
  if (!m_EngineSoundSource || !m_WindSoundSource) return;
  m_EngineSoundSource->SetEnabled(true);
  m_WindSoundSource->SetEnabled(true);
  m_EngineSoundSource->Play();
  m_WindSoundSource->Play();
}

void AeroplaneAudio::SetOff() {
  if (m_EngineSoundSource) m_EngineSoundSource->SetEnabled(false);
  if (m_WindSoundSource) m_WindSoundSource->SetEnabled(false);
}

void AeroplaneAudio::AdvancedSetttings::describe(TypeInfo<AdvancedSetttings>& t) {
  t.Field("engineMinDistance", &AdvancedSetttings::engineMinDistance)
      .Field("engineMaxDistance", &AdvancedSetttings::engineMaxDistance)
      .Field("engineDopplerLevel", &AdvancedSetttings::engineDopplerLevel)
      .Field("engineMasterVolume", &AdvancedSetttings::engineMasterVolume)
      .Field("windMinDistance", &AdvancedSetttings::windMinDistance)
      .Field("windMaxDistance", &AdvancedSetttings::windMaxDistance)
      .Field("windDopplerLevel", &AdvancedSetttings::windDopplerLevel)
      .Field("windMasterVolume", &AdvancedSetttings::windMasterVolume);
}

void AeroplaneAudio::describe(TypeInfo<AeroplaneAudio>& t) {
  t.Field("m_EngineMinThrottlePitch", &AeroplaneAudio::m_EngineMinThrottlePitch)
      .Field("m_EngineMaxThrottlePitch", &AeroplaneAudio::m_EngineMaxThrottlePitch)
      .Field("m_EngineFwdSpeedMultiplier", &AeroplaneAudio::m_EngineFwdSpeedMultiplier)
      .Field("m_WindBasePitch", &AeroplaneAudio::m_WindBasePitch)
      .Field("m_WindSpeedPitchFactor", &AeroplaneAudio::m_WindSpeedPitchFactor)
      .Field("m_WindMaxSpeedVolume", &AeroplaneAudio::m_WindMaxSpeedVolume)
      .Field("m_AdvancedSetttings", &AeroplaneAudio::m_AdvancedSetttings)
      .Field("m_EngineSound", &AeroplaneAudio::m_EngineSound)
      .Field("m_WindSound", &AeroplaneAudio::m_WindSound)
      .Method("SetOn", &AeroplaneAudio::SetOn)
      .Method("SetOff", &AeroplaneAudio::SetOff);
}

}  // namespace game
