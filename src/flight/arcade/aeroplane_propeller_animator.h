#pragma once
// AeroplanePropellerAnimator: spins the propeller with the throttle and, above a throttle of
// `m_ThrottleBlurStart`, swaps the bladed model for a blur disc whose image gets heavier up to
// `m_ThrottleBlurEnd`.
#include <string>
#include <vector>

#include "flight/arcade/aeroplane_controller.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

namespace game {

using namespace platform;

class AeroplanePropellerAnimator : public Component {
 public:
  /// Factor from the speed value to degrees per second.
  static constexpr float k_RpmToDps = 60;

  float m_ThrottleBlurStart = 0.25f;  // throttle above which the blur disc replaces the blades
  float m_ThrottleBlurEnd = 0.5f;     // throttle at which the last blur image is reached
  float m_MaxRpm = 2000;              // propeller speed at full throttle
  int m_PropellorBlurState = -1;      // image shown; −1 before the first frame
  Ref<GameObject> m_PropellorModel;   // the bladed propeller
  Ref<GameObject> m_PropellorBlur;    // the blur disc
  std::vector<std::string> m_PropellorBlurTextures;  // blur images (texture names), light to heavy

  void Awake() override;
  void Update() override;

  /// The blur state for a throttle: 0 shows the blades, above 0 the disc with that image.
  int BlurState(float throttle) const;

  static void describe(TypeInfo<AeroplanePropellerAnimator>& t);

 private:
  Ref<AeroplaneController> m_Plane;
  Ref<MeshRenderer> m_PropellorModelRenderer;
  Ref<MeshRenderer> m_PropellorBlurRenderer;
};

}  // namespace game
