/*
 * Owns the coroutine frames of started routines and resumes them when their waits are over. Start
 * runs a routine at once up to its first wait, and Resume then continues those that are due, both
 * through Step. Stopping only marks an entry; Compact destroys the frame later, when the resuming_
 * count shows that no routine is on the call stack.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, const Time& time) {
  Entry entry;
  entry.id = RoutineId{nextId_++};
  entry.owner = &owner;
  entry.handle = routine.Release();
  // A Routine whose handle was already released or moved away starts nothing and gives the empty
  // id.
  if (!entry.handle) return {};
  entries_.push_back(entry);
  const RoutineId id = entry.id;
  // A count rather than a flag, because a running routine may start another: the inner Start
  // brings it from 2 back to 1, and Compact still holds off.
  ++resuming_;
  Step(entries_.back(), time);  // note: Step may add entries; index by id afterwards
  --resuming_;
  Compact();
  return id;
}

void RoutineScheduler::Step(Entry& entry, const Time& time) {
  const Routine::Handle handle = entry.handle;
  const RoutineId id = entry.id;
  handle.resume();  // may start or stop routines: `entry` may move, find it again by id
  for (auto& e : entries_) {
    if (e.id != id) continue;
    e.frame = time.FrameCount();
    // A finished coroutine stays suspended at its end, so its handle is still valid here and
    // Compact must destroy it.
    if (handle.done()) {
      e.stopped = true;
      return;
    }
    const RoutineWait& wait = handle.promise().wait;
    if (wait.kind == RoutineWait::Kind::GameTime) e.resumeAt = time.Seconds() + wait.seconds;
    else if (wait.kind == RoutineWait::Kind::RealTime) e.resumeAt = time.UnscaledSeconds() + wait.seconds;
    return;
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) e.stopped = true;
  Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner.Get() == &owner) e.stopped = true;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == id && !e.stopped && e.owner; });
}

size_t RoutineScheduler::RunningCount() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(),
                              [](const Entry& e) { return !e.stopped && e.owner; }));
}

void RoutineScheduler::Resume(const Time& time) {
  ++resuming_;
  const size_t count = entries_.size();  // routines started during this pass wait for the next
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped) continue;
    Component* owner = e.owner.Get();
    // Deactivation ends the routine for good; activating the object again does not continue it.
    if (!owner || !owner->GetGameObject().ActiveInHierarchy()) {
      e.stopped = true;
      continue;
    }
    // A routine stepped in frame 10 runs again in frame 11 at the earliest, even with a wait of 0
    // seconds.
    if (e.frame >= time.FrameCount()) continue;
    const RoutineWait& wait = e.handle.promise().wait;
    bool ready = true;
    switch (wait.kind) {
      case RoutineWait::Kind::Frame: break;
      // The small margin absorbs rounding: a 0.5 second wait begun at 2.0 is due at 2.5, even if
      // the summed clock falls a hair short.
      case RoutineWait::Kind::GameTime: ready = time.Seconds() + 1e-9 >= e.resumeAt; break;
      case RoutineWait::Kind::RealTime: ready = time.UnscaledSeconds() + 1e-9 >= e.resumeAt; break;
    }
    if (ready) Step(e, time);
  }
  --resuming_;
  Compact();
}

void RoutineScheduler::Compact() {
  if (resuming_ > 0) return;  // never destroy a coroutine frame while one may be running
  auto keep = entries_.begin();
  for (auto& e : entries_) {
    if (e.stopped || !e.owner) {
      if (e.handle) e.handle.destroy();
    } else {
      *keep++ = e;
    }
  }
  entries_.erase(keep, entries_.end());
}

}  // namespace platform
