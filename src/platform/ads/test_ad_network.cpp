/*
 * Simulates an ad network with timed jobs instead of real requests. Load and Show change the
 * advert's flags on the main thread and schedule jobs; the worker runs a job when it falls due and
 * pushes events; DeliverEvents then updates the advert and calls its handlers. Handlers therefore
 * never run inside Load or Show, and an advert counts as loaded only after delivery. The advert
 * objects hold an id and a weak pointer to the shared core, so they may outlive the network, whose
 * destructor stops and joins the worker.
 */
#include "platform/ads/test_ad_network.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>

#include "platform/ads/ad_event_queue.h"
#include "platform/core/log.h"

namespace platform {

// Design note: three kinds of state, each with one owner.
//   Main thread only: the adverts (loaded flags, handlers), and the decision to show one.
//   Under `mutex`: the worker's timed jobs, the overlay on screen and the manual clock.
//   The event queue has its own lock; the worker only pushes, the main thread only takes.
// The worker never touches an advert; it knows them by id, and events for adverts destroyed in
// the meantime are dropped on delivery.
struct TestAdNetwork::Core {
  // `loading` holds from an accepted Load until DeliverEvents sees the result; `loaded` holds from
  // then until Show uses the advert up or a banner is loaded again. The advert object's
  // constructor sets one of the three pointers, which picks the handlers in DeliverEvents.
  struct Advert {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    bool loading = false, loaded = false, destroyed = false, visible = false;
    BannerSize size = BannerSize::Standard;
    BannerPosition position = BannerPosition::Bottom;
    InterstitialAd* interstitial = nullptr;
    RewardedVideoAd* rewarded = nullptr;
    BannerAd* banner = nullptr;
  };
  struct Job {
    enum Kind { FinishLoad, EndOverlay, Post } kind = Post;
    double due = 0;
    uint64_t order = 0;
    int target = 0;
    uint64_t overlay = 0;
    std::vector<AdEvent> events;
  };
  // A copy of what the overlay needs, taken in Show, so that it can be described even after its
  // advert is destroyed. `serial` tells one showing from the next.
  struct Shown {
    uint64_t serial = 0;
    int target = 0;
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    double start = 0, seconds = 0;
  };

  Core(TestAdOptions o, Log& l) : options(o), log(l), random(o.seed), started(std::chrono::steady_clock::now()) {}

  // With the manual clock the caller must hold `mutex`, as AdvanceClock changes manualNow under
  // it.
  double Now() const {
    if (options.manualClock) return manualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  // Caller holds `mutex`.
  void Schedule(Job job) {
    job.order = nextOrder++;
    // Keeps the jobs sorted, so the worker need only look at the front. Equal times keep their
    // order of arrival: with jobs due at 2, 5 and 5, a new one due at 5 lands fourth.
    const auto at = std::upper_bound(jobs.begin(), jobs.end(), job, [](const Job& a, const Job& b) {
      return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    jobs.insert(at, std::move(job));
    // The worker's waits test this flag; without it a notified worker would sleep on to its old
    // deadline even if the new job is due sooner.
    wake = true;
    wakeWorker.notify_all();
  }
  // Makes the events a job due now, so that they too are raised on the worker. Caller holds
  // `mutex`, which is not recursive, so neither this nor Schedule may lock it.
  void Post(int target, std::vector<AdEvent> events) {
    Job job;
    job.kind = Job::Post;
    job.due = Now();
    job.target = target;
    job.events = std::move(events);
    Schedule(std::move(job));
  }
  static AdEvent Event(int target, AdEventType type, std::string message = {}) {
    AdEvent e;
    e.target = target;
    e.type = type;
    e.message = std::move(message);
    return e;
  }

  // Worker: runs the jobs that are due, under `mutex`.
  void Run(Job& job) {
    switch (job.kind) {
      case Job::Post:
        for (auto& e : job.events) queue.Push(std::move(e));
        break;
      case Job::FinishLoad: {
        // The draw lies in [0, 1), so a fillRate of 1 fills every request and 0 none; at 0.25 a
        // draw of 0.2 fills and one of 0.25 does not.
        const bool fill = std::uniform_real_distribution<double>(0.0, 1.0)(random) < options.fillRate;
        queue.Push(fill ? Event(job.target, AdEventType::Loaded) : Event(job.target, AdEventType::FailedToLoad, "no fill"));
        break;
      }
      case Job::EndOverlay:
        // Closing early leaves this job in the list, so it is matched by serial: if showing 1 was
        // closed and showing 2 has begun, the job of 1 finds serial 2 and leaves that overlay
        // alone.
        if (!overlay || overlay->serial != job.overlay) break;  // closed early meanwhile
        if (overlay->kind == AdKind::RewardedVideo) {
          AdEvent reward = Event(job.target, AdEventType::Rewarded);
          reward.reward = AdReward{"coins", 1};
          queue.Push(std::move(reward));
        }
        queue.Push(Event(job.target, AdEventType::Closed));
        overlay.reset();
        break;
    }
  }
  // Holds `mutex` except while waiting, so the main thread sees all due jobs done in one step. On
  // the manual clock it sleeps until woken, since time cannot pass by itself; otherwise it also
  // wakes when the first job falls due.
  void WorkerLoop() {
    std::unique_lock lock(mutex);
    while (!stop) {
      wake = false;
      while (!jobs.empty() && jobs.front().due <= Now()) {
        Job job = std::move(jobs.front());
        jobs.erase(jobs.begin());
        Run(job);
      }
      idle.notify_all();
      if (options.manualClock || jobs.empty()) {
        wakeWorker.wait(lock, [&] { return stop || wake; });
      } else {
        const auto deadline = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(jobs.front().due));
        wakeWorker.wait_until(lock, deadline, [&] { return stop || wake; });
      }
    }
  }

  // Main thread.
  Advert* Find(int id) {
    // Destroyed adverts look like unknown ids to callers. The pointer survives the adding of other
    // adverts, as std::map does not move its entries, but not the erasing of this one.
    const auto it = adverts.find(id);
    return it == adverts.end() || it->second.destroyed ? nullptr : &it->second;
  }
  // Ignored while a load is running or an advert is ready, so an advert has at most one load
  // pending. The failure before Initialize also goes through a job, and its delivery clears
  // `loading` so that a later Load can succeed.
  void Load(int id) {
    Advert* a = Find(id);
    if (!a || a->loading || a->loaded) return;
    a->loading = true;
    std::lock_guard lock(mutex);
    if (!initialized) {
      Post(id, {Event(id, AdEventType::FailedToLoad, "the ad network was not initialised")});
      return;
    }
    Job job;
    job.kind = Job::FinishLoad;
    job.due = Now() + options.loadLatencySeconds;
    job.target = id;
    Schedule(std::move(job));
  }
  // A refused Show only logs: no event follows, and an advert that was loaded stays loaded.
  void Show(int id) {
    Advert* a = Find(id);
    const char* what = a && a->kind == AdKind::RewardedVideo ? "a rewarded video" : "an interstitial";
    if (!a || !a->loaded) {
      log.Write(std::string("test ad network: Show of ") + what + " that is not loaded (ignored)");
      return;
    }
    std::lock_guard lock(mutex);
    if (overlay) {
      log.Write(std::string("test ad network: Show of ") + what + " while another advert is on screen (ignored)");
      return;
    }
    a->loaded = false;  // an advert is shown once
    Shown s;
    s.serial = ++overlaySerial;
    s.target = id;
    s.kind = a->kind;
    s.unitId = a->unitId;
    s.start = Now();
    s.seconds = a->kind == AdKind::RewardedVideo ? options.rewardedSeconds : options.interstitialSeconds;
    overlay = s;
    std::vector<AdEvent> opening = {Event(id, AdEventType::Opened)};
    if (a->kind == AdKind::RewardedVideo) opening.push_back(Event(id, AdEventType::Started));
    Post(id, std::move(opening));
    // For a 15 second video shown at time 10, Opened and Started are due at 10 and this job at 25.
    Job end;
    end.kind = Job::EndOverlay;
    end.due = s.start + s.seconds;
    end.target = id;
    end.overlay = s.serial;
    Schedule(std::move(end));
  }
  // Ids only grow, so an event still queued for an erased advert cannot reach a newer one.
  int Add(Advert a) {
    const int id = nextId++;
    adverts.emplace(id, std::move(a));
    return id;
  }

  const TestAdOptions options;
  Log& log;
  std::map<int, Advert> adverts;
  int nextId = 1;
  bool initialized = false;

  std::mutex mutex;
  std::condition_variable wakeWorker, idle;
  std::vector<Job> jobs;  // by due time, then order of scheduling
  uint64_t nextOrder = 0;
  std::optional<Shown> overlay;
  uint64_t overlaySerial = 0;
  double manualNow = 0;
  bool wake = false, stop = false;
  std::mt19937_64 random;  // worker only
  const std::chrono::steady_clock::time_point started;

  AdEventQueue queue;
  std::atomic<std::thread::id> workerId;
};

namespace {

using Core = TestAdNetwork::Core;

// A handle to an entry in the core. Once the network is gone the weak pointer is empty, calls do
// nothing and IsLoaded is false. The entry points back at this object, so the destructor must
// erase it.
class TestInterstitial final : public InterstitialAd {
 public:
  TestInterstitial(const std::shared_ptr<Core>& core, const std::string& unitId) : core_(core) {
    Core::Advert a;
    a.kind = AdKind::Interstitial;
    a.unitId = unitId;
    a.interstitial = this;
    id_ = core->Add(std::move(a));
  }
  ~TestInterstitial() override {
    if (auto core = core_.lock()) core->adverts.erase(id_);
  }
  void Load() override {
    if (auto core = core_.lock()) core->Load(id_);
  }
  bool IsLoaded() const override {
    auto core = core_.lock();
    const Core::Advert* a = core ? core->Find(id_) : nullptr;
    return a && a->loaded;
  }
  void Show() override {
    if (auto core = core_.lock()) core->Show(id_);
  }
  // Marks the entry instead of erasing it: the object and its handlers stay until their owner
  // drops them, but Find no longer returns the entry. An overlay already on screen runs on.
  void Destroy() override {
    auto core = core_.lock();
    if (Core::Advert* a = core ? core->Find(id_) : nullptr) a->destroyed = true;
  }

 private:
  std::weak_ptr<Core> core_;
  int id_ = 0;
};

class TestRewardedVideo final : public RewardedVideoAd {
 public:
  explicit TestRewardedVideo(const std::shared_ptr<Core>& core) : core_(core) {
    Core::Advert a;
    a.kind = AdKind::RewardedVideo;
    a.rewarded = this;
    id_ = core->Add(std::move(a));
  }
  void Load(const std::string& unitId) override {
    auto core = core_.lock();
    Core::Advert* a = core ? core->Find(id_) : nullptr;
    if (!a) return;
    // The unit id changes only when the core will accept the load; otherwise an advert already
    // loading or loaded would be shown under the wrong id.
    if (!a->loading && !a->loaded) a->unitId = unitId;
    core->Load(id_);
  }
  bool IsLoaded() const override {
    auto core = core_.lock();
    const Core::Advert* a = core ? core->Find(id_) : nullptr;
    return a && a->loaded;
  }
  void Show() override {
    if (auto core = core_.lock()) core->Show(id_);
  }

 private:
  std::weak_ptr<Core> core_;
  int id_ = 0;
};

class TestBanner final : public BannerAd {
 public:
  TestBanner(const std::shared_ptr<Core>& core, const std::string& unitId, BannerSize size, BannerPosition position)
      : core_(core) {
    Core::Advert a;
    a.kind = AdKind::Banner;
    a.unitId = unitId;
    a.size = size;
    a.position = position;
    a.visible = true;  // a banner shows once loaded unless hidden
    a.banner = this;
    id_ = core->Add(std::move(a));
  }
  ~TestBanner() override {
    if (auto core = core_.lock()) core->adverts.erase(id_);
  }
  void Load() override {
    auto core = core_.lock();
    Core::Advert* a = core ? core->Find(id_) : nullptr;
    if (!a) return;
    // Clearing the flag gets the request past the core's already-loaded test. The banner leaves
    // VisibleBanners until the new result is delivered.
    a->loaded = false;  // a banner may be loaded again for a fresh advert
    core->Load(id_);
  }
  void Show() override { SetVisible(true); }
  void Hide() override { SetVisible(false); }
  void Destroy() override {
    auto core = core_.lock();
    if (Core::Advert* a = core ? core->Find(id_) : nullptr) a->destroyed = true;
  }

 private:
  // Sets a flag that VisibleBanners reads and raises no event. A Hide before the load completes
  // still holds afterwards.
  void SetVisible(bool visible) {
    auto core = core_.lock();
    if (Core::Advert* a = core ? core->Find(id_) : nullptr) a->visible = visible;
  }
  std::weak_ptr<Core> core_;
  int id_ = 0;
};

}  // namespace

TestAdNetwork::TestAdNetwork(TestAdOptions options, Log& log) : core_(std::make_shared<Core>(options, log)) {
  rewarded_ = std::make_unique<TestRewardedVideo>(core_);
  worker_ = std::thread([core = core_] {
    core->workerId = std::this_thread::get_id();
    core->WorkerLoop();
  });
  AdvanceClock(0);  // the worker is running before the first request
}

TestAdNetwork::~TestAdNetwork() {
  {
    // Setting `stop` under the lock keeps the worker from testing it just before and then missing
    // the notification. Jobs still waiting are dropped.
    std::lock_guard lock(core_->mutex);
    core_->stop = true;
    core_->wakeWorker.notify_all();
  }
  worker_.join();
}

void TestAdNetwork::Initialize(const std::string& appId) {
  {
    std::lock_guard lock(core_->mutex);
    core_->initialized = true;
  }
  core_->log.Write("test ad network: initialised for \"" + appId + "\"");
}

std::unique_ptr<InterstitialAd> TestAdNetwork::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<TestInterstitial>(core_, unitId);
}

RewardedVideoAd& TestAdNetwork::RewardedVideo() { return *rewarded_; }

std::unique_ptr<BannerAd> TestAdNetwork::CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position) {
  return std::make_unique<TestBanner>(core_, unitId, size, position);
}

namespace {
// Calls a copy of a handler: the handler may destroy the advert (and itself with it).
template <class F, class... A>
void Call(const F& handler, const A&... args) {
  if (!handler) return;
  F copy = handler;
  copy(args...);
}
}  // namespace

// Takes the queue once and holds no lock while handlers run, so they may call Load, Show or
// Destroy; events from those calls wait for a later delivery. Each event looks its advert up
// afresh, as an earlier handler may have destroyed it.
void TestAdNetwork::DeliverEvents() {
  Core& core = *core_;
  std::vector<AdEvent> events;
  core.queue.Take(events);
  for (const AdEvent& e : events) {
    Core::Advert* a = core.Find(e.target);
    if (!a) continue;  // destroyed meanwhile
    // The flags change before the handlers run, so onLoaded can call Show and onFailedToLoad can
    // call Load again straight away.
    if (e.type == AdEventType::Loaded || e.type == AdEventType::FailedToLoad) {
      a->loading = false;
      a->loaded = e.type == AdEventType::Loaded;
    }
    // An event has one type and so matches one test at most; `h` is not used again after a handler
    // that deletes its advert.
    if (InterstitialAd* h = a->interstitial) {
      if (e.type == AdEventType::Loaded) Call(h->onLoaded);
      if (e.type == AdEventType::FailedToLoad) Call(h->onFailedToLoad, e.message);
      if (e.type == AdEventType::Opened) Call(h->onOpened);
      if (e.type == AdEventType::Closed) Call(h->onClosed);
    } else if (RewardedVideoAd* r = a->rewarded) {
      if (e.type == AdEventType::Loaded) Call(r->onLoaded);
      if (e.type == AdEventType::FailedToLoad) Call(r->onFailedToLoad, e.message);
      if (e.type == AdEventType::Opened) Call(r->onOpened);
      if (e.type == AdEventType::Started) Call(r->onStarted);
      if (e.type == AdEventType::Rewarded) Call(r->onRewarded, e.reward);
      if (e.type == AdEventType::Closed) Call(r->onClosed);
    } else if (BannerAd* b = a->banner) {
      if (e.type == AdEventType::Loaded) Call(b->onLoaded);
      if (e.type == AdEventType::FailedToLoad) Call(b->onFailedToLoad, e.message);
    }
  }
}

std::optional<AdOverlay> TestAdNetwork::Overlay() const {
  std::lock_guard lock(core_->mutex);
  if (!core_->overlay) return std::nullopt;
  const Core::Shown& s = *core_->overlay;
  // For a 15 second video shown 4 seconds ago, with closeAfterSeconds at 2, secondsLeft is 11 and
  // canClose is true. The max below covers the moment when time is up but the worker has not yet
  // removed the overlay.
  const double elapsed = core_->Now() - s.start;
  AdOverlay o;
  o.kind = s.kind;
  o.unitId = s.unitId;
  o.secondsTotal = s.seconds;
  o.secondsLeft = std::max(0.0, s.seconds - elapsed);
  o.canClose = elapsed >= core_->options.closeAfterSeconds;
  return o;
}

bool TestAdNetwork::CloseOverlay() {
  std::lock_guard lock(core_->mutex);
  if (!core_->overlay || core_->Now() - core_->overlay->start < core_->options.closeAfterSeconds) return false;
  // Copied out before reset destroys it. The overlay goes at once, while onClosed waits for the
  // worker and a later DeliverEvents.
  const int target = core_->overlay->target;
  core_->overlay.reset();
  core_->Post(target, {Core::Event(target, AdEventType::Closed)});
  return true;
}

std::vector<BannerView> TestAdNetwork::VisibleBanners() const {
  // Takes no lock, because adverts belong to the main thread; call it there. Banners come in order
  // of creation, as the map is sorted by id.
  std::vector<BannerView> out;
  for (const auto& [id, a] : core_->adverts)
    if (a.kind == AdKind::Banner && a.loaded && a.visible && !a.destroyed) out.push_back({a.unitId, a.size, a.position});
  return out;
}

void TestAdNetwork::AdvanceClock(double seconds) {
  std::unique_lock lock(core_->mutex);
  if (core_->options.manualClock && seconds > 0) core_->manualNow += seconds;
  core_->wake = true;
  core_->wakeWorker.notify_all();
  if (!core_->options.manualClock) return;
  // `wake` was set above even for 0 seconds, so finding it false proves that the worker has made a
  // pass since; the second test proves that nothing due is left. Waiting releases `mutex`, without
  // which the worker could not run.
  core_->idle.wait(lock, [&] {
    return !core_->wake && (core_->jobs.empty() || core_->jobs.front().due > core_->manualNow);
  });
}

size_t TestAdNetwork::PendingEvents() const { return core_->queue.Size(); }

std::thread::id TestAdNetwork::WorkerThreadId() const { return core_->workerId.load(); }

std::thread::id TestAdNetwork::LastEventThread() const { return core_->queue.LastProducer(); }

}  // namespace platform
