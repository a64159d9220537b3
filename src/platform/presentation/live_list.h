#pragma once
// LiveList: the components a service steps each frame. Components join when enabled and leave
// when disabled; leaving while the list is being stepped (an animation hiding a part that has a
// particle system, say) leaves a hole that is closed after the step.
#include <algorithm>
#include <vector>

namespace platform {

template <class T>
class LiveList {
 public:
  void Add(T& item) {
    if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
  }
  void Remove(T& item) {
    const auto it = std::find(items_.begin(), items_.end(), &item);
    if (it == items_.end()) return;
    if (stepping_ > 0) {
      *it = nullptr;
      holes_ = true;
    } else {
      items_.erase(it);
    }
  }
  /// Calls `f` for every member; members added meanwhile wait for the next call.
  template <class F>
  void ForEach(F&& f) {
    ++stepping_;
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i)
      if (T* item = items_[i]) f(*item);
    if (--stepping_ == 0 && holes_) {
      std::erase(items_, nullptr);
      holes_ = false;
    }
  }
  /// The members (no holes outside ForEach).
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
  int stepping_ = 0;
  bool holes_ = false;
};

}  // namespace platform
