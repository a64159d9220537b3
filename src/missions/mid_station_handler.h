#pragma once
// MidStationHandler: the mid-station panel of the HUD. When the aeroplane has stopped at a mid
// station the panel names the next destination and holds the brakes; its continue button (and the
// back key while it is open) sends the aeroplane on: the intro runs again and releases it.
// OnEnableMidStation, on the panel, installs and removes that back action as the panel comes and
// goes.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class MidStationHandler : public Component {
 public:
  static inline Ref<MidStationHandler> mee;
  /// The name of the mid station reached last ("" at start).
  static inline std::string NextStation;

  Ref<GameObject> Mobj;      // the mid-station panel
  Ref<Text> NextStation_txt;

  void Awake() override { mee = this; }
  /// Opens the panel with the next station's name and sets the HUD brake switch.
  void OpenMidComplete();
  /// The continue button: closes the panel and starts the next leg.
  void ContinueJourney();
  void SetOnEnable();
  void SetOnDisable();

  static void describe(TypeInfo<MidStationHandler>& t);
};

class OnEnableMidStation : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
