#pragma once
// A whole level flown the way a player flies it, for the autopilot tool, the level validator and
// flow tests: the choice stored as the level page stores it (or the game already in the level),
// START on the task pop-up, the lever up once flying begins, the route's gates from the control
// point, then a landing on the strip the level's theme asks for (theme 1: the destination's strip;
// themes 2 and 3: the deck or runway of the level end's table) and the stop, then the victory page
// and its rating. Only device input flies the aeroplane: tilt, the lever and the brake button.
#include <functional>
#include <optional>
#include <string>

#include "autopilot/autopilot.h"
#include "platform/core/world.h"
#include "platform/input/device_input.h"

namespace autopilot {

/// Which level to fly, as `flightgame --level SET/LEVEL --theme T --plane N` names it.
struct LevelOrder {
  int set = 1, level = 1, theme = 1, plane = 1;
  std::string Name() const { return std::to_string(set) + "/" + std::to_string(level); }
};

/// How a flight went.
struct LevelOutcome {
  bool won = false;
  std::string why;          // what went wrong, when not won
  double secondsUsed = 0;   // game seconds from the start of flying to the completion (or the end)
  int secondsAllowed = 0;   // the layout's countdown (LeveL_Time), time rings not counted
  int stars = 0;            // the victory page's rating: 1 … 3, 0 when not won
  std::string ground;       // the ground the wheels last stood on

  /// Share of the allowed time left over (0.2 = 20 %).
  double Spare() const { return secondsAllowed > 0 ? 1 - secondsUsed / secondsAllowed : 0; }
};

class LevelPilot {
 public:
  static constexpr const char* kStartButton = "TaskPopUp/Panel/Btn_Start";
  static constexpr const char* kBrakeButton = "Hud/BrakeButton";
  static constexpr const char* kVictoryPage = "VictoryPage";
  static constexpr const char* kMidStationContinue = "Hud/MidStation/Panel/Continue";

  /// Flies in `world`, whose frames `frames(n)` runs, with `input` as the phone.
  LevelPilot(platform::World& world, platform::DeviceInput& input, std::function<void(int)> frames);

  /// Stores the order as the level page does (a player past the training) and arrives through the
  /// loading scene at the task pop-up; "" or why not.
  std::string Enter(const LevelOrder& order);
  /// From the task pop-up of the level the game is in to the victory page's rating (or the end).
  /// `whenFlying`, when given, runs once flying has begun (the props are built, the lever is up);
  /// a reason it returns ends the flight there.
  LevelOutcome FlyFromTaskPopUp(const std::function<std::string()>& whenFlying = {});
  /// The same once START has been pressed (and a training's walkthrough answered).
  LevelOutcome FlyAfterStart(const std::function<std::string()>& whenFlying = {});
  /// Enter, then FlyFromTaskPopUp.
  LevelOutcome Fly(const LevelOrder& order, const std::function<std::string()>& whenFlying = {});

  /// The strip the running level lands on in `theme`, approached from `from`; empty when the
  /// level has no such strip (`why` says why).
  std::optional<Autopilot::Strip> LandingStrip(int theme, platform::Vec3 from, std::string& why) const;
  /// The control point of the running level's start pose, or empty.
  std::optional<platform::Vec3> ControlPoint() const;

  Finger finger;
  Pilot pilot;
  Autopilot autopilot;

 private:
  double Now() const { return world_.GetTime().Seconds(); }
  /// Lands at the mid station `station`, rolls into it, waits for its panel, taps continue, waits
  /// out the intro that follows and opens the throttle for the take-off; "" or why not.
  std::string StopAtMidStation(const Autopilot::Gate& station);
  /// Runs frames until `done` or `seconds` of game time; whether it came true.
  bool Until(const std::function<bool()>& done, double seconds);

  platform::World& world_;
  std::function<void(int)> frames_;
};

/// The strip of a runway or deck object (its box collider's top face), landed on from the end
/// nearer to `from`; empty when the object has no box collider.
std::optional<Autopilot::Strip> StripOfObject(const platform::GameObject& ground, platform::Vec3 from);
/// The strip a mid station (a route gate) is landed at from `from`: its stop trigger, touched
/// down on before it so that the aeroplane rolls into it on its wheels.
Autopilot::Strip MidStationStrip(platform::World& world, const Autopilot::Gate& station, platform::Vec3 from);
/// How far (m) the final approach to `strip` stays above the ground at its lowest.
float ApproachMargin(platform::World& world, const Autopilot::Strip& strip);
/// `strip`, or the same strip landed on from its other end when only that approach is clear of
/// the ground.
Autopilot::Strip ClearerApproach(platform::World& world, const Autopilot::Strip& strip);
/// The strip of a destination's stop trigger (700 m along its heading, centred on its pivot),
/// landed on from the end nearer to `from`, aimed 150 m further in so that the stop falls well inside.
Autopilot::Strip StripOfDestination(platform::Vec3 pivot, float headingDegrees, platform::Vec3 from);

}  // namespace autopilot
