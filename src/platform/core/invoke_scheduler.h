#pragma once
// Delayed calls of a component's method by name after seconds of game time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Component;
struct MethodDesc;
class Log;

class InvokeScheduler {
 public:
  /// Schedules `method` of `target` at game time `due`; `frame` is the frame it was asked in.
  void Schedule(Component& target, const MethodDesc& method, double due, uint64_t frame);
  void Cancel(const Component& target);
  void Cancel(const Component& target, std::string_view method);
  bool IsPending(const Component& target, std::string_view method) const;
  size_t PendingCount() const;

  /// Runs every call whose time has come and that was scheduled before frame `frame`, in order
  /// of due time (then of scheduling). Calls scheduled while running wait for a later frame.
  void RunDue(double now, uint64_t frame);

 private:
  struct Entry {
    Ref<Component> target;
    const MethodDesc* method;
    double due;
    uint64_t frame;
    uint64_t order;
    bool cancelled;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> running_;  // the due calls of the RunDue in progress (they can be cancelled too)
  uint64_t nextOrder_ = 0;
};

}  // namespace platform
