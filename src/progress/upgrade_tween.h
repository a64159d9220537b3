#pragma once
// Upgrade_Tween: the plane page (the hangar). Its arrows move the hangar camera from aeroplane to
// aeroplane (1 … 15) and show that aeroplane's details panel; opening the page on a fresh install
// starts the training flight instead, and after the training flight shows the training pop-ups.
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class Upgrade_Tween : public Component {
 public:
  static constexpr int kPlanes = 15;
  static constexpr float kDimmed = 0.2f;  // alpha of an arrow at the end of the row

  static inline Ref<Upgrade_Tween> myScript;

  int PlaneCount = 1;  // the aeroplane on show, 1 … 15
  Ref<GameObject> Btn_BackA, Btn_NextA;  // previous and next arrows (objects with images)
  std::vector<Ref<GameObject>> Planes;        // hangar spots; child 0 of each is the camera mark
  std::vector<Ref<GameObject>> PlaneDetails;  // child 1: owned controls; child 2: buy controls
  Ref<GameObject> UpgradePage;                // the page's user interface

  void Awake() override { myScript = this; }

  void Upgrade_In();
  void Upgrade_Out();
  /// Back to the main menu.
  void GoHome();
  /// The back key while the training pop-ups are up: closes them, then the key goes home.
  void OnTrainingPopup();
  /// Steps on to the stored aeroplane ("Selected_FlightC").
  void Check();
  /// The next and previous arrows.
  void MoveNext();
  void MoveBack();

  static void describe(TypeInfo<Upgrade_Tween>& t);

 private:
  void ShowPlane();  // moves the camera to plane PlaneCount
  void SetDetails(int planeIndex, bool shown);
  void SetArrows();
};

}  // namespace game
