/*
 * Scales an exhaust particle system with the throttle. Start finds the aeroplane and notes the
 * effect's own lifetime, size and colour; Update then blends from reduced values towards those.
 */
#include "flight/arcade/jet_particle_effect.h"

namespace game {

namespace {
Color LerpColor(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void JetParticleEffect::Start() {
  // The search begins at this object itself and ends at the nearest ancestor that has a
  // controller.
  for (const Transform* t = &GetTransform(); t && !m_Jet; t = t->Parent())
    m_Jet = t->GetGameObject().GetComponent<AeroplaneController>();
  if (!m_Jet) {
    Log(kNoAeroplane);
    return;
  }
  m_System = GetGameObject().GetComponent<ParticleSystem>();
  if (!m_System) return;
  // Kept because Update overwrites these fields and must blend from the originals, not from its
  // last result.
  m_OriginalLifetime = m_System->startLifetime;
  m_OriginalStartSize = m_System->startSize;
  m_OriginalStartColor = m_System->startColor;
}

void JetParticleEffect::Update() {
  if (!m_Jet || !m_System) return;
  const float t = m_Jet->Throttle();
  m_System->startLifetime = Lerp(0, m_OriginalLifetime, t);
  // Throttle 0.5 gives 0.65 of the original size.
  m_System->startSize = Lerp(m_OriginalStartSize * 0.3f, m_OriginalStartSize, t);
  m_System->startColor = LerpColor(minColour, m_OriginalStartColor, t);
}

void JetParticleEffect::describe(TypeInfo<JetParticleEffect>& t) { t.Field("minColour", &JetParticleEffect::minColour); }

}  // namespace game
