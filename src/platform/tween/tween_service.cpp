/*
 * Drives poses and floats along eased curves, one step per Tweens stage. Start turns a definition
 * into a Running record with its update callbacks looked up; OnStage waits out the delay, lets
 * Begin settle the two ends, and has Apply write the pose and call the receivers. Callbacks can
 * call back into the service, so while stepping_ is set the stop methods only mark records dead
 * and Start queues new ones in requested_; both lists are tidied once the step is over.
 */
#include "platform/tween/tween_service.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/world.h"
#include "platform/math/scalar.h"

namespace platform {

namespace {

// Clock readings are sums of frame times and times may come as floats: allow for their rounding
// (1 µs), so that a 0.1 s tween at 60 frames per second ends on its sixth frame.
constexpr double kClockTolerance = 1e-6;

// World positions through the parent's matrix alone (an affine inverse), cheaper than the full
// pose that Transform::Position and SetPosition work out; many world moves run under parents.
Vec3 WorldPosition(const Transform& t) {
  const Transform* parent = t.Parent();
  return parent ? Vec3(parent->LocalToWorld() * Vec4(t.LocalPosition(), 1.0f)) : t.LocalPosition();
}

void SetWorldPosition(Transform& t, Vec3 p) {
  const Transform* parent = t.Parent();
  t.SetLocalPosition(parent ? Vec3(glm::affineInverse(parent->LocalToWorld()) * Vec4(p, 1.0f)) : p);
}

Vec3 ReadPose(TweenKind kind, bool local, const Transform& t) {
  switch (kind) {
    case TweenKind::Move: return local ? t.LocalPosition() : WorldPosition(t);
    case TweenKind::Scale: return t.LocalScale();
    case TweenKind::Rotate: return local ? t.LocalEulerAngles() : t.EulerAngles();
    case TweenKind::Value: break;
  }
  return Vec3(0);
}

void WritePose(TweenKind kind, bool local, Transform& t, Vec3 v) {
  switch (kind) {
    case TweenKind::Move: local ? t.SetLocalPosition(v) : SetWorldPosition(t, v); break;
    case TweenKind::Scale: t.SetLocalScale(v); break;
    case TweenKind::Rotate: local ? t.SetLocalEulerAngles(v) : t.SetEulerAngles(v); break;
    case TweenKind::Value: break;
  }
}

/// `from` with the driven coordinates of `to`.
Vec3 Masked(Vec3 from, Vec3 to, uint8_t axes) {
  for (int k = 0; k < 3; ++k)
    if (axes & (1u << k)) from[k] = to[k];
  return from;
}

/// Rotation ends: each driven angle goes the shorter way from `start` toward `target`.
Vec3 ShorterWay(Vec3 start, Vec3 target, uint8_t axes) {
  // The end is an offset from the start, not the target itself, and may lie outside 0 … 360: from
  // 350 to 10 it becomes 370, so plain interpolation turns 20 degrees forward and not 340 back.
  Vec3 end = start;
  for (int k = 0; k < 3; ++k)
    if (axes & (1u << k)) end[k] = start[k] + DeltaAngle(start[k], target[k]);
  return end;
}

void Warn(const GameObject& object, const std::string& text) {
  object.GetWorld().GetLog().Write("Tween on \"" + object.GetTransform().Path() + "\": " + text);
}

}  // namespace

TweenService::TweenService() {
  tweens_.reserve(256);
  requested_.reserve(64);
}

TweenId TweenService::Start(const TweenDef& def) {
  GameObject* object = def.object.Get();
  if (!object) return 0;
  Running r;
  r.id = nextId_++;
  r.kind = def.kind;
  r.loop = def.loop;
  r.ease = def.ease;
  r.axes = def.kind == TweenKind::Value ? 0 : uint8_t(def.axes & kTweenXYZ);
  r.local = def.local;
  r.realTime = def.realTime;
  r.from = def.from && def.kind != TweenKind::Value;
  r.object = object;
  r.valueFrom = def.valueFrom;
  r.valueTo = def.valueTo;
  r.duration = std::isfinite(def.seconds) && def.seconds > 0 ? def.seconds : 0.0;
  r.delay = std::isfinite(def.delaySeconds) && def.delaySeconds > 0 ? def.delaySeconds : 0.0;
  r.name = def.name;
  r.onComplete = def.onComplete;
  r.onCompleteTarget = def.onCompleteTarget ? def.onCompleteTarget : Ref<GameObject>(object);
  if (r.duration == 0 && r.loop != LoopType::None) {
    Warn(*object, "a looping tween needs a time above 0; it runs once");
    r.loop = LoopType::None;
  }

  // Inside a physics step the game clock is the fixed clock; such tweens take the frame's clock
  // at their first step instead.
  const Time& time = object->GetWorld().GetTime();
  if (r.realTime || !time.InFixedStep()) {
    r.startClock = r.realTime ? time.UnscaledSeconds() : time.Seconds();
    r.clockSet = true;
  }

  if (!def.onUpdate.empty()) {
    GameObject* target = def.onUpdateTarget ? def.onUpdateTarget.Get() : object;
    for (size_t i = 1; target && i < target->Components().size(); ++i) {
      Component& c = *target->Components()[i];
      const MethodDesc* m = c.Type().FindMethod(def.onUpdate);
      if (!m) continue;
      // Apply can pass only a float, an int or nothing, so methods with another kind of argument
      // are turned down here, with a warning, and not at each step.
      if (m->arg == ArgKind::None || m->arg == ArgKind::Float || m->arg == ArgKind::Int)
        r.onUpdate.push_back({Ref<Component>(&c), m});
      else
        Warn(*object, std::string(c.Type().DisplayName()) + "." + m->name + " takes " + ArgKindName(m->arg) +
                          "; update callbacks pass a float");
    }
    if (r.onUpdate.empty() && target)
      Warn(*object, "no component of \"" + target->Name() + "\" has an update method \"" + def.onUpdate +
                        "\" callable by name");
  }

  if (r.from) {
    // The current pose is kept as the end before the start is written over it; that write happens
    // now, even if a delay is still to come.
    Transform& t = object->GetTransform();
    const Vec3 current = ReadPose(r.kind, r.local, t);
    r.start = Masked(current, def.values, r.axes);
    r.end = r.kind == TweenKind::Rotate ? ShorterWay(r.start, current, r.axes) : current;
    WritePose(r.kind, r.local, t, r.start);
  } else {
    r.end = def.values;  // completed with the start pose when the tween begins
  }
  // The id is read before `r` is moved away. During a step the record goes to requested_, since
  // growing tweens_ could move the storage that OnStage and Apply hold references into.
  const TweenId id = r.id;
  (stepping_ ? requested_ : tweens_).push_back(std::move(r));
  return id;
}

void TweenService::Begin(Running& r, GameObject& object) {
  r.started = true;
  if (r.kind == TweenKind::Value) return;
  // A from tween got both ends in Start. Others read their start only now, after the delay, so
  // they set off from wherever the object has got to.
  if (!r.from) {
    r.start = ReadPose(r.kind, r.local, object.GetTransform());
    r.end = r.kind == TweenKind::Rotate ? ShorterWay(r.start, r.end, r.axes) : Masked(r.start, r.end, r.axes);
  }
  GiveWay(r);
}

void TweenService::GiveWay(const Running& starter) {
  for (Running& other : tweens_) {
    // Tweens still in their delay are passed over, as they claim their own coordinates when they
    // begin. `local` is not compared, so a local and a world move also displace each other.
    if (other.dead || !other.started || other.id == starter.id || other.kind != starter.kind ||
        !(other.object == starter.object))
      continue;
    // A rotation is written as a whole set of angles, so two of them always collide.
    other.axes = starter.kind == TweenKind::Rotate ? 0 : uint8_t(other.axes & ~starter.axes);
    // A full move (7) loses x to a newcomer with axes 1 and goes on with 6; at 0 it has nothing
    // left to drive.
    if (other.axes == 0) other.dead = true;
  }
}

void TweenService::Apply(Running& r, GameObject& object, float t, bool atEnd) {
  const float eased = atEnd ? 1.0f : EvaluateEase(r.ease, t);
  float passed = eased;
  if (r.kind == TweenKind::Value) {
    passed = atEnd ? r.valueTo : LerpUnclamped(r.valueFrom, r.valueTo, eased);
  } else {
    Transform& transform = object.GetTransform();
    // Moves and scales reread the pose, so coordinates they do not drive stay free for others to
    // change. A rotation builds on its own start angles, because one orientation has several sets
    // of Euler angles and a reread could return another set.
    Vec3 pose = r.kind == TweenKind::Rotate ? r.start : ReadPose(r.kind, r.local, transform);
    for (int k = 0; k < 3; ++k)
      if (r.axes & (1u << k)) pose[k] = atEnd ? r.end[k] : LerpUnclamped(r.start[k], r.end[k], eased);
    WritePose(r.kind, r.local, transform, pose);
  }
  for (const Receiver& receiver : r.onUpdate) {
    Component* c = receiver.component.Get();
    if (!c) continue;
    switch (receiver.method->arg) {
      case ArgKind::Float: receiver.method->call(*c, CallArg(passed)); break;
      case ArgKind::Int: receiver.method->call(*c, CallArg(int(passed))); break;
      default: receiver.method->call(*c, CallArg()); break;
    }
  }
}

void TweenService::OnStage(FrameStage stage, World& world) {
  if (stage != FrameStage::Tweens) return;
  const Time& time = world.GetTime();
  const double scaledClock = time.Seconds(), realClock = time.UnscaledSeconds();
  stepping_ = true;
  // By index: callbacks may stop tweens (marked dead) but new ones wait in requested_.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Running& r = tweens_[i];
    if (r.dead) continue;
    GameObject* object = r.object.Get();
    if (!object) {
      r.dead = true;
      continue;
    }
    const double clock = r.realTime ? realClock : scaledClock;
    if (!r.clockSet) {
      r.startClock = clock;
      r.clockSet = true;
    }
    // The tolerance in the delay check can let a tween through a hair early; the clamp then keeps
    // its elapsed time at 0 and not slightly negative.
    const double elapsed = std::max(0.0, clock - r.startClock - r.delay);
    if (clock - r.startClock + kClockTolerance < r.delay) continue;
    if (!r.started) {
      Begin(r, *object);
      if (r.dead) continue;
    }

    bool atEnd = false;
    double t = 1;
    if (r.duration == 0) {
      atEnd = true;
    } else if (r.loop == LoopType::None) {
      atEnd = elapsed + kClockTolerance >= r.duration;
      t = elapsed / r.duration;
    } else if (r.loop == LoopType::Loop) {
      // With a duration of 2, an elapsed time of 5 is 1 second into the third run: t = 0.5.
      t = std::fmod(elapsed, r.duration) / r.duration;
    } else {
      // Phase runs 0 … 2 over a there-and-back trip. With a duration of 2, elapsed 7 leaves 3, so
      // phase is 1.5 and t is 0.5 on the way back, retracing the same eased curve.
      const double phase = std::fmod(elapsed, 2 * r.duration) / r.duration;
      t = phase <= 1 ? phase : 2 - phase;
    }
    Apply(r, *object, float(t), atEnd);
    // An update callback may have stopped this very tween, which then must not report completion.
    if (!atEnd || r.dead) continue;
    // Marked before the message goes out, so a completion callback that asks IsRunning or calls
    // Stop no longer finds this tween.
    r.dead = true;
    if (!r.object || r.onComplete.empty()) continue;
    if (GameObject* target = r.onCompleteTarget.Get()) target->SendMessage(r.onComplete);
  }
  // The callbacks are done, so records may be erased and added again. Newcomers go behind the
  // rest: of two tweens that begin in one step, the later takes the shared coordinates.
  stepping_ = false;
  Compact();
  for (Running& r : requested_)
    if (!r.dead) tweens_.push_back(std::move(r));
  requested_.clear();
}

template <class Match>
size_t TweenService::StopWhere(Match&& match) {
  size_t stopped = 0;
  for (std::vector<Running>* list : {&tweens_, &requested_})
    for (Running& r : *list)
      if (!r.dead && match(r)) {
        r.dead = true;
        ++stopped;
      }
  // Erasing during a step would shift the records under OnStage's index and reference, so it is
  // left to the Compact at the step's end.
  if (!stepping_) Compact();
  return stopped;
}

size_t TweenService::Stop(const GameObject& object) {
  return StopWhere([&](const Running& r) { return r.object.Get() == &object; });
}

size_t TweenService::Stop(const GameObject& object, std::string_view name) {
  return StopWhere([&](const Running& r) { return r.object.Get() == &object && r.name == name; });
}

size_t TweenService::StopByName(std::string_view name) {
  return StopWhere([&](const Running& r) { return r.name == name; });
}

void TweenService::Compact() {
  std::erase_if(tweens_, [](const Running& r) { return r.dead; });
  std::erase_if(requested_, [](const Running& r) { return r.dead; });
}

// A tween whose object is destroyed stays listed until the next step, so the object is checked as
// well as the dead mark.
bool TweenService::IsRunning(TweenId id) const {
  for (const std::vector<Running>* list : {&tweens_, &requested_})
    for (const Running& r : *list)
      if (r.id == id && !r.dead && r.object) return true;
  return false;
}

size_t TweenService::Count() const {
  size_t n = 0;
  for (const std::vector<Running>* list : {&tweens_, &requested_})
    for (const Running& r : *list) n += !r.dead && r.object;
  return n;
}

size_t TweenService::CountOf(const GameObject& object) const {
  size_t n = 0;
  for (const std::vector<Running>* list : {&tweens_, &requested_})
    for (const Running& r : *list) n += !r.dead && r.object.Get() == &object;
  return n;
}

}  // namespace platform
