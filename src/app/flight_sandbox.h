#pragma once
// FlightSandbox: the flight sandbox scene's stand-in for the level flow. The sandbox has no
// control point to pass and no intro to end, so on its first frame it unlocks the tilt controls
// and lets the chase camera follow; each frame it shows the aeroplane's speed and altitude on two
// labels (the game's own HUD belongs to the level run).
#include "platform/core/component.h"
#include "platform/core/type_info.h"
#include "platform/ui/text.h"

namespace app {

class FlightSandbox : public platform::Component {
 public:
  bool unlockTilt = true;     // set ControlPoint.EnableControls on the first frame
  bool cameraFollows = true;  // set AutoCam.CanFollow on the first frame
  platform::Ref<platform::Text> Text_Speed;
  platform::Ref<platform::Text> Text_Altitude;

  void Start() override;
  void LateUpdate() override;
  static void describe(platform::TypeInfo<FlightSandbox>& t);

 private:
  int shownSpeed_ = -1, shownAltitude_ = -1;
};

}  // namespace app
