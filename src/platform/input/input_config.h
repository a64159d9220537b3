#pragma once
// The input configuration: named axes and buttons that game code reads ("Horizontal",
// "CameraZoom", "Fire1"), and which device controls drive them. Read from content/input.json:
//
//   {"axes": [{"name": "Horizontal", "range": [-1, 1], "default": 0,
//              "keys": {"negative": ["Left", "A"], "positive": ["Right", "D"]},
//              "sticks": ["Pad LeftX"], "deadZone": 0.15, "scale": 1,
//              "sensitivity": 3, "gravity": 3}, …],
//    "buttons": [{"name": "Fire1", "keys": ["LeftCtrl", "Mouse0", "Pad A"]}, …]}
//
// An axis reads its default (the rest value, set by tests and the front end with SetAxis) plus
// scale × (the key value + every stick beyond its dead zone), clamped to its range. The key value
// moves toward +1 / −1 while a positive / negative key is held at `sensitivity` per second, and
// back to 0 at `gravity` per second (0: at once). Key and stick names are the front end's:
// letters "A" … "Z", digits "0" … "9", "Left", "Right", "Up", "Down", "Space", "Return",
// "Escape", "Backspace", "Tab", "F1" … "F10" (F1 opens the desktop's key help), "LeftShift",
// "RightShift", "LeftCtrl", "RightCtrl", "PageUp", "PageDown", mouse buttons "Mouse0" … "Mouse2", gamepad buttons "Pad A", "Pad B", "Pad X",
// "Pad Y", "Pad Start", "Pad Back", "Pad LeftShoulder", "Pad RightShoulder"; sticks
// "Pad LeftX", "Pad LeftY", "Pad RightX", "Pad RightY", "Pad TriggerLeft", "Pad TriggerRight"
// (−1 … 1, y up, triggers 0 … 1), "Pad Triggers" (the right trigger less the left), "Mouse DeltaX", "Mouse DeltaY" (pixels moved this frame),
// "Mouse ScrollWheel" (notches this frame).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"

namespace platform {

class ContentFiles;
class Log;

struct AxisConfig {
  std::string name;
  float min = -1, max = 1;   // range
  float defaultValue = 0;    // rest value
  std::vector<std::string> positiveKeys, negativeKeys;
  std::vector<std::string> sticks;
  float deadZone = 0;        // stick values within ± this read 0
  float scale = 1;           // axis units per unit of keys and sticks
  float sensitivity = 3;     // key value change per second toward a held key; 0: at once
  float gravity = 3;         // key value change per second back to rest; 0: at once
};

struct ButtonConfig {
  std::string name;
  std::vector<std::string> keys;
};

struct InputConfig {
  std::vector<AxisConfig> axes;
  std::vector<ButtonConfig> buttons;
};

/// Reads a configuration document; problems are logged as "<label>: <pointer>: what is wrong"
/// and the entry in question is left out.
InputConfig ParseInputConfig(const Json& document, const std::string& label, Log& log);
/// Reads `path` ("input.json") of `files`; an unreadable file gives an empty configuration.
InputConfig LoadInputConfig(const ContentFiles& files, std::string_view path, Log& log);
/// Reads the file `file` the same way.
InputConfig LoadInputConfig(const std::filesystem::path& file, Log& log);

}  // namespace platform
