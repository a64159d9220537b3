#pragma once
// TweenService: runs tweens (tween_def.h) in the frame loop's Tweens stage, after Update and the
// delayed calls.
//
// Timing: a tween's time counts from the frame after the request (a request in frame N moves
// nothing in N unless its time is 0, and is at its end in the frame where `delay + seconds` of
// game time have passed since N). Scaled game time by default, so a time scale of 0 stops tweens
// and their delays; real-time tweens run on unscaled time.
//
// Start values: a "to" tween reads where the object is when its delay ends; a "from" tween puts the
// object at its given value at once and returns it to where it was at the request. A tween that
// completes lands exactly on its end value. When a move, scale or rotate tween starts, running
// tweens of the same kind on the same object give up the coordinates it drives (the newer wins);
// one left with none ends without its completion callback. Tweens run whether or not their object
// is active; stopping them is the caller's choice.
//
// Stepping allocates nothing and compares no strings: update callbacks are looked up once, when
// the tween is made. Tweens requested or stopped from inside a callback take effect safely.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service.h"
#include "platform/core/type_desc.h"
#include "platform/tween/tween_def.h"

namespace platform {

class Component;
class GameObject;
class Time;

class TweenService final : public Service {
 public:
  TweenService();

  /// Starts a tween; 0 (and nothing happens) when its object is missing.
  TweenId Start(const TweenDef& def);

  /// Stops every tween of `object`, delayed ones included, where they stand; returns how many.
  size_t Stop(const GameObject& object);
  /// Stops the tweens of `object` that carry `name`.
  size_t Stop(const GameObject& object, std::string_view name);
  /// Stops every tween that carries `name`, whatever its object.
  size_t StopByName(std::string_view name);

  bool IsRunning(TweenId id) const;
  /// Tweens waiting or running.
  size_t Count() const;
  size_t CountOf(const GameObject& object) const;

  void OnStage(FrameStage stage, World& world) override;

 private:
  struct Receiver {
    Ref<Component> component;
    const MethodDesc* method = nullptr;
  };
  struct Running {
    TweenId id = 0;
    TweenKind kind = TweenKind::Move;
    LoopType loop = LoopType::None;
    Ease ease = kDefaultEase;
    uint8_t axes = 0;
    bool local = false, realTime = false, from = false;
    bool clockSet = false, started = false, dead = false;
    Ref<GameObject> object;
    Vec3 start{0, 0, 0}, end{0, 0, 0};
    float valueFrom = 0, valueTo = 0;
    double startClock = 0;  // seconds on its clock at the request
    double delay = 0, duration = 0;
    std::string name;
    std::vector<Receiver> onUpdate;
    std::string onComplete;
    Ref<GameObject> onCompleteTarget;
  };

  void Begin(Running& tween, GameObject& object);
  /// Puts the object at fraction `t` of the way (exactly at the end when `atEnd`).
  void Apply(Running& tween, GameObject& object, float t, bool atEnd);
  void GiveWay(const Running& starter);
  template <class Match>
  size_t StopWhere(Match&& match);
  void Compact();

  std::vector<Running> tweens_;
  std::vector<Running> requested_;  // made while stepping; join after the step
  TweenId nextId_ = 1;
  bool stepping_ = false;
};

}  // namespace platform
