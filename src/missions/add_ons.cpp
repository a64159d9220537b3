#include "missions/add_ons.h"

#include <algorithm>
#include <array>

#include "missions/destination_point_check.h"
#include "missions/level_full_data.h"

namespace game {
namespace {

using Vectors = std::vector<Vec3> AddOns::*;

// One kind of prop: its lists, its templates and the name the capture knows it by.
struct PropKind {
  const char* list;  // the position list's field name, for messages
  Vectors positions, angles, positionsTemp, anglesTemp;
  const char* prop;
  const char* tower;        // the tower under a ring, or null
  const char* captureName;  // substring of the names of hand-placed props (case-sensitive)
};

// In the order Generate builds them.
const std::array<PropKind, 8> kKinds = {{
    {"ring", &AddOns::ring, &AddOns::ring_angle, &AddOns::ring_temp, &AddOns::ring_angle_temp,
     "Props/Collectable", "Props/Tower", "Collectable"},
    {"check_point", &AddOns::check_point, &AddOns::check_point_angle, &AddOns::check_point_temp,
     &AddOns::check_point_angle_temp, "Props/AirBallon", nullptr, "AirBallon"},
    {"ring2", &AddOns::ring2, &AddOns::ring2_angle, &AddOns::ring2_temp, &AddOns::ring2_angle_temp, "Props/Timer",
     "Props/Tower2", "Timer"},
    {"destination", &AddOns::destination, &AddOns::destination_angle, &AddOns::destination_temp,
     &AddOns::destination_angle_temp, "Props/DestinationPoint", nullptr, "DestinationPoint"},
    {"takeoff", &AddOns::takeoff, &AddOns::takeoff_angle, &AddOns::takeoff_temp, &AddOns::takeoff_angle_temp,
     "Props/TakeOff", nullptr, "TakeOff"},
    {"help", &AddOns::help, &AddOns::help_angle, &AddOns::help_temp, &AddOns::help_angle_temp, "Props/help",
     nullptr, "help"},
    {"checkpointhelp", &AddOns::checkpointhelp, &AddOns::checkpointhelp_angle, &AddOns::checkpointhelp_temp,
     &AddOns::checkpointhelp_angle_temp, "Props/checkpointHelp", nullptr, "checkpointHelp"},
    {"arrow", &AddOns::arrow, &AddOns::arrow_angle, &AddOns::arrow_temp, &AddOns::arrow_angle_temp,
     "Props/glowingarrowgreen", nullptr, "glowingarrow"},
}};
constexpr size_t kDestination = 3;

// The capture tests names in this order (first match wins): rings, time rings, balloons,
// destinations, take-off markers, help, check-point help, arrows.
constexpr std::array<size_t, 8> kCaptureOrder = {0, 2, 1, 3, 4, 5, 6, 7};

}  // namespace

void AddOns::Awake() {
  if (!make) return;
  make = false;
  Generate();
}

void AddOns::Update() {
  if (!make) return;
  make = false;
  Generate();
}

void AddOns::Generate() {
  World& world = GetWorld();
  Transform& self = GetTransform();
  while (self.ChildCount() > 0) world.DestroyImmediate(self.Child(self.ChildCount() - 1)->GetGameObject());

  Resources& resources = world.GetResources();
  for (size_t k = 0; k < kKinds.size(); ++k) {
    const PropKind& kind = kKinds[k];
    std::vector<Vec3>& positions = this->*kind.positions;
    const std::vector<Vec3>& angles = this->*kind.angles;
    if (positions.empty()) continue;
    const auto prop = resources.Load(kind.prop);  // a missing template is logged by Resources
    const auto tower = kind.tower ? resources.Load(kind.tower) : nullptr;
    if (!prop || (kind.tower && !tower)) {
      Log("AddOns on \"" + self.Path() + "\": the " + kind.list + " props are not built (template missing)");
      continue;
    }
    if (angles.size() < positions.size())
      Log("AddOns on \"" + self.Path() + "\": " + kind.list + " has " + std::to_string(positions.size()) +
          " positions but " + kind.list + "_angle only " + std::to_string(angles.size()) +
          " angles; the others face north (0, 0, 0)");
    for (size_t i = 0; i < positions.size(); ++i) {
      positions[i].y = std::min(positions[i].y, kMaxHeight);
      if (k == kDestination && std::find(mid_points.begin(), mid_points.end(), int(i)) != mid_points.end())
        continue;
      const Vec3 angle = i < angles.size() ? angles[i] : Vec3{0, 0, 0};
      world.Instantiate(*prop, positions[i], Euler(angle.x, angle.y, angle.z), &self);
      if (!tower) continue;
      // The tower stands upright under the ring and faces the ring's heading.
      if (GameObject* t = world.Instantiate(*tower, positions[i], kIdentity, &self))
        t->GetTransform().SetEulerAngles({0, angle.y, 0});
    }
  }
  if (auto* data = GetGameObject().GetComponent<LevelFullData>()) {
    data->Level_Rings = int(ring.size());
    data->DelayAiPlanes.clear();
  }
}

void AddOns::CheckTransform(Transform& t) {
  GameObject& object = t.GetGameObject();
  if (!object.ActiveInHierarchy()) return;
  const std::string& name = object.Name();
  for (const size_t k : kCaptureOrder) {
    const PropKind& kind = kKinds[k];
    if (name.find(kind.captureName) == std::string::npos) continue;
    std::vector<Vec3>& positions = this->*kind.positionsTemp;
    if (k == kDestination)
      if (const auto* check = object.GetComponentInChildren<DestinationPointCheck>(); check && check->ISMidDestination)
        mid_points.push_back(int(positions.size()));
    positions.push_back(t.Position());
    (this->*kind.anglesTemp).push_back(t.EulerAngles());
    return;  // the children of a prop are part of it
  }
  for (Transform* child : t.Children()) CheckTransform(*child);
}

void AddOns::describe(TypeInfo<AddOns>& t) {
  for (const PropKind& kind : kKinds) {
    const std::string list = kind.list;
    t.Field(list, kind.positions).Field(list + "_angle", kind.angles);
    t.Field(list + "_temp", kind.positionsTemp).Field(list + "_angle_temp", kind.anglesTemp);
  }
  t.Field("make", &AddOns::make).Field("mid_points", &AddOns::mid_points).Method("Generate", &AddOns::Generate);
}

}  // namespace game
