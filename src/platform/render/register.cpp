/*
 * Makes the render library known to the type registry in one call: enum names first, then the
 * component types under the strings that content uses.
 */
#include "platform/render/register.h"

#include "platform/core/type_info.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"

namespace platform {

void RegisterRenderTypes() {
  // The shape, axis and colour mode names are listed beside the shape record's own fields.
  RegisterPrimitiveEnums();
  RegisterEnum<CameraClear>(
      {{"Sky", CameraClear::Sky}, {"SolidColor", CameraClear::SolidColor}, {"DepthOnly", CameraClear::DepthOnly}});
  RegisterEnum<LightType>({{"Directional", LightType::Directional}});
  RegisterType<Camera>("Camera");
  RegisterType<Light>("Light");
  RegisterType<MeshRenderer>("MeshRenderer");
  RegisterType<Terrain>("Terrain");
  RegisterType<BlobShadow>("BlobShadow");
}

}  // namespace platform
