/*
 * Turns the throttle into a propeller rotation and a choice between blades and blur disc. Awake
 * collects the controller and both renderers, and Update does nothing if one of them is missing.
 * The renderers are touched only when the blur state changes, while the rotation goes on every
 * frame, even with the blades hidden.
 */
#include "flight/arcade/aeroplane_propeller_animator.h"

#include <cmath>

namespace game {

void AeroplanePropellerAnimator::Awake() {
  m_Plane = GetGameObject().GetComponent<AeroplaneController>();
  if (m_PropellorModel) m_PropellorModelRenderer = m_PropellorModel->GetComponent<MeshRenderer>();
  if (m_PropellorBlur) m_PropellorBlurRenderer = m_PropellorBlur->GetComponent<MeshRenderer>();
  // The disc turns with the blades.
  if (m_PropellorModel && m_PropellorBlur)
    m_PropellorBlur->GetTransform().SetParent(&m_PropellorModel->GetTransform());
}

// State 0 means blades, so the first image in the list is never put on the disc. With four images
// and the default limits, throttle 0.4 gives 0.6 * 3 = 1.8, state 1; the disc first appears near
// throttle 0.33. An empty list yields a negative number, which the max turns into 0.
int AeroplanePropellerAnimator::BlurState(float throttle) const {
  if (throttle <= m_ThrottleBlurStart) return 0;
  const float t = InverseLerp(m_ThrottleBlurStart, m_ThrottleBlurEnd, throttle);
  const int images = int(m_PropellorBlurTextures.size());
  return std::max(0, int(std::floor(t * float(images - 1))));
}

void AeroplanePropellerAnimator::Update() {
  if (!m_Plane || !m_PropellorModel || !m_PropellorModelRenderer || !m_PropellorBlurRenderer) return;
  const float throttle = m_Plane->Throttle();
  const float degrees = m_MaxRpm * throttle * GetWorld().GetTime().DeltaTime() * k_RpmToDps;
  // Dropping whole turns leaves the pose unchanged: full throttle for 0.02 s gives 2400 degrees,
  // applied as 240.
  m_PropellorModel->GetTransform().Rotate(axis::Forward, std::fmod(degrees, 360.0f), Space::Self);

  const int state = BlurState(throttle);
  // The initial -1 matches no state, so the first pass sets both renderers.
  if (state == m_PropellorBlurState) return;  // nothing to show differently
  m_PropellorBlurState = state;
  if (state == 0) {
    m_PropellorModelRenderer->SetEnabled(true);
    m_PropellorBlurRenderer->SetEnabled(false);
  } else {
    m_PropellorModelRenderer->SetEnabled(false);
    m_PropellorBlurRenderer->SetEnabled(true);
    m_PropellorBlurRenderer->texture = m_PropellorBlurTextures[size_t(state)];
  }
}

void AeroplanePropellerAnimator::describe(TypeInfo<AeroplanePropellerAnimator>& t) {
  t.Field("m_ThrottleBlurStart", &AeroplanePropellerAnimator::m_ThrottleBlurStart)
      .Field("m_ThrottleBlurEnd", &AeroplanePropellerAnimator::m_ThrottleBlurEnd)
      .Field("m_MaxRpm", &AeroplanePropellerAnimator::m_MaxRpm)
      .Field("m_PropellorModel", &AeroplanePropellerAnimator::m_PropellorModel)
      .Field("m_PropellorBlur", &AeroplanePropellerAnimator::m_PropellorBlur)
      .Field("m_PropellorBlurTextures", &AeroplanePropellerAnimator::m_PropellorBlurTextures);
}

}  // namespace game
