#pragma once
// AeroplaneControlSurfaceAnimator: deflects the aeroplane's ailerons, elevators, rudder and
// ruddervators with the pilot's last inputs, easing each part toward its target each frame.
#include <vector>

#include "flight/arcade/aeroplane_controller.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class AeroplaneControlSurfaceAnimator : public Component {
 public:
  /// One moving part.
  struct ControlSurface {
    enum class Type { Aileron = 0, Elevator = 1, Rudder = 2, RuddervatorNegative = 3, RuddervatorPositive = 4 };

    Ref<Transform> transform;  // the moving part
    float amount = 0;          // full deflection (degrees); the sign chooses the direction
    Type type = Type::Aileron;
    Quat originalLocalRotation{1, 0, 0, 0};  // the part's rotation when the aeroplane appeared

    static void describe(TypeInfo<ControlSurface>& t);
  };

  float m_Smoothing = 5;  // per second: how fast the parts ease toward their targets
  std::vector<ControlSurface> m_ControlSurfaces;

  void Start() override;
  void Update() override;

  /// The deflection of one surface for the given inputs, before the original rotation.
  static Quat Deflection(const ControlSurface& surface, float rollInput, float pitchInput, float yawInput);

  static void describe(TypeInfo<AeroplaneControlSurfaceAnimator>& t);
  static void RegisterEnums();

 private:
  Ref<AeroplaneController> m_Plane;
};

}  // namespace game
