#include "missions/ground_check.h"

#include "cameras/orbit_cam.h"
#include "missions/level_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

namespace game {
namespace {

void SetSimulation(World& world, bool on) {
  if (PhysicsWorld* physics = world.Get<PhysicsWorld>()) physics->SetSimulationEnabled(on);
}

void SetMainFarClip(World& world, float metres) {
  if (Camera* main = Camera::Main(world)) main->farClip = metres;
}

}  // namespace

void GroundCheck::Awake() {
  myScript = this;
  crashLife = false;
  if (ModelBlast) {
    blastPosition_ = ModelBlast->GetTransform().LocalPosition();
    blastRotation_ = ModelBlast->GetTransform().LocalRotation();
  }
  if (!Model || !ModelBlast)
    Log("GroundCheck on \"" + GetTransform().Path() + "\": set Model and ModelBlast (the wreck) in the aeroplane's template");
}

void GroundCheck::OnDestroy() {
  // A crash stops the whole simulation; the next scene must not inherit that.
  SetSimulation(GetWorld(), true);
}

void GroundCheck::ShowWreck() {
  if (ModelBlast) {
    ModelBlast->GetTransform().SetParent(nullptr, /*worldPositionStays=*/true);
    ModelBlast->SetActive(true);
  }
  if (Model)
    if (Transform* intact = Model->GetTransform().Parent()) intact->GetGameObject().SetActive(false);
}

void GroundCheck::ContinuePlay() {
  World& world = GetWorld();
  if (const LevelManager* run = LevelManager::myScript.Get(); run && run->SavePointPos)
    GetTransform().SetPositionAndRotation(run->SavePointPos->Position(), run->SavePointPos->Rotation());
  crashLife = false;
  world.GetTime().SetTimeScale(1);
  if (Model) {
    if (Transform* intact = Model->GetTransform().Parent()) intact->GetGameObject().SetActive(true);
    if (ModelBlast) {
      // Back to where it sits under the model, so that the next crash shows it at that impact.
      Transform& wreck = ModelBlast->GetTransform();
      wreck.SetParent(&Model->GetTransform(), /*worldPositionStays=*/false);
      wreck.SetLocalPositionAndRotation(blastPosition_, blastRotation_);
      ModelBlast->SetActive(false);
    }
  }
  SetSimulation(world, true);
  SetMainFarClip(world, kFlyingFarClip);
}

void GroundCheck::OrbitCamY() {
  OrbitCam* orbit = OrbitCam::myScript.Get();
  if (!orbit) {
    SetOrbitCam();  // no orbit view to rise: the defeat page at once
    return;
  }
  // The arcade aeroplane has no Aircraft to switch its view on: the rise does.
  orbit->SetCameraActive(true);
  Tween::ValueTo(GetGameObject(), {{"from", orbit->CameraYOffset},
                                   {"to", kRiseHeight},
                                   {"time", kRiseSeconds},
                                   {"delay", 0},
                                   {"easetype", "linear"},
                                   {"onupdate", "SetOrbitCamY"},
                                   {"oncomplete", "SetOrbitCam"}});
}

void GroundCheck::SetOrbitCamY(float value) {
  if (OrbitCam* orbit = OrbitCam::myScript.Get()) orbit->CameraYOffset = value;
}

void GroundCheck::SetOrbitCam() {
  if (OrbitCam* orbit = OrbitCam::myScript.Get()) orbit->SetCameraActive(false);
  // A declined crash offer leaves the crash unhandled (crashLife); a declined time-out has none.
  if (LevelManager* run = LevelManager::myScript.Get()) run->Defeat_In(crashLife ? "Crashed" : "TimeOut");
}

void GroundCheck::describe(TypeInfo<GroundCheck>& t) {
  t.Field("Model", &GroundCheck::Model)
      .Field("ModelBlast", &GroundCheck::ModelBlast)
      .Method("ContinuePlay", &GroundCheck::ContinuePlay)
      .Method("OrbitCamY", &GroundCheck::OrbitCamY)
      .Method("SetOrbitCamY", &GroundCheck::SetOrbitCamY)
      .Method("SetOrbitCam", &GroundCheck::SetOrbitCam);
}

}  // namespace game
