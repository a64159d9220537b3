#pragma once
// RandomOpner: the passenger bus intro. On its first frame it picks one of the scene's buses at
// random, switches it on and hangs the intro camera's anchor (`CamObj`) on it. StartBus runs the
// scripted scene on that bus (the level run calls it at the task pop-up's start and again after a
// mid station):
//
//   step 0  the intro camera takes its second place; black at once              wait 0.5 s
//   step 1  fade in; the bus 100 m behind the aeroplane's start (along −z) drives
//           60 m toward it in 6 s, linear, after 0.5 s ("vhmove")              wait 6 s
//   step 2  fade to black                                                       wait 1 s
//   step 3  wheels stop; fade in; intro camera off, main camera on; the level
//           is assigned, or after a mid station the braked aeroplane released   wait 1.5 s
//
// so the level is assigned 7.5 s after StartBus. StopIt (the skip button) ends the sequence
// wherever it is and leaves the bus where it is; a picture that was black then fades in, one that
// was fading in goes on. Times are game time.
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class AlphaScript;
class FollowCameraBus;

class RandomOpner : public Component {
 public:
  static inline Ref<RandomOpner> mee;

  /// Metres behind the aeroplane (along −z) where the bus starts, how far it drives, and when.
  static constexpr float kBusBehind = 100, kBusDrive = 60;
  static constexpr float kDriveSeconds = 6, kDriveDelay = 0.5f;
  /// Seconds the picture takes to come back when the intro is skipped in the dark.
  static constexpr float kSkipFadeSeconds = 0.3f;

  std::vector<Ref<GameObject>> MyBuses;  // all inactive at the start
  Ref<GameObject> CamObj;                // camera anchor that rides on the chosen bus
  Ref<FollowCameraBus> FObj;             // the intro camera (its object is switched on and off)
  Ref<GameObject> MainCam;               // the flying camera's object
  Ref<AlphaScript> AlphaObj;             // full-screen fade

  void Start() override;
  /// Runs the sequence from step 0 on the chosen bus (a running one starts again).
  void StartBus();
  /// Ends a running sequence where it is.
  void StopIt();

  /// The index of the chosen bus (−1 before the first frame or without buses).
  int Chosen() const { return randomm; }
  /// Whether the sequence is running.
  bool Running() const;

  static void describe(TypeInfo<RandomOpner>& t);

 private:
  Routine Sequence(Ref<GameObject> bus);
  /// The fade overlay to `alpha` over `seconds`.
  void Fade(float alpha, float seconds);

  int randomm = -1;
  RoutineId myroutine;
};

}  // namespace game
