#include "app/register_types.h"

#include "app/demo_components.h"
#include "platform/render/register.h"

namespace app {

void RegisterAllTypes() {
  RegisterDemoTypes();
  platform::RegisterRenderTypes();
}

}  // namespace app
