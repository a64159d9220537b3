#pragma once
// AddOns: the prop generator of a level layout. It holds the positions and angles of the level's
// props as plain lists (one pair of lists per kind of prop, entry i of one belonging to entry i of
// the other) and builds the props from the "Props/" templates as children of its object, when the
// layout is created with `make` set and again whenever `make` is set later.
//
//   ring, ring_angle                     "Props/Collectable" on "Props/Tower"  counted rings
//   check_point, check_point_angle       "Props/AirBallon"                     check-point balloons
//   ring2, ring2_angle                   "Props/Timer" on "Props/Tower2"       time rings
//   destination, destination_angle       "Props/DestinationPoint"              destinations
//   takeoff, takeoff_angle               "Props/TakeOff"                       take-off markers
//   help, help_angle                     "Props/help"                          help triggers
//   checkpointhelp, checkpointhelp_angle "Props/checkpointHelp"                check-point help triggers
//   arrow, arrow_angle                   "Props/glowingarrowgreen"             guide arrows
//
// Positions are world metres, angles Euler degrees. Heights above 3800 m are lowered to 3800 m,
// in the lists too. CheckTransform is the capture of an authoring step: it records props placed
// by hand in a scene (found by their names) into the working lists (*_temp).
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class AddOns : public Component {
 public:
  /// Props are placed at most this high (m).
  static constexpr float kMaxHeight = 3800;

  std::vector<Vec3> ring, ring_angle;
  std::vector<Vec3> check_point, check_point_angle;
  std::vector<Vec3> ring2, ring2_angle;
  std::vector<Vec3> destination, destination_angle;
  std::vector<Vec3> takeoff, takeoff_angle;
  std::vector<Vec3> help, help_angle;
  std::vector<Vec3> checkpointhelp, checkpointhelp_angle;
  std::vector<Vec3> arrow, arrow_angle;
  bool make = false;            // build the props (at creation, or on the next frame)
  std::vector<int> mid_points;  // indices into `destination` of mid stations: not built

  // Working lists of the capture (CheckTransform).
  std::vector<Vec3> ring_temp, ring_angle_temp;
  std::vector<Vec3> check_point_temp, check_point_angle_temp;
  std::vector<Vec3> ring2_temp, ring2_angle_temp;
  std::vector<Vec3> destination_temp, destination_angle_temp;
  std::vector<Vec3> takeoff_temp, takeoff_angle_temp;
  std::vector<Vec3> help_temp, help_angle_temp;
  std::vector<Vec3> checkpointhelp_temp, checkpointhelp_angle_temp;
  std::vector<Vec3> arrow_temp, arrow_angle_temp;

  void Awake() override;
  void Update() override;
  /// Destroys every child at once and builds all props again; sets LevelFullData.Level_Rings.
  void Generate();
  /// Records the props at and under `t` (by name, active objects only) into the working lists.
  void CheckTransform(Transform& t);

  static void describe(TypeInfo<AddOns>& t);
};

}  // namespace game
