#include "flight/wing/register.h"

#include "flight/wing/aerofoil.h"
#include "flight/wing/aircraft.h"
#include "flight/wing/center_of_gravity.h"
#include "flight/wing/control_surface.h"
#include "flight/wing/free_flight.h"
#include "flight/wing/fs_controls.h"
#include "flight/wing/ground_effect.h"
#include "flight/wing/input_controller.h"
#include "flight/wing/wing.h"
#include "platform/core/class_wide_state.h"

namespace game {

void RegisterWingTypes() {
  AddClassWideReset("flight/wing", &ResetWingState);
  InputController::RegisterEnums();
  RegisterType<Aircraft>("Aircraft");
  RegisterType<CenterOfGravity>("CenterOfGravity");
  RegisterType<FS_Controls>("FS_Controls");
  RegisterType<Aerofoil>("Aerofoil");
  RegisterType<Wing>("Wing");
  RegisterType<ControlSurface>("ControlSurface");
  RegisterType<GroundEffect>("GroundEffect");
  RegisterType<FreeFlight>("FreeFlight");
}

void ResetWingState() {
  Aircraft::myScript.Reset();
  FS_Controls::myScript.Reset();
}

}  // namespace game
