#pragma once
// TiltSettingsShortcuts: named input buttons (content/input.json; F2 … F5 on a desktop) that
// change the player's tilt options through TiltSettings, and a label that says what changed for
// a few seconds. One per gameplay screen.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class TiltSettingsShortcuts : public Component {
 public:
  std::string recentreButton = "TiltRecentre";
  std::string lessSensitiveButton = "TiltLessSensitive";
  std::string moreSensitiveButton = "TiltMoreSensitive";
  std::string invertPitchButton = "TiltInvertPitch";
  int sensitivityStep = 25;   // percent per press
  Ref<Text> Text_Status;      // optional: shows the change
  float statusSeconds = 2.5f; // real seconds the change stays shown

  void Update() override;
  static void describe(TypeInfo<TiltSettingsShortcuts>& t);

 private:
  void Show(std::string status);

  int recentre_ = -2, less_ = -2, more_ = -2, invert_ = -2;  // button indices; -2: not looked up yet
  float statusLeft_ = 0;
};

}  // namespace game
