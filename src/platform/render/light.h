#pragma once
// Light: the scene's sun. Its light travels along its object's forward axis; the front end lights
// the scene with the first enabled directional light it finds plus the ambient colour of the
// render settings.
#include "platform/core/component.h"
#include "platform/core/type_info.h"
#include "platform/math/types.h"

namespace platform {

enum class LightType { Directional };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1;

  /// Unit direction the light travels in world space (the object's forward axis).
  Vec3 Direction() const;

  void OnEnable() override;
  void OnDisable() override;
  static void describe(TypeInfo<Light>& t);
};

}  // namespace platform
