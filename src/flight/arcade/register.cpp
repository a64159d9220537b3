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
#include "flight/arcade/tilt_values.h"
#include "flight/arcade/wheel_break_new.h"

namespace game {

void RegisterFlightTypes() {
  TiltInput::RegisterEnums();
  AeroplaneControlSurfaceAnimator::RegisterEnums();
  RegisterType<AeroplaneController>("AeroplaneController");
  RegisterType<AeroplaneUserControl4Axis>("AeroplaneUserControl4Axis");
  RegisterType<TiltInput>("TiltInput");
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

}  // namespace game
