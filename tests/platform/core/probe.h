/*
 * Gives the world tests one component that counts and logs the callbacks it receives, and another
 * that has none. The first sends its callbacks through a private helper that appends to a list
 * shared by all instances, so a test can read the order of calls across objects. The describe
 * functions publish fields and methods by name, which lets JSON content fill them and calls by
 * name reach them.
 */
#pragma once
// Test components that record what the frame loop does to them.
#include <string>
#include <vector>

#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace testing_support {

using namespace platform;

/// Records lifecycle calls as "<label>.<Callback>" into `events`.
class Probe : public Component {
 public:
  static inline std::vector<std::string> events;

  std::string label = "p";
  int updates = 0, lateUpdates = 0, fixedUpdates = 0, pings = 0;
  float lastValue = 0;
  Ref<GameObject> other;
  Ref<Transform> otherTransform;
  Ref<Probe> otherProbe;
  std::vector<Ref<GameObject>> list;
  Vec3 offset{0, 0, 0};
  bool flag = false;

  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    // The post-increment tests the old count, so only the first call is logged while the counter
    // goes on: three frames give updates == 3 and a single "p.Update".
    if (updates++ == 0) Record("Update");
  }
  void LateUpdate() override {
    if (lateUpdates++ == 0) Record("LateUpdate");
  }
  void FixedUpdate() override {
    if (fixedUpdates++ == 0) Record("FixedUpdate");
  }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

  void Ping() {
    ++pings;
    Record("Ping");
  }
  void Take(float v) { lastValue = v; }

  static void describe(TypeInfo<Probe>& t) {
    t.Field("label", &Probe::label)
        .Field("other", &Probe::other)
        .Field("otherTransform", &Probe::otherTransform)
        .Field("otherProbe", &Probe::otherProbe)
        .Field("list", &Probe::list)
        .Field("offset", &Probe::offset)
        .Field("flag", &Probe::flag)
        .Method("Ping", &Probe::Ping)
        .Method("Take", &Probe::Take);
  }

 private:
  void Record(const char* what) { events.push_back(label + "." + what); }
};

/// A component with no per-frame callbacks at all.
class Quiet : public Component {
 public:
  int value = 0;
  static void describe(TypeInfo<Quiet>& t) { t.Field("value", &Quiet::value); }
};

inline void RegisterProbes() {
  RegisterType<Probe>("Probe");
  RegisterType<Quiet>("Quiet");
  // The list is static and outlives a test, so entries from an earlier one in the same process
  // would otherwise remain.
  Probe::events.clear();
}

}  // namespace testing_support
