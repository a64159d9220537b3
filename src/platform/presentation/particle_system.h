#pragma once
// ParticleSystem: sprites that are born at the object, fly, fall and fade, simulated here so the
// front end only draws them. Memory for maxParticles particles is taken when it wakes (or when
// maxParticles changes); stepping never allocates.
//
// Particles start within a sphere of shapeRadius around the object and fly at startSpeed along
// its forward axis, spread within a cone of coneAngle degrees; gravity pulls them down (9.81 m/s²
// × gravity); their size goes from startSize to startSize × endSizeFactor and their colour's
// alpha to 0 when fadeOut is set. Changed start values apply to particles born afterwards.
#include <cstdint>
#include <vector>

#include "platform/core/type_info.h"

namespace platform {

struct Particle {
  Vec3 position{0, 0, 0};  // world metres (or local to the object without worldSpace)
  Vec3 velocity{0, 0, 0};  // metres per second
  float age = 0, lifetime = 1;  // seconds
  float startSize = 1;     // metres
  Color startColor;
  float size = 1;          // now
  Color color;             // now
};

class ParticleSystem : public Component {
 public:
  float startSize = 1;        // metres
  float startLifetime = 2;    // seconds
  Color startColor;
  float startSpeed = 5;       // metres per second
  float emissionRate = 10;    // particles per second
  float shapeRadius = 0.5f;   // metres
  float coneAngle = 20;       // degrees around the forward axis
  float gravity = 0;          // × 9.81 m/s² downward
  int maxParticles = 500;
  bool playOnAwake = true;    // plays when enabled
  bool looping = true;        // else emits for `duration` seconds
  float duration = 5;         // seconds
  bool emissionEnabled = true;
  bool worldSpace = true;     // particles stay where they were born as the object moves
  float endSizeFactor = 1;
  bool fadeOut = true;
  int seed = 1;

  void Play();
  /// Stops emitting; particles already out live out their lives (or go at once with `clear`).
  void Stop(bool clear = false);
  bool IsPlaying() const { return playing_; }
  /// Playing or particles still out.
  bool IsAlive() const { return playing_ || count_ > 0; }
  void SetEmissionEnabled(bool enabled) { emissionEnabled = enabled; }
  void Clear() { count_ = 0; }
  /// Particles alive now, for drawing.
  const Particle* Particles() const { return particles_.data(); }
  size_t ParticleCount() const { return count_; }

  /// Advances by `seconds` (PresentationService, Render stage).
  void Step(float seconds);

  static void describe(TypeInfo<ParticleSystem>& t);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopMethod() { Stop(false); }
  void Emit(Vec3 origin, Quat rotation);
  float Random01();

  std::vector<Particle> particles_;
  size_t count_ = 0;
  bool playing_ = false;
  float emitCarry_ = 0;  // fraction of a particle owed to the next step
  float playedSeconds_ = 0;
  uint32_t random_ = 1;
};

}  // namespace platform
