#pragma once
// Runs routines (routine.h): resumes each one once per frame when its wait is over.
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class Component;
class Time;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes the routine and runs it at once up to its first wait.
  RoutineId Start(Component& owner, Routine routine, const Time& time);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;
  size_t RunningCount() const;

  /// Frame loop: resumes routines whose wait is over; drops those whose owner is gone or inactive.
  void Resume(const Time& time);

 private:
  struct Entry {
    RoutineId id;
    Ref<Component> owner;
    Routine::Handle handle;
    double resumeAt = 0;   // game or real seconds, by the wait's kind
    uint64_t frame = 0;    // frame of the last step; waits last at least until the next frame
    bool stopped = false;
  };
  void Step(Entry& entry, const Time& time);
  void Compact();

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int resuming_ = 0;
};

}  // namespace platform
