/*
 * Checks a level's layout against the running world, prints a map of the ground and measures the
 * aeroplane's turn. Heights come from rays cast straight down; the gate, leg and approach checks
 * and the map read them through one function, which leaves out the layout's own objects and the
 * aeroplane. Problems are gathered as lines of text, so one pass can report several. Only the turn
 * measurement moves the aeroplane; the rest just looks.
 */
#include "autopilot/layout_check.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "flight/arcade/tilt_input.h"
#include "missions/level_full_data.h"
#include "missions/level_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace autopilot {

namespace {

constexpr float kRayTop = 6000;        // m: ground rays start this high
constexpr float kLegStep = 50;         // m between two looks at the ground along a leg
constexpr float kStripItself = 400;    // m before the aim point where the approach is over the strip

std::string At(platform::Vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", double(p.x), double(p.y), double(p.z));
  return text;
}
platform::Vec3 FlatUnit(platform::Vec3 v) { return glm::normalize(platform::Vec3{v.x, 0, v.z}); }
float Flat(platform::Vec3 a, platform::Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

}  // namespace

// Returns the first hit that belongs to neither the layout nor the aeroplane, so it relies on
// RaycastAll listing the highest hit first. Minus infinity means no ground: the clearance above it
// is infinite, so the checks pass over nothing.
float GroundHeight(platform::World& world, float x, float z) {
  const auto* physics = world.Get<platform::PhysicsWorld>();
  const game::LevelManager* run = game::LevelManager::myScript.Get();
  const platform::GameObject* layout = run && run->_LFULLDATA ? &run->_LFULLDATA->GetGameObject() : nullptr;
  const platform::GameObject* plane = game::LevelManager::MyPlayer.Get();
  std::vector<platform::RaycastHit> hits;
  if (!physics) return -INFINITY;
  physics->RaycastAll({x, kRayTop, z}, {0, -1, 0}, hits, 2 * kRayTop, platform::kAllLayers, platform::QueryTriggers::Ignore);
  for (const platform::RaycastHit& hit : hits) {
    const platform::GameObject* o = hit.Object();
    if (!o) continue;
    if (layout && o->GetTransform().IsChildOf(layout->GetTransform())) continue;
    if (plane && o->GetTransform().IsChildOf(plane->GetTransform())) continue;
    return hit.point.y;
  }
  return -INFINITY;
}

// Looks down at the middle of each 50 m piece: 14 looks for 700 m, from 25 m to 675 m. The first
// look without a runway ends the check. With no physics world nothing is checked and the answer is
// empty.
std::string CheckStripOnRunway(platform::World& world, const Autopilot::Strip& strip, const std::string& what) {
  const auto* physics = world.Get<platform::PhysicsWorld>();
  if (!physics) return "";
  constexpr float kLook = 50;  // m between two looks along the strip
  for (float d = kLook / 2; d < strip.length; d += kLook) {  // inside its ends
    const platform::Vec3 p = strip.nearEnd + strip.along * d;
    std::vector<platform::RaycastHit> hits;
    // The ray starts 20 m above the strip and ends 5 m below it. One tagged hit is enough,
    // whatever else it meets.
    physics->RaycastAll(p + platform::Vec3{0, 20, 0}, {0, -1, 0}, hits, 25, platform::kAllLayers, platform::QueryTriggers::Ignore);
    bool onRunway = false;
    for (const platform::RaycastHit& hit : hits) {
      const platform::GameObject* o = hit.Object();
      if (!o) continue;
      const std::string& tag = o->Tag();  // as WheelGroundCheck counts a runway or a deck
      onRunway = onRunway || tag.find("Runway") != std::string::npos || tag == "RunWay" || tag == "RunWayShip";
    }
    if (!onRunway) return what + " at " + At(p) + ": no runway or deck below, " + std::to_string(int(d)) + " m along";
  }
  return "";
}

std::vector<std::string> CheckLayout(platform::World& world, const std::vector<Autopilot::Gate>& route,
                                     const std::vector<Autopilot::Strip>& landings, const LayoutRules& rules) {
  std::vector<std::string> problems;
  const float maxSlope = std::tan(rules.maxSlopeDegrees * platform::kDegToRad);
  // A balloon counts from any direction: the smooth path through it runs along the bisector of
  // the legs in and out.
  std::vector<Autopilot::Gate> smooth = route;
  // The first and last gates keep their own direction, as they lack a leg on one side. With a leg
  // in along (0, 0, 1) and one out along (1, 0, 0), the new direction is (0.71, 0, 0.71).
  for (size_t i = 1; i + 1 < smooth.size(); ++i)
    if (smooth[i].kind == Autopilot::Gate::Kind::Balloon)
      smooth[i].along = FlatUnit(FlatUnit(smooth[i].at - smooth[i - 1].at) + FlatUnit(smooth[i + 1].at - smooth[i].at));
  using Kind = Autopilot::Gate::Kind;
  for (size_t i = 0; i < smooth.size(); ++i) {
    const Autopilot::Gate& g = smooth[i];
    // A mid station stands on the ground: a landing leads to it and a take-off away from it (its
    // approach is checked with the landings).
    if (g.kind == Kind::MidStation || (i > 0 && smooth[i - 1].kind == Kind::MidStation)) continue;
    const float below = GroundHeight(world, g.at.x, g.at.z);
    if (g.at.y - below < rules.gateClearance)
      problems.push_back("gate " + std::to_string(i) + " at " + At(g.at) + " is " + std::to_string(int(g.at.y - below)) +
                         " m above the ground (at least " + std::to_string(int(rules.gateClearance)) + ")");
    if (i == 0) continue;
    const Autopilot::Gate& from = smooth[i - 1];
    // Low down the roll tilt needs 100 m/s (TiltInput), where a turn is wider by the speed squared.
    const bool low = std::min(from.at.y, g.at.y) < game::TiltInput::kRollTiltAltitude;
    const float fast = game::TiltInput::kRollTiltSpeed / Autopilot::kTurnCheckSpeed;
    // At the 100 and 80 m/s named in the messages, fast is 1.25 and its square about 1.56, so the
    // default 900 m becomes about 1406 m.
    const float least = rules.minTurnRadius * (low ? fast * fast : 1);
    const float r = Autopilot::RadiusNeeded(from, g);
    if (r < least)
      problems.push_back("the turn from gate " + std::to_string(i - 1) + " to gate " + std::to_string(i) + " at " + At(g.at) +
                         " needs a " + std::to_string(int(r)) + " m radius; the default aeroplane turns in " +
                         std::to_string(int(least)) + " m at " + (low ? "100 m/s (below the roll tilt's 170 m)" : "80 m/s"));
    const float flat = Flat(from.at, g.at);
    // Multiplying by the distance avoids dividing by zero when one gate is straight above the
    // other. At the default 9°, 1000 m allows about 158 m up or down.
    if (std::fabs(g.at.y - from.at.y) > maxSlope * flat)
      problems.push_back("gate " + std::to_string(i) + " at " + At(g.at) + " lies " + std::to_string(int(g.at.y - from.at.y)) +
                         " m above gate " + std::to_string(i - 1) + " over " + std::to_string(int(flat)) + " m (steeper than " +
                         std::to_string(int(rules.maxSlopeDegrees)) + "°)");
    // Descents pass here, and only the leg's start has to be low. The default 0.08 allows 80 m of
    // climb in 1000 m.
    if (from.at.y < game::TiltInput::kRollTiltAltitude && g.at.y - from.at.y > rules.maxLowClimb * flat)
      problems.push_back("gate " + std::to_string(i) + " at " + At(g.at) + " lies " + std::to_string(int(g.at.y - from.at.y)) +
                         " m above gate " + std::to_string(i - 1) + " over " + std::to_string(int(flat)) +
                         " m: below 170 m the aeroplane climbs " + std::to_string(int(rules.maxLowClimb * 100)) + " m in 100 m at most");
    // Both ends are left out, as gates have their own clearance test, and a leg of 50 m or less
    // gets no look. The first low place ends the leg, so it gives one line at most.
    for (float d = kLegStep; d < flat; d += kLegStep) {
      const platform::Vec3 p = from.at + (g.at - from.at) * (d / flat);
      const float ground = GroundHeight(world, p.x, p.z);
      if (p.y - ground < rules.legClearance) {
        problems.push_back("the leg from gate " + std::to_string(i - 1) + " to gate " + std::to_string(i) + " passes " +
                           std::to_string(int(p.y - ground)) + " m over the ground at " + At(p));
        break;
      }
    }
  }
  const float slope = std::tan(Autopilot::kGlideSlope * platform::kDegToRad);
  // Horizontal distance in which the glide slope comes down from the approach height; farther out
  // the path is level.
  const float glide = Autopilot::kApproachHeight / slope;
  for (const Autopilot::Strip& s : landings) {
    const platform::Vec3 aim = s.nearEnd + s.along * Autopilot::kAimPast;
    for (float d = kStripItself; d < glide + Autopilot::kSlowingDistance; d += kLegStep) {
      const platform::Vec3 p = aim - s.along * d;
      const float height = s.nearEnd.y + std::min(d * slope, Autopilot::kApproachHeight);
      const float ground = GroundHeight(world, p.x, p.z);
      if (height - ground < rules.approachClearance) {
        problems.push_back("the approach to the strip at " + At(s.nearEnd) + " passes " + std::to_string(int(height - ground)) +
                           " m over the ground " + std::to_string(int(d)) + " m out");
        break;
      }
    }
  }
  return problems;
}

void PrintGroundMap(platform::World& world, std::ostream& out) {
  constexpr int kFrom = -12000, kTo = 12000, kStep = 1000;  // m
  char cell[16];
  out << "z \\ x ";
  for (int x = kFrom; x <= kTo; x += kStep) out << (std::snprintf(cell, sizeof cell, "%6d", x), cell);
  out << "\n";
  for (int z = kTo; z >= kFrom; z -= kStep) {
    out << (std::snprintf(cell, sizeof cell, "%6d", z), cell);
    for (int x = kFrom; x <= kTo; x += kStep) {
      const float h = GroundHeight(world, float(x), float(z));
      // A place without ground prints as a dash, which also keeps lround away from an infinite
      // value.
      out << (std::snprintf(cell, sizeof cell, "%6s", std::isfinite(h) ? std::to_string(int(std::lround(h))).c_str() : "-"), cell);
    }
    out << "\n";
  }
}

// Radius is distance flown divided by radians turned: 80 m/s over the 40 s measured is 3200 m, and
// 3.56 radians turned gives about 900 m. The climb before it may take up to 150 s and is not
// checked for success. `frames` must run 60 frames to the second, because the distance is worked
// out from that. Returns 0 without an aeroplane or a turn.
float MeasureTurnRadius(Pilot& pilot, const std::function<void(int)>& frames, float speed) {
  const game::AeroplaneController* plane = game::AeroplaneController::myScript.Get();
  if (!plane) return 0;
  constexpr float kHeight = 500;   // m: well above the roll tilt's gate
  constexpr int kStep = 6;         // frames between two looks
  const auto& t = plane->GetTransform();
  // Climb straight ahead to the turn's height at the turn's speed.
  for (int i = 0; i < 1500 && !(t.Position().y > kHeight - 20 && std::fabs(plane->ForwardSpeed() - speed) < 3); ++i) {
    platform::Vec3 ahead = t.Position() + t.Forward() * 2000.0f;
    ahead.y = kHeight;
    pilot.SteerTo(*plane, ahead);
    pilot.HoldSpeed(*plane, speed);
    frames(kStep);
  }
  // Bank as far as the pilot banks, hold the height with the nose; settle, then measure.
  const float roll = Pilot::kMaxBank / Pilot::kMaxAttitude * Pilot::kFullTilt;
  double turned = 0, metres = 0;
  float last = Pilot::Heading(t.Forward());
  for (int i = 0; i < 600; ++i) {
    // Steers in proportion to the height error: 20 m low asks for 2 of nose-up, within the pitch
    // limits.
    const float noseUp = std::clamp(0.1f * (kHeight - t.Position().y), -Pilot::kMaxPitch, Pilot::kMaxPitch);
    pilot.Tilt(roll, -noseUp / Pilot::kMaxAttitude * Pilot::kFullTilt);
    pilot.HoldSpeed(*plane, speed, 1.5f);
    frames(kStep);
    const float now = Pilot::Heading(t.Forward());
    if (i >= 200) {  // 20 s to settle into the turn
      turned += std::fabs(platform::DeltaAngle(last, now)) * platform::kDegToRad;
      metres += plane->ForwardSpeed() * kStep / 60.0;
    }
    last = now;
  }
  pilot.Tilt(0, 0);
  return turned > 0 ? float(metres / turned) : 0;
}

}  // namespace autopilot
