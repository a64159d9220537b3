/*
 * Works as a small state machine stepped once a frame. Start records each walker's local pose as
 * its seat, and Update compares the bus's position with the last frame's to tell driving from
 * standing. GetOut and BackInSeats switch out_ and move the walkers out of the bus's hierarchy and
 * back into it. seats_ is matched to Walkers by index, so the list must keep its order after
 * Start.
 */
#include "missions/bus_passengers.h"

#include <cmath>

#include "missions/bus_script.h"
#include "missions/level_manager.h"

namespace game {

namespace {
// The limit is a distance per frame, so the speed it stands for depends on the frame rate: at 60
// frames a second 0.02 m is 1.2 m/s.
constexpr float kMovedMetres = 0.02f;  // per frame: less than this is standing still
constexpr float kBobMetres = 0.06f;
}  // namespace

void BusPassengers::Start() {
  seats_.clear();
  for (const Ref<GameObject>& w : Walkers) {
    // An empty entry still gets a default seat, which keeps the indices of seats_ and Walkers in
    // step.
    const Transform* t = w ? &w->GetTransform() : nullptr;
    seats_.push_back(t ? Seat{t->LocalPosition(), t->LocalRotation()} : Seat{});
  }
  last_ = GetTransform().Position();
}

void BusPassengers::Update() {
  const float dt = GetWorld().GetTime().DeltaTime();
  const Vec3 here = GetTransform().Position();
  const bool moved = glm::length(here - last_) > kMovedMetres;
  last_ = here;
  if (moved) {
    still_ = 0;
    // BackInSeats clears drove_, so the flag is set after it; the other way round, the move that
    // reseated them would not count as driving.
    if (out_) BackInSeats();
    drove_ = true;
  } else if (dt > 0) {
    still_ += dt;
  }
  const GameObject* plane = LevelManager::MyPlayer.Get();
  // Without drove_ a bus parked near the aeroplane from the start would empty itself, and
  // passengers just reseated would step out again at once.
  if (!out_ && drove_ && still_ >= StopSeconds && plane &&
      glm::length(plane->GetTransform().Position() - here) <= ReachMetres)
    GetOut(plane->GetTransform());
  if (!out_ || !plane) return;

  const Vec3 target = plane->GetTransform().Position();
  if (glm::length(target - here) > ReachMetres) {
    // The aeroplane has rolled away without them (the intro was cut short): whoever was still
    // walking is taken as boarded, rather than following it down the runway.
    BackInSeats();
    return;
  }
  walked_ += dt;
  for (size_t i = 0; i < Walkers.size(); ++i) {
    GameObject* w = Walkers[i].Get();
    if (!w || !w->ActiveSelf()) continue;
    Transform& t = w->GetTransform();
    Vec3 p = t.Position();
    Vec3 to{target.x - p.x, 0, target.z - p.z};
    const float left = glm::length(to);
    if (left <= BoardMetres) {
      w->SetActive(false);  // aboard
      continue;
    }
    // Only walkers farther off than BoardMetres get here, so with BoardMetres at 0 or more the
    // length divided by is never zero.
    to /= left;
    // They leave one after another, a stride apart.
    if (walked_ < StepSeconds * float(i)) continue;
    // The step is capped at the distance left, so a long frame cannot carry a walker past the
    // aeroplane.
    p += to * std::min(WalkSpeed * dt, left);
    // At walked_ 0.9 and StepSeconds 0.6 the ratio is 1.5, so stride is 0.5 and the walker is at
    // the top of its bob, 0.06 m up. The floor of 0.05 keeps a zero StepSeconds from dividing by
    // zero.
    const float stride = std::fmod(walked_ / std::max(StepSeconds, 0.05f), 1.0f);
    const float ground = GetTransform().Position().y;
    p.y = ground + kBobMetres * std::fabs(std::sin(stride * kPi));
    t.SetPosition(p);
    t.LookAt(p + to);
  }
}

void BusPassengers::GetOut(const Transform& plane) {
  out_ = true;
  walked_ = 0;
  if (auto* bus = GetGameObject().GetComponent<BusScript>()) bus->OpenDoors();
  for (const Ref<GameObject>& w : Walkers) {
    if (!w) continue;
    Transform& t = w->GetTransform();
    t.SetParent(nullptr, /*worldPositionStays=*/true);  // they stay behind when the bus leaves
    t.LookAt({plane.Position().x, t.Position().y, plane.Position().z});
    w->SetActive(true);
  }
}

void BusPassengers::BackInSeats() {
  out_ = false;
  drove_ = false;
  for (size_t i = 0; i < Walkers.size() && i < seats_.size(); ++i) {
    GameObject* w = Walkers[i].Get();
    if (!w) continue;
    Transform& t = w->GetTransform();
    // The parent is set first because the seat pose is relative to the bus.
    t.SetParent(&GetTransform(), /*worldPositionStays=*/false);
    t.SetLocalPositionAndRotation(seats_[i].localPosition, seats_[i].localRotation);
    w->SetActive(false);
  }
  if (auto* bus = GetGameObject().GetComponent<BusScript>()) bus->CloseDoors();
}

void BusPassengers::describe(TypeInfo<BusPassengers>& t) {
  t.Field("Walkers", &BusPassengers::Walkers)
      .Field("WalkSpeed", &BusPassengers::WalkSpeed)
      .Field("StopSeconds", &BusPassengers::StopSeconds)
      .Field("BoardMetres", &BusPassengers::BoardMetres)
      .Field("ReachMetres", &BusPassengers::ReachMetres)
      .Field("StepSeconds", &BusPassengers::StepSeconds);
}

}  // namespace game
