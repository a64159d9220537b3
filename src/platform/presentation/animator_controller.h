#pragma once
// AnimatorController: the parameters, states and transitions an Animator runs. Read from
// content/animators/<name>.json:
//
//   {"parameters": [{"name": "GearState", "type": "int", "default": 1},   int, float, bool, trigger
//                   {"name": "show", "type": "trigger"}],
//    "states": [{"name": "Down", "clip": "GearDown", "speed": 1, "loop": false}, …],
//                                        a state without a clip holds the pose it found
//    "defaultState": "Down",             the first state when omitted
//    "defaultTime": 1,                   normalised time the default state starts at (0)
//    "transitions": [
//      {"from": "Down", "to": "Up",      "from": "*" is any state
//       "conditions": [{"parameter": "GearState", "mode": "equals", "value": -1}],
//                                        modes: equals, notEquals, greater, less (int, float);
//                                        equals (bool); triggers need none and are used up
//       "exitTime": 1,                   only once the state's normalised time has reached this;
//                                        with no conditions, it fires then
//       "duration": 0.2,                 seconds of blending into the new state (0)
//       "offset": 0,                     normalised time the new state starts at (0)
//       "mirror": true,                  start at 1 − the old state's normalised time instead:
//                                        reverses a motion midway into its mirror clip
//       "toSelf": true}]}                an any-state transition may restart the state it is in (true)
//
// Each frame the any-state transitions are tried first, then those of the current state, in
// file order; the first whose conditions all hold fires.
#include <string>
#include <vector>

#include "platform/core/json.h"

namespace platform {

enum class ParameterType { Int, Float, Bool, Trigger };
enum class ConditionMode { Equals, NotEquals, Greater, Less, Set };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Int;
  float defaultValue = 0;  // ints and bools as numbers
};

struct AnimatorCondition {
  int parameter = -1;  // index into the parameters
  ConditionMode mode = ConditionMode::Set;
  float value = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index; −1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1;  // normalised; < 0: none
  float duration = 0;   // seconds
  float offset = 0;     // normalised
  bool mirror = false;
  bool toSelf = true;
};

struct AnimatorState {
  std::string name;
  std::string clip;  // empty: no motion
  float speed = 1;
  bool loop = false;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;
  float defaultTime = 0;

  int FindParameter(const std::string& parameter) const;
  int FindState(const std::string& state) const;
};

/// Reads a controller document; problems are added as "<pointer>: what is wrong" and make it unusable.
AnimatorController ParseAnimatorController(const Json& document, const std::string& name,
                                           std::vector<std::string>& problems);

}  // namespace platform
