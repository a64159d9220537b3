/*
 * Stores named tween arguments as a list of name and value pairs and reads them back by type. Set
 * and Find walk the list ignoring case, so a name is held once, under the spelling it was first
 * set with. The typed reads go through Find and Read, which gives nothing rather than convert.
 */
#include "platform/tween/tween_args.h"

namespace platform {

const char* TweenValue::KindName() const {
  // The numbers are positions in TweenValue::Variant, so a change to its order has to be made here
  // too.
  switch (value_.index()) {
    case 0: return "nothing";
    case 1: return "a number";
    case 2: return "true or false";
    case 3: return "a string";
    case 4: return "a vector";
    case 5: return "an object";
    case 6: return "an ease";
    case 7: return "a loop type";
  }
  return "a value";
}

TweenArgs::TweenArgs(std::initializer_list<std::pair<std::string_view, TweenValue>> args) {
  items_.reserve(args.size());
  for (const auto& [name, value] : args) Set(name, value);
}

TweenArgs& TweenArgs::Set(std::string_view name, TweenValue value) {
  for (auto& item : items_)
    if (SameNameIgnoringCase(item.first, name)) {
      item.second = std::move(value);
      return *this;
    }
  items_.emplace_back(std::string(name), std::move(value));
  return *this;
}

const TweenValue* TweenArgs::Find(std::string_view name) const {
  for (const auto& item : items_)
    if (SameNameIgnoringCase(item.first, name)) return &item.second;
  return nullptr;
}

namespace {
template <class T>
std::optional<T> Read(const TweenValue* v) {
  // Ints and floats were already stored as double, so 1 reads as a number, but true does not.
  if (!v || !std::holds_alternative<T>(v->Get())) return std::nullopt;
  return std::get<T>(v->Get());
}
}  // namespace

std::optional<double> TweenArgs::Number(std::string_view name) const { return Read<double>(Find(name)); }
std::optional<bool> TweenArgs::Bool(std::string_view name) const { return Read<bool>(Find(name)); }
std::optional<std::string> TweenArgs::String(std::string_view name) const { return Read<std::string>(Find(name)); }
std::optional<Vec3> TweenArgs::Vector(std::string_view name) const { return Read<Vec3>(Find(name)); }

}  // namespace platform
