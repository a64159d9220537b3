/*
 * Opens two static switches of the game code at the start, then copies the aeroplane's speed and
 * altitude to two labels after each frame's updates. The last numbers shown are kept so that
 * unchanged text is not set again.
 */
#include "app/flight_sandbox.h"

#include <string>

#include "cameras/auto_cam.h"
#include "flight/arcade/aeroplane_controller.h"
#include "missions/control_point.h"

namespace app {

using namespace platform;

void FlightSandbox::Start() {
  if (unlockTilt) game::ControlPoint::EnableControls = true;
  if (cameraFollows) game::AutoCam::CanFollow = true;
}

void FlightSandbox::LateUpdate() {
  const game::AeroplaneController* plane = game::AeroplaneController::myScript.Get();
  // Without an aeroplane the labels keep their last text.
  if (!plane) return;
  // Labels change only when the whole number does.
  const int speed = int(plane->ForwardSpeed());
  const int altitude = int(plane->Altitude());
  if (Text_Speed && speed != shownSpeed_) Text_Speed->SetText("Speed " + std::to_string(speed) + " m/s");
  if (Text_Altitude && altitude != shownAltitude_) Text_Altitude->SetText("Altitude " + std::to_string(altitude) + " m");
  shownSpeed_ = speed;
  shownAltitude_ = altitude;
}

void FlightSandbox::describe(TypeInfo<FlightSandbox>& t) {
  t.Field("unlockTilt", &FlightSandbox::unlockTilt)
      .Field("cameraFollows", &FlightSandbox::cameraFollows)
      .Field("Text_Speed", &FlightSandbox::Text_Speed)
      .Field("Text_Altitude", &FlightSandbox::Text_Altitude);
}

}  // namespace app
