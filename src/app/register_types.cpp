#include "app/register_types.h"

#include "app/demo_components.h"

namespace app {

void RegisterAllTypes() {
  RegisterDemoTypes();
}

}  // namespace app
