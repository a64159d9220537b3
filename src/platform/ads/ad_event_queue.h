#pragma once
// AdEventQueue: advert events on their way from a network's own thread to the main thread.
// Push from any thread; Take on the main thread.
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_network.h"

namespace platform {

enum class AdEventType { Loaded, FailedToLoad, Opened, Started, Rewarded, Closed };

struct AdEvent {
  int target = 0;  // the advert (handle id) it is for
  AdEventType type = AdEventType::Loaded;
  std::string message;  // why a load failed
  AdReward reward;
};

class AdEventQueue {
 public:
  void Push(AdEvent event);
  /// Moves every waiting event into `out` (cleared first), oldest first.
  void Take(std::vector<AdEvent>& out);
  size_t Size() const;
  /// The thread that pushed the last event (for checks that events come from the network's thread).
  std::thread::id LastProducer() const;

 private:
  mutable std::mutex mutex_;
  std::vector<AdEvent> events_;
  std::thread::id lastProducer_;
};

}  // namespace platform
