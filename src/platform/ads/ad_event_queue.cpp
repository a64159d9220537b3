/*
 * Passes events between threads under one mutex: Push appends, and Take swaps the whole list out.
 */
#include "platform/ads/ad_event_queue.h"

namespace platform {

void AdEventQueue::Push(AdEvent event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
  lastProducer_ = std::this_thread::get_id();
}

void AdEventQueue::Take(std::vector<AdEvent>& out) {
  // Emptied before the swap, because events_ receives this vector and must start again with no
  // events.
  out.clear();
  std::lock_guard lock(mutex_);
  out.swap(events_);
}

size_t AdEventQueue::Size() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

std::thread::id AdEventQueue::LastProducer() const {
  std::lock_guard lock(mutex_);
  return lastProducer_;
}

}  // namespace platform
