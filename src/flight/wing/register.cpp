/*
 * Makes the wing-based components and their enums known by name and hands over the function that
 * clears their class-wide state. The two functions here belong together: a component added to the
 * first may also need a line in the second.
 */
#include "flight/wing/register.h"

#include "flight/wing/aerofoil.h"
#include "flight/wing/aircraft.h"
#include "flight/wing/attitude_indicator.h"
#include "flight/wing/center_of_gravity.h"
#include "flight/wing/control_surface.h"
#include "flight/wing/engine.h"
#include "flight/wing/fs_controls.h"
#include "flight/wing/ground_effect.h"
#include "flight/wing/input_controller.h"
#include "flight/wing/landing_gear.h"
#include "flight/wing/needle_instrument.h"
#include "flight/wing/prop_wash.h"
#include "flight/wing/rudder_pedal.h"
#include "flight/wing/stall_warner.h"
#include "flight/wing/steerable_nosewheel.h"
#include "flight/wing/throttle_stick.h"
#include "flight/wing/wheel_audio.h"
#include "flight/wing/wheel_brake.h"
#include "flight/wing/wind_audio.h"
#include "flight/wing/wing.h"
#include "flight/wing/yoke.h"
#include "platform/core/class_wide_state.h"

namespace game {

void RegisterWingTypes() {
  AddClassWideReset("flight/wing", &ResetWingState);
  InputController::RegisterEnums();
  Engine::RegisterEnums();
  NeedleInstrument::RegisterEnums();
  // Each string is the name the type goes by outside the C++ code, so renaming a class should
  // leave its string alone, or content that uses the old name no longer finds it.
  RegisterType<Aircraft>("Aircraft");
  RegisterType<CenterOfGravity>("CenterOfGravity");
  RegisterType<FS_Controls>("FS_Controls");
  RegisterType<Aerofoil>("Aerofoil");
  RegisterType<Wing>("Wing");
  RegisterType<ControlSurface>("ControlSurface");
  RegisterType<GroundEffect>("GroundEffect");
  RegisterType<Engine>("Engine");
  RegisterType<PropWash>("PropWash");
  // The arcade aeroplane's gear is "LandingGear" in content; this one goes by its model's name.
  RegisterType<wing::LandingGear>("WingLandingGear");
  RegisterType<SteerableNosewheel>("SteerableNosewheel");
  RegisterType<WheelBrake>("WheelBrake");
  RegisterType<NeedleInstrument>("NeedleInstrument");
  RegisterType<AttitudeIndicator>("AttitudeIndicator");
  RegisterType<StallWarner>("StallWarner");
  RegisterType<Yoke>("Yoke");
  RegisterType<ThrottleStick>("ThrottleStick");
  RegisterType<RudderPedal>("RudderPedal");
  RegisterType<WindAudio>("WindAudio");
  RegisterType<WheelAudio>("WheelAudio");
}

// These members are static and outlive the components that set them. A class that gains such a
// member needs a line here, or its old value survives the reset.
void ResetWingState() {
  Aircraft::myScript.Reset();
  FS_Controls::myScript.Reset();
  Engine::myScript.Reset();
  wing::LandingGear::myScript.Reset();
  WheelBrake::myScript.Reset();
  // Left set, the shared pedal would keep braked wheels braking until a WheelBrake starts or
  // Remove_Break is called.
  WheelBrake::Is_BreakPressing = false;
}

}  // namespace game
