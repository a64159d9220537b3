#pragma once
// Named tween arguments, as game code writes them:
//
//   Tween::MoveTo(Btn_Fly, {{"x", -138}, {"time", 0.5}, {"delay", 0.2}, {"islocal", true},
//                           {"easetype", "easeOutSine"}});
//
// Values are numbers, truth values, strings, vectors, objects, or the Ease and LoopType enums.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/math/types.h"
#include "platform/tween/tween_def.h"

namespace platform {

class TweenValue {
 public:
  using Variant = std::variant<std::monostate, double, bool, std::string, Vec3, Ref<GameObject>, Ease, LoopType>;

  TweenValue() = default;
  TweenValue(int v) : value_(double(v)) {}                // NOLINT(google-explicit-constructor)
  TweenValue(float v) : value_(double(v)) {}              // NOLINT(google-explicit-constructor)
  TweenValue(double v) : value_(v) {}                     // NOLINT(google-explicit-constructor)
  TweenValue(bool v) : value_(v) {}                       // NOLINT(google-explicit-constructor)
  TweenValue(const char* v) : value_(std::string(v)) {}   // NOLINT(google-explicit-constructor)
  TweenValue(std::string v) : value_(std::move(v)) {}     // NOLINT(google-explicit-constructor)
  TweenValue(Vec3 v) : value_(v) {}                       // NOLINT(google-explicit-constructor)
  TweenValue(GameObject* v) : value_(Ref<GameObject>(v)) {}  // NOLINT(google-explicit-constructor)
  TweenValue(GameObject& v) : value_(Ref<GameObject>(v)) {}  // NOLINT(google-explicit-constructor)
  TweenValue(Ref<GameObject> v) : value_(v) {}            // NOLINT(google-explicit-constructor)
  TweenValue(Ease v) : value_(v) {}                       // NOLINT(google-explicit-constructor)
  TweenValue(LoopType v) : value_(v) {}                   // NOLINT(google-explicit-constructor)

  const Variant& Get() const { return value_; }
  /// "a number", "a string", … for messages.
  const char* KindName() const;

 private:
  Variant value_;
};

class TweenArgs {
 public:
  TweenArgs() = default;
  TweenArgs(std::initializer_list<std::pair<std::string_view, TweenValue>> args);

  /// Sets (or replaces) one argument.
  TweenArgs& Set(std::string_view name, TweenValue value);
  /// The argument of that name (names are compared without regard to case), or null.
  const TweenValue* Find(std::string_view name) const;

  // Typed reads: nothing when the argument is absent or of another kind.
  std::optional<double> Number(std::string_view name) const;
  std::optional<bool> Bool(std::string_view name) const;
  std::optional<std::string> String(std::string_view name) const;
  std::optional<Vec3> Vector(std::string_view name) const;

  const std::vector<std::pair<std::string, TweenValue>>& Items() const { return items_; }

 private:
  std::vector<std::pair<std::string, TweenValue>> items_;
};

}  // namespace platform
