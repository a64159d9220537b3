#pragma once
// Routines: step sequences with waits, written as C++ coroutines.
//
//   Routine LevelIntro::Sequence() {
//     FadeOut();
//     co_await WaitSeconds{0.5};   // game time: stands still while the time scale is 0
//     MoveBus();
//     while (!loaded) co_await NextFrame{};   // waiting for a condition
//   }
//   ...  StartRoutine(Sequence());
//
// A routine belongs to the component that started it and is resumed by the frame loop (after
// Update, with the delayed calls). It stops where it is when stopped, when its owner is
// destroyed, or when the owner's object is deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

/// Waits at least until the next frame and until this much game (scaled) time has passed.
struct WaitSeconds {
  double seconds = 0;
};
/// Waits at least until the next frame and until this much real (unscaled) time has passed.
struct WaitRealSeconds {
  double seconds = 0;
};
/// Waits until the next frame.
struct NextFrame {};
// What a routine may wait on is a plain value (trivially destructible): the compiler we build
// with can destroy a temporary of a co_await expression twice when a routine is stopped while it
// waits, which is harmless only for such values. Wait for a condition by looping on NextFrame.

struct RoutineWait {
  enum class Kind { Frame, GameTime, RealTime } kind = Kind::Frame;
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitSeconds w) {
      wait = {RoutineWait::Kind::GameTime, w.seconds};
      return {};
    }
    std::suspend_always await_transform(WaitRealSeconds w) {
      wait = {RoutineWait::Kind::RealTime, w.seconds};
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait = {RoutineWait::Kind::Frame, 0};
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine to its scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

/// Identifies a started routine; 0 is none.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace platform
