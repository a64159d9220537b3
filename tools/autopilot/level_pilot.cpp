/*
 * Plays a level from the stored choice to the star rating and works out where the aeroplane lands.
 * The level is entered, START is tapped, the gates are flown in route order with stops at mid
 * stations, then come the landing and the victory page. A step that fails gives a reason, and that
 * ends the flight. The strip helpers pick a landing direction by the height left above the ground.
 * Progress is read from the game's static scripts, so a flight needs a running level.
 */
#include "autopilot/level_pilot.h"

#include "autopilot/layout_check.h"

#include <cmath>

#include "app/level_choice.h"
#include "flight/arcade/aeroplane_controller.h"
#include "missions/add_ons.h"
#include "missions/game_manager.h"
#include "missions/ground_check.h"
#include "missions/level_full_data.h"
#include "missions/level_manager.h"
#include "missions/rewards_tween.h"
#include "missions/timer_script.h"
#include "missions/wheel_ground_check.h"
#include "platform/physics/box_collider.h"

namespace autopilot {

namespace {

constexpr float kStopTriggerLength = 700;  // m: the destination's stop trigger along the strip (Props/DestinationPoint)
constexpr float kTriggerInset = 150;       // m further into the trigger the autopilot aims, to stop well inside it
constexpr float kShortStrip = 1000;        // m: shorter, a ship's deck (Autopilot::OnDeck)
constexpr double kPopUpSeconds = 0.6;      // the task pop-up and the controls fade in
constexpr double kIntroSeconds = 12;       // the passenger intro takes 7.5 s; longer is a fault
constexpr double kRatingSeconds = 2.5;     // the victory page's stars come in one by one
constexpr float kMidTouchdownBefore = 120; // m before a mid station's trigger where the wheels come down
constexpr double kMidPanelSeconds = 4;     // the mid station's panel opens a second after the stop

platform::Vec3 Flat(platform::Vec3 v) { return glm::normalize(platform::Vec3{v.x, 0, v.z}); }

/// The strip along `u` centred on `centre`, landed on from the end nearer to `from`.
Autopilot::Strip Facing(platform::Vec3 centre, platform::Vec3 u, float length, platform::Vec3 from) {
  // A positive dot product means that flying along u would lead towards `from`. For a 700 m strip
  // along +z approached from the +z side, u becomes -z and the near end lies 350 m on the +z side
  // of the centre.
  if (glm::dot(from - centre, u) > 0) u = -u;  // come in from the end on `from`'s side
  return {centre - u * (length / 2), u, length};
}

// Without a game manager the answer is AtInGame, so a missing one does not read as a won or lost
// level.
game::GameManager::GameState State() {
  const game::GameManager* game = game::GameManager::myScript.Get();
  return game ? game->MyGameState : game::GameManager::GameState::AtInGame;
}

}  // namespace

std::optional<Autopilot::Strip> StripOfObject(const platform::GameObject& ground, platform::Vec3 from) {
  const auto* box = ground.GetComponent<platform::BoxCollider>();
  if (!box) return std::nullopt;
  const platform::Transform& t = ground.GetTransform();
  // The box's centre raised by half its height is the middle of its top face, here taken into
  // world space.
  const platform::Vec3 top = t.TransformPoint(box->Center() + platform::Vec3{0, box->Size().y / 2, 0});
  Autopilot::Strip strip = Facing(top, Flat(t.Forward()), box->Size().z, from);
  return strip.length < kShortStrip ? Autopilot::OnDeck(strip) : strip;
}

Autopilot::Strip StripOfDestination(platform::Vec3 pivot, float headingDegrees, platform::Vec3 from) {
  const float h = headingDegrees * platform::kDegToRad;
  Autopilot::Strip strip = Facing(pivot, {std::sin(h), 0, std::cos(h)}, kStopTriggerLength, from);
  strip.aimPast = Autopilot::kAimPast + kTriggerInset;
  return strip;
}

Autopilot::Strip MidStationStrip(platform::World& world, const Autopilot::Gate& station, platform::Vec3 from) {
  // Undoes the sine and cosine in StripOfDestination, which is why x comes first: a station facing
  // +x gives 90°.
  const float heading = std::atan2(station.along.x, station.along.z) * platform::kRadToDeg;
  Autopilot::Strip strip = ClearerApproach(world, StripOfDestination(station.at, heading, from));
  // Set last, to replace the aim point from StripOfDestination whichever end was chosen. The
  // negative value moves the aim to 120 m before the near end.
  strip.aimPast = -kMidTouchdownBefore;
  return strip;
}

// Follows a glide that levels off at the approach height, looks every 100 m from 400 m out, and
// keeps the smallest gap. A negative margin means the ground rises above the path; infinity means
// no ground was found.
float ApproachMargin(platform::World& world, const Autopilot::Strip& strip) {
  constexpr float kStripItself = 400, kLook = 100;  // m
  const float slope = std::tan(Autopilot::kGlideSlope * platform::kDegToRad);
  const float out = Autopilot::kApproachHeight / slope + Autopilot::kSlowingDistance + strip.aimPast;
  float margin = INFINITY;
  for (float d = kStripItself; d <= out; d += kLook) {
    const platform::Vec3 p = strip.nearEnd - strip.along * d;
    const float path = strip.nearEnd.y + std::min(d * slope, Autopilot::kApproachHeight);
    margin = std::min(margin, path - GroundHeight(world, p.x, p.z));
  }
  return margin;
}

Autopilot::Strip ClearerApproach(platform::World& world, const Autopilot::Strip& strip) {
  constexpr float kEnough = 30;  // m of the final approach above the ground
  Autopilot::Strip other = strip;
  other.nearEnd = strip.nearEnd + strip.along * strip.length;
  other.along = -strip.along;
  const float here = ApproachMargin(world, strip);
  // The other end has to be strictly better, but need not reach 30 m: margins of 12 and 20 switch
  // ends, 12 and 8 do not. From 30 m up the second approach is not measured, which saves its rays.
  return here >= kEnough || ApproachMargin(world, other) <= here ? strip : other;
}

// Members are built in the order the class declares them, so `frames_` must stay declared after
// finger and autopilot: it moves away the function they are given. The world is held by reference
// and must outlive this object.
LevelPilot::LevelPilot(platform::World& world, platform::DeviceInput& input, std::function<void(int)> frames)
    : finger(world, input, frames),
      pilot(finger, input),
      autopilot(pilot, finger, frames),
      world_(world),
      frames_(std::move(frames)) {
  // A flight stops as soon as the level cannot be won any more: an open continue offer, a defeat.
  autopilot.groundBelow = [&world](float x, float z) { return GroundHeight(world, x, z); };
  autopilot.stopWhen = [] { return game::LevelManager::Lfailed || State() == game::GameManager::GameState::AtLevelF; };
}

// Tests before each frame, so a condition that already holds costs none, and once more after the
// last. Time is counted in frames of 1/60 s: 0.5 s allows about 30.
bool LevelPilot::Until(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += 1.0 / 60) {
    if (done()) return true;
    frames_(1);
  }
  return done();
}

std::string LevelPilot::Enter(const LevelOrder& order) {
  app::LevelChoice choice;
  choice.level = order.Name();
  choice.theme = order.theme;
  choice.plane = order.plane;
  choice.training = -1;
  std::string scene;
  if (std::string why = app::StoreLevelChoice(world_, choice, scene); !why.empty()) return why;
  if (!world_.Scenes().LoadImmediately(scene)) return "the scene " + scene + " does not load";
  // The flight needs both the level manager and the aeroplane; the limit turns a scene that never
  // gets there into an error.
  if (!Until([] { return bool(game::LevelManager::myScript) && bool(game::AeroplaneController::myScript); }, 10))
    return "the gameplay scene did not start within 10 s";
  frames_(2);
  return "";
}

std::optional<platform::Vec3> LevelPilot::ControlPoint() const {
  const game::LevelManager* run = game::LevelManager::myScript.Get();
  const platform::Transform* point = run && run->pos ? run->pos->GetTransform().Find("ControlPoint") : nullptr;
  if (!point) return std::nullopt;
  return point->Position();
}

// Theme 1 lands on a destination of the layout; other themes take an object's name from the level
// manager and look it up in the world. Every empty result sets `why` first.
std::optional<Autopilot::Strip> LevelPilot::LandingStrip(int theme, platform::Vec3 from, std::string& why) const {
  const game::LevelManager* run = game::LevelManager::myScript.Get();
  if (!run) return why = "no level is running", std::nullopt;
  if (theme != 1) {
    const char* target = game::LevelManager::LandingTarget(theme, run->Selected_Level);
    if (!target) {
      why = "theme " + std::to_string(theme) + " has no landing at level " + std::to_string(run->Selected_Level);
      return std::nullopt;
    }
    const platform::GameObject* ground = world_.Find(target);
    if (!ground) return why = std::string("the world has no ") + target, std::nullopt;
    auto strip = StripOfObject(*ground, from);
    if (!strip) why = std::string(target) + " has no box collider to land on";
    else *strip = ClearerApproach(world_, *strip);
    return strip;
  }
  const game::AddOns* props = run->_LFULLDATA ? run->_LFULLDATA->GetGameObject().GetComponent<game::AddOns>() : nullptr;
  if (!props) return why = "the layout has no AddOns", std::nullopt;
  for (size_t i = 0; i < props->destination.size(); ++i) {
    // mid_points holds indices into destination. If it holds just 0, destination 0 is passed over
    // and destination 1 is the landing.
    if (std::find(props->mid_points.begin(), props->mid_points.end(), int(i)) != props->mid_points.end()) continue;
    return ClearerApproach(world_, StripOfDestination(props->destination[i], props->destination_angle[i].y, from));
  }
  why = "the layout has no destination";
  return std::nullopt;
}

LevelOutcome LevelPilot::FlyFromTaskPopUp(const std::function<std::string()>& whenFlying) {
  // 36 frames, so the pop-up has faded in before its button is tapped.
  frames_(int(kPopUpSeconds * 60));
  if (TapResult tap = finger.Tap(kStartButton); !tap) {
    LevelOutcome out;
    out.why = tap.why;
    return out;
  }
  return FlyAfterStart(whenFlying);
}

LevelOutcome LevelPilot::FlyAfterStart(const std::function<std::string()>& whenFlying) {
  LevelOutcome out;
  game::LevelManager* run = game::LevelManager::myScript.Get();
  if (!run) return out.why = "no level is running", out;
  pilot.Tilt(0, 0);
  if (!Until([&] { return run->Is_LevelStarted; }, kIntroSeconds)) return out.why = "flying did not begin after the intro", out;
  // Taken after the intro, so that is not counted as time used; the wait for the lever below is.
  const double start = Now();
  out.secondsAllowed = run->_LFULLDATA ? run->_LFULLDATA->LeveL_Time : 0;
  frames_(int(kPopUpSeconds * 60));  // the lever fades in with the HUD
  pilot.SetLever(1);
  // Adds one cause at most: a crash comes before the clock, and the clock before the defeat text.
  // An empty reason stays empty, so a completed level can be closed here too.
  const auto finish = [&](std::string why) {
    // Say how the level ended when it did.
    if (!why.empty() && game::GroundCheck::crashLife) {
      const platform::Vec3 at = autopilot.Position();
      why += " (crashed at " + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) + ", " + std::to_string(int(at.z)) + ")";
    }
    else if (!why.empty() && game::LevelManager::Lfailed) why += " (the clock ran out)";
    else if (!why.empty() && State() == game::GameManager::GameState::AtLevelF && run->DefeatMeassageTxt)
      why += " (" + run->DefeatMeassageTxt->text + ")";
    out.why = std::move(why);
    out.secondsUsed = Now() - start;
    if (const game::WheelGroundCheck* g = game::WheelGroundCheck::myScript.Get()) out.ground = g->GroundName;
    return out;
  };
  if (whenFlying)
    if (std::string why = whenFlying(); !why.empty()) return finish(why);

  const std::optional<platform::Vec3> controlPoint = ControlPoint();
  const auto* props = run->_LFULLDATA ? run->_LFULLDATA->GetGameObject().GetComponent<game::AddOns>() : nullptr;
  if (!controlPoint || !props) return finish("the level has no control point or no layout");
  const std::vector<Autopilot::Gate> route = Autopilot::RouteOf(*props, *controlPoint);
  const auto where = [&](size_t i) {
    const platform::Vec3 at = route[i].at;
    return "gate " + std::to_string(i) + " at (" + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) + ", " +
           std::to_string(int(at.z)) + ")";
  };
  for (size_t i = 0; i < route.size(); ++i) {
    if (route[i].kind == Autopilot::Gate::Kind::MidStation) {
      if (std::string why = StopAtMidStation(route[i]); !why.empty()) return finish(why + " at the mid station, " + where(i));
      continue;
    }
    // Remembered before the leg, so that a ring collected earlier cannot pass for this one.
    const int rings = run->CollectedRings;
    if (!autopilot.FlyThrough(route[i], 60, autopilot.RouteSpeed(route, i))) return finish("did not reach " + where(i));
    // A ring counts on entering its trigger, which lies ahead of the plane the gate is passed at.
    if (route[i].kind == Autopilot::Gate::Kind::Ring &&
        !Until([&] { return run->CollectedRings > rings; }, 0.5))
      return finish("flew past the ring at " + where(i) + ", " + std::to_string(int(autopilot.lastMiss)) + " m from its centre");
  }
  if (pilot.Lever() != 1) pilot.SetLever(1);
  std::string why;
  // The position at the route's end decides which end of the strip is tried first.
  const std::optional<Autopilot::Strip> strip = LandingStrip(run->Selected_Theme, autopilot.Position(), why);
  if (!strip) return finish(why);
  if (!autopilot.Land(*strip, kBrakeButton, why)) return finish(why);
  if (!Until([] { return State() != game::GameManager::GameState::AtInGame; }, 2))
    return finish("stopped on " + game::WheelGroundCheck::myScript->GroundName + " and the level went on");
  // Records time and ground as soon as the level ends, so a win does not count the waits for the
  // page and its stars.
  out = finish("");
  if (State() != game::GameManager::GameState::AtLevelC) return finish("stopped and lost");
  if (!Until([&] { return finger.Shown(kVictoryPage); }, 6)) return finish("no victory page");
  frames_(int(kRatingSeconds * 60));
  const game::Rewards_Tween* rewards = game::Rewards_Tween::myScript.Get();
  const auto shown = [&](size_t i) { return rewards && rewards->Stars.size() > i && rewards->Stars[i] && rewards->Stars[i]->ActiveSelf(); };
  out.won = true;
  // The third star means 3 and the second 2; a won level gets 1 even when no star is seen.
  out.stars = shown(2) ? 3 : shown(1) ? 2 : 1;
  return out;
}

// The order matters: the panel opens only after the stop, and the intro follows the tap on
// continue. Success leaves the lever up, ready for the leg to the next gate.
std::string LevelPilot::StopAtMidStation(const Autopilot::Gate& station) {
  std::string why;
  if (!autopilot.Land(MidStationStrip(world_, station, autopilot.Position()), "", why)) return why;
  if (!Until([&] { return finger.Shown(kMidStationContinue); }, kMidPanelSeconds)) return "no mid-station panel after the stop";
  if (TapResult tap = finger.Tap(kMidStationContinue); !tap) return tap.why;
  // The intro comes again and ends by letting the aeroplane go (the brakes off).
  const game::LevelManager* run = game::LevelManager::myScript.Get();
  // Without a level manager this stays false, and the wait ends after 12 s with the reason.
  if (!Until([&] { return run && !run->ApplyBrakes; }, kIntroSeconds)) return "the aeroplane was not let go after the intro";
  pilot.SetLever(1);
  return "";
}

LevelOutcome LevelPilot::Fly(const LevelOrder& order, const std::function<std::string()>& whenFlying) {
  if (std::string why = Enter(order); !why.empty()) {
    LevelOutcome out;
    out.why = why;
    return out;
  }
  return FlyFromTaskPopUp(whenFlying);
}

}  // namespace autopilot
