/*
 * Holds delayed method calls and runs those that are due, once per RunDue. Schedule adds to
 * entries_; RunDue moves due calls to running_, sorts and calls them. Cancel only marks entries in
 * both lists, so it can be used from inside a running call.
 */
#include "platform/core/invoke_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/type_desc.h"

namespace platform {

// The MethodDesc is kept by pointer and must outlive the entry. Scheduling the same method twice
// gives two calls.
void InvokeScheduler::Schedule(Component& target, const MethodDesc& method, double due, uint64_t frame) {
  entries_.push_back({Ref<Component>(target), &method, due, frame, nextOrder_++, false});
}

void InvokeScheduler::Cancel(const Component& target) {
  for (auto* list : {&entries_, &running_})
    for (auto& e : *list)
      if (e.target.Get() == &target) e.cancelled = true;
}

void InvokeScheduler::Cancel(const Component& target, std::string_view method) {
  for (auto* list : {&entries_, &running_})
    for (auto& e : *list)
      if (e.target.Get() == &target && e.method->name == method) e.cancelled = true;
}

bool InvokeScheduler::IsPending(const Component& target, std::string_view method) const {
  // A call already moved to running_ no longer counts as pending.
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.cancelled && e.target.Get() == &target && e.method->name == method;
  });
}

size_t InvokeScheduler::PendingCount() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(),
                              [](const Entry& e) { return !e.cancelled && e.target; }));
}

void InvokeScheduler::RunDue(double now, uint64_t frame) {
  if (entries_.empty()) return;
  // Move the due calls aside first: a call may schedule or cancel others while we run.
  running_.clear();
  auto keep = entries_.begin();
  for (auto& e : entries_) {
    if (e.cancelled || !e.target) continue;
    // The small tolerance absorbs rounding in summed times. A call scheduled in frame 7 with no
    // delay waits until frame 8.
    if (e.due <= now + 1e-9 && e.frame < frame) running_.push_back(e);
    else *keep++ = e;
  }
  entries_.erase(keep, entries_.end());
  std::sort(running_.begin(), running_.end(), [](const Entry& a, const Entry& b) {
    // `order` settles equal due times, as std::sort does not keep equal entries in place.
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (size_t i = 0; i < running_.size(); ++i) {
    if (running_[i].cancelled) continue;
    // The target is looked up right before its call, since an earlier call may have destroyed it.
    if (Component* target = running_[i].target.Get()) running_[i].method->call(*target, {});
  }
  running_.clear();
}

}  // namespace platform
