#pragma once
// An autopilot for tests and the level validator: flies a level the way a player does, by tilt and lever (through Pilot)
// and the brake button, gate by gate, and lands on a runway or a ship deck. It reads the
// aeroplane's state to decide and never sets it.
//
// The landing, on a strip given by its near end (at the surface's height), its direction and its
// length: the tilt banks only while the aeroplane is high (170 m) or fast (100 m/s), so the
// autopilot lines up on the extended centre line high up and early, lets the engine idle while it
// holds that height until the speed has come down to what the wings carry, then glides down the
// strip's path to a point just past the near end with the wings held level and the lever holding
// the aeroplane's approach speed (below that: it touches down slowly enough to stop on a deck),
// flares with the engine idling, and once the wheels are on the surface holds the nose down,
// presses the brake button and waits for the stop. An engine that will not idle (the lever has no
// hold on it) is held back with the air brakes from the slowing down to the stop.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

#include "missions/add_ons.h"
#include "missions/wheel_ground_check.h"
#include "autopilot/pilot.h"
#include "flight/arcade/tilt_input.h"

namespace autopilot {

class Autopilot {
 public:
  /// A gate of a route: a point to fly through along a flat direction (zero: from where the
  /// aeroplane comes).
  struct Gate {
    enum class Kind { Point, Ring, TimeRing, Star, Balloon, MidStation };
    platform::Vec3 at, along;
    Kind kind = Kind::Point;  // a balloon counts from any direction; a point is only a place to pass;
                              // a mid station (its pivot, along its heading) is landed at
  };
  /// A runway or deck: its near end on the centre line at the surface's height (m), the flat
  /// direction of landing and its length (m); where past the near end the glide path meets it (m)
  /// and the height over the sea at which the circuit to the final approach is flown (m; 0: the
  /// approach height), high enough to clear the hills on the way.
  struct Strip {
    platform::Vec3 nearEnd, along;
    float length = 0;
    float aimPast = kAimPast;
    float circuitHeight = 0;
    float glideSlope = kGlideSlope;  // degrees
  };

  static constexpr float kApproachHeight = 195;   // m above the strip while lining up and slowing down
  static constexpr float kSlowingDistance = 2500; // m flown at that height with the engine running down from kFastSpeed
  static constexpr float kFastSpeed = 110;         // m/s, the trainer at full throttle
  static constexpr float kGlideSlope = 7;          // degrees: the trainer's own glide at 40-50 m/s, idling
  static constexpr float kAimPast = 140;           // m past the near end where the glide path meets the surface
  static constexpr float kFlareRate = 0.8f;        // per second: the flare asks for a sink of the wheels' height times this
  static constexpr float kTouchdownSink = 1.5f;    // m/s, the least sink of the flare
  static constexpr float kHoldDownTilt = 1.5f;     // degrees of the phone's top away on the wheels
  static constexpr float kHoldDownSpeed = 0.8f;    // of the approach speed, down to which it is held
  static constexpr float kIdleHeight = 2;          // m of the wheels over the surface where the engine idles
  static constexpr float kPathOverAim = 2;         // m over the aim point the glide path ends, a margin for the sink
  static constexpr float kPathGain = 0.6f;         // degrees of climb less per metre above the glide path
  static constexpr float kLookBeyond = 1000;       // m: the steering target lies this far past the aim point
  static constexpr float kWheelsBelowPivot = 1.62f;  // m, the trainer standing on its wheels

  /// Flies the player's aeroplane (AeroplaneController.myScript) with `pilot`'s tilt and lever and
  /// `finger`'s taps; `frames(n)` runs n frames of the game.
  Autopilot(Pilot& pilot, Finger& finger, std::function<void(int)> frames)
      : pilot_(pilot), finger_(finger), frames_(std::move(frames)) {}

  /// Flies through `g`; false when it has not passed it after `limitSeconds`.
  /// With `speed` (m/s), the lever holds that speed while the aeroplane is above the roll tilt's
  /// gate and stays fully up below it; without, the lever stays where it is.
  /// With `within` (m), crossing the gate's plane counts only that close to the gate.
  bool FlyThrough(const Gate& g, double limitSeconds = 60, float speed = 0, float within = INFINITY) {
    for (double t = 0; t < limitSeconds; t += kStep) {
      if (Stopped()) return false;
      if (speed > 0) {
        if (Plane().Altitude() > game::TiltInput::kRollTiltAltitude + kSpeedHoldMargin) pilot_.HoldSpeed(Plane(), speed);
        else if (pilot_.Lever() != 1) pilot_.SetLever(1);
      }
      pilot_.SteerThrough(Plane(), g.at, g.along);
      Step();
      if (glm::dot(Position() - g.at, g.along) > 0 && glm::length(Position() - g.at) < within) {
        lastMiss = glm::length(Position() - g.at);
        return true;
      }
    }
    return false;
  }

  /// Every gate of a level's layout (rings, time rings, the arrows' stars, balloons), each the
  /// nearest one left from the last, starting at the control point.
  static std::vector<Gate> RouteOf(const game::AddOns& props, platform::Vec3 controlPoint) {
    const auto heading = [](platform::Vec3 angle) {
      return platform::Vec3{std::sin(angle.y * platform::kDegToRad), 0, std::cos(angle.y * platform::kDegToRad)};
    };
    std::vector<Gate> gates;
    using K = Gate::Kind;
    for (auto [positions, angles, kind] : {std::tuple{&props.ring, &props.ring_angle, K::Ring},
                                           {&props.ring2, &props.ring2_angle, K::TimeRing},
                                           {&props.arrow, &props.arrow_angle, K::Star}})
      for (size_t i = 0; i < positions->size(); ++i)  // an arrow's star floats 8 m above it and 3 m back
        gates.push_back({(*positions)[i] + (kind == K::Star ? platform::Vec3{0, 8, -3} : platform::Vec3{0}),
                         heading((*angles)[i]), kind});
    for (const platform::Vec3 balloon : props.check_point) gates.push_back({balloon, {0, 0, 0}, K::Balloon});
    for (const int m : props.mid_points)
      if (m >= 0 && size_t(m) < props.destination.size() && size_t(m) < props.destination_angle.size())
        gates.push_back({props.destination[size_t(m)], heading(props.destination_angle[size_t(m)]), K::MidStation});
    std::vector<Gate> route{{controlPoint, {0, 0, 1}}};
    for (platform::Vec3 from = controlPoint; !gates.empty();) {
      const auto next = std::min_element(gates.begin(), gates.end(), [&](const Gate& a, const Gate& b) {
        return glm::length(a.at - from) < glm::length(b.at - from);
      });
      Gate g = *next;
      if (g.along == platform::Vec3{0}) g.along = glm::normalize(platform::Vec3{g.at.x - from.x, 0, g.at.z - from.z});
      route.push_back(g);
      from = g.at;
      gates.erase(next);
    }
    return route;
  }

  /// Flies every gate of `route` in turn; the index of the first one missed (or a mid station,
  /// which takes a landing), or −1.
  /// Slows down for the tighter turns: each gate is approached no faster than the speed at which
  /// the aeroplane turns as tightly as the legs before and after it need, the lever fully up again
  /// at the end.
  int FlyRoute(const std::vector<Gate>& route) {
    for (size_t i = 0; i < route.size(); ++i) {
      if (route[i].kind == Gate::Kind::MidStation) return int(i);
      if (!FlyThrough(route[i], 60, RouteSpeed(route, i))) return int(i);
    }
    if (pilot_.Lever() != 1) pilot_.SetLever(1);
    return -1;
  }

  /// The tightest radius (m) the path from gate `a` (along its direction) to gate `b` (along its)
  /// asks for: of the arc that leaves `a` along its direction and reaches `b`, and the arc that
  /// arrives at `b` along its direction; each turns by twice the angle between a direction and the
  /// chord.
  static float RadiusNeeded(const Gate& a, const Gate& b) {
    const auto heading = [](platform::Vec3 v) { return std::atan2(v.x, v.z); };
    const float chord = std::hypot(b.at.x - a.at.x, b.at.z - a.at.z);
    const float toward = heading(b.at - a.at);
    const auto radius = [&](float turn) {
      const float s = std::fabs(std::sin(std::remainder(turn, 2 * platform::kPi)));
      return s < 1e-4f ? INFINITY : chord / (2 * s);
    };
    float r = radius(toward - heading(a.along));
    if (b.along != platform::Vec3{0}) r = std::min(r, radius(heading(b.along) - toward));
    return r;
  }

  /// The aeroplane's turn radius at kTurnCheckSpeed (m), which ApproachSpeed scales by the speed
  /// squared; the validator measures it.
  float turnRadius = 790;
  static constexpr float kTurnCheckSpeed = 80;  // m/s

  /// The speed (m/s) to approach gate `i` of `route` at: as fast as turns as tightly as the legs
  /// into and out of it ask, with a margin; 0 (no limit) when that is faster than the aeroplane flies.
  float ApproachSpeed(const std::vector<Gate>& route, size_t i) const {
    float r = INFINITY;
    if (i > 0) r = RadiusNeeded(route[i - 1], route[i]);
    if (i + 1 < route.size()) r = std::min(r, RadiusNeeded(route[i], route[i + 1]));
    const float v = kTurnCheckSpeed * std::sqrt(r / turnRadius) * kTurnMargin;
    return v >= kNoLimitSpeed ? 0 : std::max(v, kTurnCheckSpeed);
  }

  /// ApproachSpeed for gate `i`, and the lever fully up again when that sets no limit (a slower
  /// gate before it left the lever down, where it would stay).
  float RouteSpeed(const std::vector<Gate>& route, size_t i) {
    const float v = ApproachSpeed(route, i);
    if (v == 0 && pilot_.Lever() != 1) pilot_.SetLever(1);
    return v;
  }

  /// Lands on `strip` and brakes to a stop with the button at `brakeButton` (none: rolls until
  /// the ground or the game stops it); false (saying why in `why`) when it does not come to rest
  /// on the strip.
  bool Land(const Strip& strip, const std::string& brakeButton, std::string& why) {
    touchdown = -1;
    const platform::Vec3 u = glm::normalize(platform::Vec3{strip.along.x, 0, strip.along.z});
    const platform::Vec3 right{u.z, 0, -u.x};
    const platform::Vec3 up{0, 1, 0};
    const platform::Vec3 aim = strip.nearEnd + u * strip.aimPast;
    const float slope = std::tan(strip.glideSlope * platform::kDegToRad);
    const float glideLength = kApproachHeight / slope;  // m before the aim point where the glide begins
    // The final approach begins here: on the centre line, high, far enough out to slow down.
    const platform::Vec3 final = aim - u * (glideLength + kSlowingDistance) + up * kApproachHeight;
    const platform::Vec3 p = Position();
    const float ahead = glm::dot(final - p, u), across = glm::dot(p - final, right);
    const platform::Vec3 circuitUp{0, strip.circuitHeight > 0 ? strip.circuitHeight - final.y : 0, 0};
    std::vector<Gate> circuit;
    if (ahead < kStraightIn || std::fabs(across) > kStraightIn) {
      // Downwind beside the final approach, then the turn onto it: on the aeroplane's side, or,
      // when the ground is known, on the side where it lies lower, and high enough above it.
      const auto downwind = [&](float side) {
        return Gate{final - u * kDownwindPast + right * (side * kDownwindOffset) + circuitUp, -u};
      };
      const auto highest = [&](const Gate& g) {
        const platform::Vec3 lineUp = final - u * kLineUp;
        float h = -INFINITY;
        for (const platform::Vec3 q : {g.at, (g.at + p) * 0.5f, (g.at + lineUp) * 0.5f, g.at - u * kDownwindTurn})
          h = std::max(h, groundBelow(q.x, q.z));
        return h;
      };
      float side = across < 0 ? -1.0f : 1.0f;
      Gate g = downwind(side);
      if (groundBelow) {
        const Gate other = downwind(-side);
        if (highest(other) < highest(g)) g = other;
        g.at.y = std::max(g.at.y, highest(g) + kCircuitClearance);
      }
      circuit.push_back(g);
    }
    circuit.push_back({final - u * kLineUp + circuitUp, u});
    if (groundBelow) {  // each leg of the circuit high enough above the ground it crosses
      platform::Vec3 from = p;
      for (Gate& g : circuit) {
        float highest = -INFINITY;
        for (float f = 0; f <= 1; f += kLegLook) {
          const platform::Vec3 q = from + (g.at - from) * f;
          highest = std::max(highest, groundBelow(q.x, q.z));
        }
        g.at.y = std::max(g.at.y, highest + kCircuitClearance);
        from = g.at;
      }
    }
    for (const Gate& g : circuit)
      if (!FlyThrough(g, 180 + glm::length(g.at - Position()) / kLeastGroundSpeed, kCircuitSpeed, kCircuitGateWidth)) {
        const platform::Vec3 at = Position();
        why = "did not reach the final approach (last at " + std::to_string(int(at.x)) + ", " +
              std::to_string(int(at.y)) + ", " + std::to_string(int(at.z)) + ")";
        return Done(false);
      }
    if (pilot_.Lever() != 1) pilot_.SetLever(1);  // the height is held with the engine until it idles

    const float carried = CarriedSpeedOf(Plane());
    const float approach = carried * kApproachMargin;  // down the glide path, to touch down slowly
    const float cruise = carried * kLevelMargin;       // while the height is held before it
    bool idling = false, holding = false, braking = false;
    struct NoseUp {  // the nose may rise on the glide and in the flare, until Land returns
      Pilot& pilot;
      explicit NoseUp(Pilot& p) : pilot(p) { pilot.noseUpLowAndSlow = true; }
      ~NoseUp() { pilot.noseUpLowAndSlow = false; }
    } noseUp(pilot_);
    for (double t = 0; t < 240; t += kStep) {
      if (Stopped()) {
        why = "the level ended before the stop";
        return Done(false);
      }
      const platform::Vec3 at = Position();
      const float toGo = glm::dot(aim - at, u);  // m to the aim point
      const float wheels = at.y - kWheelsBelowPivot - strip.nearEnd.y;  // m above the surface
      // An engine that runs up with the lever down is held back by the air brakes from the
      // slowing down on, to the stop.
      pilot_.AirBrakes(idling && pilot_.EngineRunsUp(Plane()));
      // On the wheels the nose is held a little down while the wings would still lift the
      // aeroplane off again.
      const float holdDown = Plane().ForwardSpeed() > approach * kHoldDownSpeed ? kHoldDownTilt : 0;
      if (braking) {
        pilot_.Tilt(0, holdDown);
        if (int(Plane().ForwardSpeed()) == 0) return Done(OnStrip(strip, u, why));  // stopped, as the game counts it
      } else if (OnGround()) {
        if (touchdown < 0) touchdown = glm::dot(at - strip.nearEnd, u);
        pilot_.Tilt(0, holdDown);
        if (brakeButton.empty()) {  // rolling on: the ground stops the aeroplane
          if (int(Plane().ForwardSpeed()) == 0) return Done(OnStrip(strip, u, why));
        } else {
          braking = bool(finger_.Tap(brakeButton));  // theme 1 shows the button once the wheels are on a runway
        }
      } else {
        // The engine runs down so that the speed has come down to the glide's when the glide begins:
        // kSlowingDistance from the fastest speed, less from a slower one.
        const float v = Plane().ForwardSpeed();
        const float slowing = kSlowingDistance * std::clamp((v - cruise) / (kFastSpeed - cruise), 0.0f, 1.0f);
        if (!idling && toGo <= glideLength + slowing) {
          pilot_.SetLever(0);  // the engine runs down while the height is held
          idling = true;
        }
        // Once slowed down the lever holds the speed: just over what carries the aeroplane while
        // the height is held, the slower approach speed down the glide path (the lift, and with it
        // the path, goes with the speed); over the surface the engine idles for the flare.
        const float hold = toGo > glideLength ? cruise : approach;
        const float pathHeight = std::clamp(toGo * slope + kPathOverAim, 0.0f, kApproachHeight);
        if (idling && v <= hold) holding = true;
        if (wheels < kIdleHeight) {
          if (pilot_.Lever() != 0) pilot_.SetLever(0);
        } else if (holding) {
          const float below = std::max(0.0f, pathHeight - wheels);  // m under the glide path
          const float lever = std::round(std::clamp(kHoldLeverValue + kSpeedGain * (hold - v) + kPathPower * below, 0.0f, 1.0f) / kLeverStep) * kLeverStep;
          if (lever != pilot_.Lever()) pilot_.SetLever(lever);
        }
        // The climb angle asked for (degrees): level at the approach height, then down the glide
        // path, steeper when above it and flatter when below, and nearly level just over the surface.
        const float onPath = toGo > glideLength ? 0 : -strip.glideSlope;
        // The flare: near the surface the sink eases off with the height left, down to kTouchdownSink.
        const float flare = -std::atan2(std::max(wheels * kFlareRate, kTouchdownSink), std::max(v, 1.0f)) * platform::kRadToDeg;
        const float climb = std::max(std::clamp(onPath - kPathGain * (wheels - pathHeight), -Pilot::kMaxPitch, 2.0f), flare);
        // The pilot noses up by 1.5 × the angle to its target; the target lies on the centre line.
        const float rise = Pilot::kLookAhead * std::tan(climb / 1.5f * platform::kDegToRad);
        pilot_.SteerThrough(Plane(), platform::Vec3{aim.x, at.y + rise, aim.z} + u * kLookBeyond, u);
      }
      Step();
    }
    why = braking || brakeButton.empty() ? "still rolling after 240 s"
          : OnGround()                   ? "no brake button at " + brakeButton
                                         : "not down after 240 s";
    return Done(false);
  }

  /// `strip` as a ship's deck: its glide path meets it nearer its end and is flatter, the flatter
  /// the shorter the deck, so that the aeroplane arrives slower and the float of the flare and
  /// the braking fit on it.
  static Strip OnDeck(Strip strip) {
    strip.aimPast = strip.length * kDeckAimShare;
    strip.glideSlope = std::min(kGlideSlope, strip.length * kDeckSlopePerMetre);
    return strip;
  }
  static constexpr float kDeckAimShare = 0.10f;        // of a deck's length where its glide path meets it
  static constexpr float kDeckSlopePerMetre = 0.015f;  // degrees of the path down to a deck per metre of it (Ship1's 400 m: 6°)

  /// The speed (m/s) at which the aeroplane's lift (growing with the speed squared, fading toward
  /// its zero-lift speed) carries the weight of its bodies.
  static float CarriedSpeedOf(const game::AeroplaneController& plane) {
    float mass = 0;
    for (const auto* body : plane.GetGameObject().GetComponentsInChildren<platform::Rigidbody>())
      if (body->UseGravity()) mass += body->Mass();
    const float weight = mass * kGravity;
    const auto lift = [&](float v) { return v * v * plane.m_Lift * std::max(0.0f, 1 - v / plane.m_ZeroLiftSpeed); };
    float lo = 0, hi = plane.m_ZeroLiftSpeed / 2;  // the lift is largest at two thirds of the zero-lift speed
    if (lift(hi) < weight) return hi;  // never carried by the lift alone: its fastest lift
    for (int i = 0; i < 30; ++i) (lift((lo + hi) / 2) < weight ? lo : hi) = (lo + hi) / 2;
    return hi;
  }

  /// How far from the gate's point the aeroplane crossed its plane in the last FlyThrough (m).
  float lastMiss = 0;
  /// When set, the height of the ground (m) below a point (x, z): the landing's circuit keeps
  /// clear of it.
  std::function<float(float, float)> groundBelow;
  /// When set and true, FlyThrough and Land give up (a level lost, an offer open).
  std::function<bool()> stopWhen;

  /// Where the wheels came down, in metres past the strip's near end (after Land; −1 before).
  float touchdown = -1;

  platform::Vec3 Position() const { return Plane().GetTransform().Position(); }

 private:
  static constexpr double kStep = 0.1;  // seconds between two looks at the instruments
  static constexpr float kSpeedHoldMargin = 20;  // m above the roll tilt's gate before the speed is held
  static constexpr float kTurnMargin = 0.85f;    // of the speed that just makes a turn
  static constexpr float kNoLimitSpeed = 130;    // m/s: faster than any aeroplane flies the route

  static constexpr float kGravity = 9.81f;       // m/s²
  static constexpr float kApproachMargin = 0.83f; // of the speed at which the lift carries the weight, down the glide
  static constexpr float kLevelMargin = 1.0f;     // of it while holding the height before the glide
  static constexpr float kHoldLeverValue = 0.1f; // the lever's value that holds the throttle
  static constexpr float kSpeedGain = 0.3f;      // lever per m/s under the approach speed
  static constexpr float kPathPower = 0.1f;       // lever per m under the glide path
  static constexpr float kLeverStep = 0.05f;     // the lever moves in steps this big

  static constexpr float kLineUp = 1500;           // m of centre line flown before the engine is throttled back
  static constexpr float kStraightIn = 1500;       // m: a final approach this far ahead and aside is flown straight
  static constexpr float kDownwindOffset = 3200;   // m beside the final approach (two turns' width)
  static constexpr float kDownwindPast = 1500;     // m past its start before the turn onto it
  static constexpr float kLeastGroundSpeed = 50;   // m/s: a leg of the circuit takes at most its length at this
  static constexpr float kDownwindTurn = 1500;     // m of the turn onto the final approach beyond the downwind point
  static constexpr float kCircuitClearance = 120;  // m above the highest ground of the circuit
  static constexpr float kLegLook = 0.05f;         // of a circuit leg between two looks at the ground
  static constexpr float kCircuitSpeed = 85;       // m/s: the circuit's turns fit well inside its width
  static constexpr float kCircuitGateWidth = 500;  // m: a circuit's point is passed this close to it

  static bool OnGround() {
    const game::WheelGroundCheck* ground = game::WheelGroundCheck::myScript.Get();
    return ground && ground->Is_OnGround;
  }
  bool OnStrip(const Strip& strip, platform::Vec3 u, std::string& why) const {
    const platform::Vec3 d = Position() - strip.nearEnd;
    const float along = glm::dot(d, u), across = glm::dot(d, platform::Vec3{u.z, 0, -u.x});
    if (along >= 0 && along <= strip.length) return true;
    why = "stopped " + std::to_string(int(along)) + " m along the strip, " + std::to_string(int(across)) + " m across";
    return false;
  }
  void Step() { frames_(int(kStep * 60 + 0.5)); }
  /// The end of a landing: the air brakes let go.
  bool Done(bool landed) {
    pilot_.AirBrakes(false);
    return landed;
  }
  bool Stopped() const { return stopWhen && stopWhen(); }

  const game::AeroplaneController& Plane() const { return *game::AeroplaneController::myScript; }

  Pilot& pilot_;
  Finger& finger_;
  std::function<void(int)> frames_;
};

}  // namespace autopilot
