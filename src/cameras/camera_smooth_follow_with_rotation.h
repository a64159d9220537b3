#pragma once
// CameraSmoothFollowWithRotation: a follow camera that circles a target at a fixed distance and
// height; one-finger swipes that begin inside the swipe box turn it around the target and raise
// or lower it, and the turn and lift coast on and fade by 10 % each physics step. It settles
// within 0.3 s of its start: first at the third start marker ("Pos3"), then following the scene
// object "FreeHandDriverView".
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class CameraSmoothFollowWithRotation : public Component {
 public:
  static constexpr int kNearLayers[] = {8, 9, 10, 11};  // culled beyond kNearCullDistance
  static constexpr float kNearCullDistance = 200;        // metres

  static inline Ref<CameraSmoothFollowWithRotation> Instance;

  int totalInitalViews = 3;  // start markers "Pos1" … "PosN"
  std::vector<Ref<Transform>> _arrInitialViewList;
  Ref<Transform> _tFreeHandView;
  Ref<Transform> target;
  float distance = 15;     // metres behind the target
  float height = 5.5f;     // metres above it; swipes keep it within 0 … 10
  Vec3 rotationOffSet{0, 10, 0};  // y: yaw offset from the target's heading, degrees
  float rotationDamping = 3;      // per second
  float heightDamping = 2;        // per second
  float mf_FreeHandResponse = 0.1f;  // degrees (or metres) per pixel of swipe
  // The swipe box in pixels: a swipe must begin strictly inside it.
  float XTouchSwipeLowerLimit = 0, XTouchSwipeHighrLimit = 0, YTouchSwipeLowerLimit = 0, YTouchSwipeHigherLimit = 0;
  Vec2 mv_InitialPos{0, 0};
  float xDiff = 0, yDiff = 0;
  float xOffset = 0, yOffset = 0;
  bool isSingleTouch = false;

  void Awake() override { Instance = this; }
  void Start() override;
  void FixedUpdate() override;

  void FindObjectsAtStartForPsotions();
  void makeCamMove();
  void shownful();

  static void describe(TypeInfo<CameraSmoothFollowWithRotation>& t);

 private:
  void ApplyFollowSettings();
  void Swipe();
  void Place();
};

}  // namespace game
