#include "missions/random_opner.h"

#include "menus/alpha_script.h"
#include "missions/bus_script.h"
#include "missions/follow_camera_bus.h"
#include "missions/level_manager.h"
#include "platform/core/routine_scheduler.h"
#include "platform/os/random.h"
#include "platform/tween/tween.h"

namespace game {

void RandomOpner::Start() {
  mee = this;
  if (MyBuses.empty()) {
    Log("RandomOpner on \"" + GetTransform().Path() + "\": MyBuses is empty; the intro has no bus to show");
    return;
  }
  Random* random = GetWorld().Get<Random>();
  randomm = random ? random->Range(0, int(MyBuses.size())) : 0;
  GameObject* bus = MyBuses[size_t(randomm)].Get();
  if (!bus) return;
  bus->SetActive(true);
  if (CamObj) CamObj->GetTransform().SetParent(&bus->GetTransform(), /*worldPositionStays=*/false);
}

bool RandomOpner::Running() const { return myroutine && GetWorld().Routines().IsRunning(myroutine); }

void RandomOpner::StartBus() {
  if (randomm < 0 || size_t(randomm) >= MyBuses.size() || !MyBuses[size_t(randomm)]) return;
  // A second StartBus begins again from step 0: the first run's drive stops too.
  if (Running()) StopRoutine(myroutine);
  const Ref<GameObject>& bus = MyBuses[size_t(randomm)];
  Tween::Stop(bus, "vhmove");
  bus->GetTransform().SetLocalPosition({0, 0, 0});
  myroutine = StartRoutine(Sequence(bus));
}

void RandomOpner::StopIt() {
  if (!Running()) return;
  StopRoutine(myroutine);
  myroutine = {};
  // Stopped while the screen is black (steps 0 and 2), the player would fly blind: the picture
  // fades in. A fade already on its way in (step 1, 3) ends as it would have.
  if (AlphaScript* overlay = AlphaObj.Get(); overlay && overlay->AlphaValue > 0) Fade(0, kSkipFadeSeconds);
}

void RandomOpner::Fade(float alpha, float seconds) {
  AlphaScript* overlay = AlphaObj.Get();
  if (!overlay) return;
  overlay->AlphaValue = alpha;
  overlay->TimeInSec = seconds;
  overlay->AlphFade();
}

Routine RandomOpner::Sequence(Ref<GameObject> bus) {
  // Step 0: the camera's second place, black at once.
  if (FObj) FObj->ChangeTarget();
  Fade(1, 0.01f);
  co_await WaitSeconds{0.5};

  // Step 1: fade in; the bus drives up behind the aeroplane's start. The aeroplane of the Flights
  // table is a template, so its place on the start pose is the pose's own.
  Fade(0, 0.5f);
  LevelManager* run = LevelManager::myScript.Get();
  if (bus && run && run->pos) {
    Transform& t = bus->GetTransform();
    const Vec3 start = run->pos->GetTransform().Position();
    t.SetPosition({start.x, t.Position().y, start.z - kBusBehind});
    Tween::MoveTo(bus, {{"z", t.Position().z + kBusDrive}, {"time", kDriveSeconds}, {"delay", kDriveDelay},
                        {"easetype", "linear"}, {"name", "vhmove"}});
  }
  co_await WaitSeconds{6};

  // Step 2: fade to black.
  Fade(1, 0.5f);
  co_await WaitSeconds{1};

  // Step 3: fade in on the flying camera; the level begins (or goes on after a mid station).
  if (bus)
    if (auto* script = bus->GetComponent<BusScript>()) script->canRotate = false;
  Fade(0, 0.5f);
  if (FObj) FObj->GetGameObject().SetActive(false);
  if (MainCam) MainCam->SetActive(true);
  run = LevelManager::myScript.Get();
  if (run) {
    if (LevelManager::ISDestinTemp) run->StartPlane();
    else run->AssignLevelTask();
  }
  co_await WaitSeconds{1.5};
  myroutine = {};
}

void RandomOpner::describe(TypeInfo<RandomOpner>& t) {
  t.Field("MyBuses", &RandomOpner::MyBuses)
      .Field("CamObj", &RandomOpner::CamObj)
      .Field("FObj", &RandomOpner::FObj)
      .Field("MainCam", &RandomOpner::MainCam)
      .Field("AlphaObj", &RandomOpner::AlphaObj)
      .Method("StartBus", &RandomOpner::StartBus)
      .Method("StopIt", &RandomOpner::StopIt);
}

}  // namespace game
