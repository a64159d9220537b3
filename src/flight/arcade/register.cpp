/*
 * Makes the arcade aeroplane's enums and component types known to the engine by name, and hands
 * over ResetFlightState as their class-wide reset. The reset covers static members, which belong
 * to no component instance and would otherwise keep their last values after the components are
 * gone.
 */
#include "flight/arcade/register.h"

#include "flight/arcade/aeroplane_audio.h"
#include "flight/arcade/aeroplane_control_surface_animator.h"
#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/aeroplane_propeller_animator.h"
#include "flight/arcade/aeroplane_user_control_4axis.h"
#include "flight/arcade/break_logic.h"
#include "flight/arcade/button_handler.h"
#include "flight/arcade/input_axis_scrollbar.h"
#include "flight/arcade/jet_particle_effect.h"
#include "flight/arcade/landing_gear.h"
#include "flight/arcade/rudder_controls.h"
#include "flight/arcade/smoke_ctrl.h"
#include "flight/arcade/tilt_input.h"
#include "flight/arcade/tilt_settings.h"
#include "flight/arcade/tilt_settings_shortcuts.h"
#include "flight/arcade/tilt_values.h"
#include "flight/arcade/virtual_input.h"
#include "flight/arcade/wheel_break_new.h"
#include "platform/core/class_wide_state.h"

namespace game {

void RegisterFlightTypes() {
  AddClassWideReset("flight/arcade", &ResetFlightState);
  // TiltInput's enums are registered ahead of TiltInput itself, whose described fields use them.
  TiltInput::RegisterEnums();
  AeroplaneControlSurfaceAnimator::RegisterEnums();
  RegisterType<AeroplaneController>("AeroplaneController");
  RegisterType<AeroplaneUserControl4Axis>("AeroplaneUserControl4Axis");
  RegisterType<TiltInput>("TiltInput");
  RegisterType<TiltSettingsShortcuts>("TiltSettingsShortcuts");
  RegisterType<InputAxisScrollbar>("InputAxisScrollbar");
  RegisterType<ButtonHandler>("ButtonHandler");
  RegisterType<BreakLogic>("BreakLogic");
  RegisterType<WheelBreakNew>("WheelBreakNew");
  RegisterType<RudderControls>("RudderControls");
  RegisterType<TiltValues>("TiltValues");
  RegisterType<AeroplaneAudio>("AeroplaneAudio");
  RegisterType<AeroplaneControlSurfaceAnimator>("AeroplaneControlSurfaceAnimator");
  RegisterType<AeroplanePropellerAnimator>("AeroplanePropellerAnimator");
  RegisterType<LandingGear>("LandingGear");
  RegisterType<JetParticleEffect>("JetParticleEffect");
  RegisterType<SmokeCtrl>("SmokeCtrl");
}

void ResetFlightState() {
  // Clear also raises the generation count, so VirtualAxisRef and VirtualButtonRef look their
  // entries up again instead of using pointers into the emptied tables.
  VirtualInput::Clear();
  // A flag left true would otherwise carry over to whatever runs next.
  WheelBreakNew::Is_BreakPressing = false;
  // RudderControls, TiltValues and SmokeCtrl set their own myScript again in Awake.
  AeroplaneController::myScript.Reset();
  AeroplaneAudio::myScript.Reset();
  ButtonHandler::myScript.Reset();
  BreakLogic::myScript.Reset();
  WheelBreakNew::myScript.Reset();
  RudderControls::myScript.Reset();
  TiltValues::myScript.Reset();
  SmokeCtrl::myScript.Reset();
  // Just the change counter goes back to 0; the player's options live in the Settings store and
  // are not touched.
  TiltSettings::revision = 0;
}

}  // namespace game
