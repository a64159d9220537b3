#pragma once
// TiltOptions: the options page's tilt controls, through the player's stored tilt options
// (TiltSettings): the sensitivity in steps of 25 % (50 … 300 %), the pitch direction, and
// recentring (the way the device is held now becomes level). The labels show the stored values
// each time the page is shown and after every change.
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class TiltOptions : public Component {
 public:
  int sensitivityStep = 25;     // percent per press
  Ref<Text> Text_Sensitivity;   // "100 %"
  Ref<Text> Text_InvertPitch;   // "ON" / "OFF"
  Ref<Text> Text_Status;        // optional: what the last press did

  void OnEnable() override;
  void LessSensitive();
  void MoreSensitive();
  void ToggleInvertPitch();
  void Recentre();

  static void describe(TypeInfo<TiltOptions>& t);

 private:
  void StepSensitivity(int steps);
  void Refresh();
  void Say(const std::string& status);
};

}  // namespace game
