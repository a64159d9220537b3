#pragma once
// Aircraft: the root of a wing-based aircraft. Its object carries the rigid body; below it sit
// the wings (each with its aerofoil and optional control surface and ground effect), engines,
// the centre-of-gravity marker, camera views and the other attachments, which all find this root
// through the tree. On its first frame it gathers them and (by default) enables control; each
// frame it publishes the airspeed (knots) and altitude (feet) and writes the optional readouts.
#include <string>
#include <vector>

#include "flight/wing/aircraft_attachment.h"
#include "flight/wing/aircraft_camera.h"
#include "flight/wing/aircraft_engine.h"
#include "flight/wing/input_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class Aircraft : public Component {
 public:
  /// The aircraft created last.
  static inline Ref<Aircraft> myScript;

  /// Scene objects whose texts show the readouts, found by name on the first frame.
  static constexpr const char* kAirspeedLabel = "GUIAirspeed";
  static constexpr const char* kAltitudeLabel = "GUIAltitude";
  static constexpr const char* kRateOfClimbLabel = "GUIRateOfClimb";
  /// Metres added to the height above the start pose when it stands at or below 0 (see GetAltitude).
  static constexpr float kStartPoseClearance = 2.1f;

  bool AircraftEnabledAtStart = true;  // enable control and the first camera on the first frame
  Vec3 InertiaTensor{0, 0, 0};         // kg·m², imposed on the rigid body when overridden
  bool OverrideInertiaTensor = false;
  float RollwiseDamping = 1;           // 0 … 1: share of the rotation-induced airflow the wings see
  InputController ChangeCameraController;  // cycles the camera views
  bool AircraftEnabled = false;
  int CurrentCameraIndex = 0;
  std::vector<Ref<AircraftAttachment>> AircraftAttachments;
  std::vector<Ref<AircraftCamera>> AircraftCameras;
  std::vector<Ref<AircraftEngine>> AircraftEngines;
  Ref<Text> AirspeedText, AltitudeText, RateOfClimbText;
  int AltitudeValue = 0;  // feet, truncated, each frame
  int KnotValue = 0;      // knots, truncated, each frame
  int MaxSpeed = 0;       // knots above which the engines stop pushing

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Enables control (bound to the user interface).
  void AirCraftEnable();
  /// Makes every attachment controllable or not, and switches to camera view 0 (or none).
  void EnableControl(bool enable);
  /// The next camera view, after the last back to the first.
  void ChangeCamera();

  /// Speed of the rigid body in knots.
  float GetAirspeedKnots() const;
  /// Height in feet relative to the level: world height when the level's start pose stands above
  /// 0, else the height above the start pose plus 2.1 m.
  float GetAltitude() const;
  /// World height in thousands and hundreds of feet.
  float GetAltitudeThousandsFeet() const;
  float GetAltitudeHundredsFeet() const;
  /// World yaw in degrees, 0 … 360.
  float GetHeadingDegrees() const;
  /// Local roll in degrees, 0 … 360.
  float GetBankDegrees() const;
  /// Vertical speed in feet per minute.
  float GetRateOfClimbFPM() const;
  /// Revolutions of engine `engineIndex` (clamped to the engines there are); 0 without engines.
  float GetEngineRPM(int engineIndex) const;
  float GetEngineRPM() const { return GetEngineRPM(0); }

  Rigidbody* Body() const { return body_.Get(); }

  static void describe(TypeInfo<Aircraft>& t);

 private:
  void SwitchCamera(int from, int to);
  void WriteLabels();

  Ref<Rigidbody> body_;
  float ownStartHeight_ = 0;  // local height on the first frame (m), the start pose outside a level
  int shownKnots_ = -1, shownFeet_ = -1, shownFpm_ = -1;
  bool labelsShown_ = false;
};

}  // namespace game
