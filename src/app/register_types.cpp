/*
 * Gathers the registration calls of the separate modules into one function: the engine layer
 * first, then the game's modules, then the sandbox components. The program calls it once, before
 * it builds the World. A new module with components of its own needs its call added here, or
 * scenes cannot find them by name.
 */
#include "app/register_types.h"

#include "app/demo_components.h"
#include "cameras/register.h"
#include "flight/arcade/register.h"
#include "flight/wing/register.h"
#include "menus/register.h"
#include "missions/register.h"
#include "platform/physics/register.h"
#include "platform/presentation/register.h"
#include "platform/render/register.h"
#include "platform/sound/register.h"
#include "platform/tween/register.h"
#include "platform/ui/register.h"
#include "progress/register.h"
#include "services/register.h"

namespace app {

void RegisterAllTypes() {
  platform::RegisterPhysicsTypes();
  platform::RegisterRenderTypes();
  platform::RegisterTweenTypes();
  platform::RegisterUiTypes();
  platform::RegisterSoundTypes();
  platform::RegisterPresentationTypes();
  game::RegisterProgressTypes();
  game::RegisterMenusTypes();
  game::RegisterServicesTypes();
  game::RegisterFlightTypes();
  game::RegisterWingTypes();
  game::RegisterCamerasTypes();
  game::RegisterMissionsTypes();
  RegisterDemoTypes();
}

}  // namespace app
