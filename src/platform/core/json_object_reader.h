#pragma once
// JsonObjectReader: reads the keys of one object of a content file (a sound or sprite recipe)
// and reports what is wrong as "<JSON pointer>: what is wrong" ("/layers/0/wave: expects one of
// sine, …, got number 3"), so a message names the place in the file. Keys that no reader asked
// for are reported by Finish() as unknown.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/codec.h"
#include "platform/core/json.h"

namespace platform {

class JsonObjectReader {
 public:
  /// `pointer` is the object's place in the document ("" for the document itself).
  JsonObjectReader(const Json& object, std::string pointer, std::vector<std::string>& problems)
      : object_(object), pointer_(std::move(pointer)), problems_(problems) {}

  /// False (and a problem naming `what` was expected) when the value is not an object.
  bool IsObject(const char* what);
  /// The value of a key, or null; the key counts as known either way.
  const Json* Find(const char* key);
  /// A number within lo … hi; `out` keeps its value when the key is absent or wrong.
  void Number(const char* key, double& out, double lo, double hi);
  void Number(const char* key, float& out, double lo, double hi);
  /// A whole number within lo … hi.
  void Integer(const char* key, int& out, int lo, int hi);
  void Bool(const char* key, bool& out);
  /// One of a list of names.
  template <class E>
  void Choice(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    const Json* v = Find(key);
    if (!v) return;
    std::string known;
    for (const auto& [name, value] : names) {
      if (v->is_string() && v->get<std::string>() == name) {
        out = value;
        return;
      }
      known += std::string(known.empty() ? "" : ", ") + name;
    }
    Problem(key, "expects one of " + known + ", got " + DescribeJson(*v));
  }
  /// Reports every key that no reader asked for.
  void Finish();
  /// Adds "<pointer>/<key>: message" (the object's own pointer when `key` is empty).
  void Problem(const std::string& key, const std::string& message);

  const std::string& Pointer() const { return pointer_; }
  /// The pointer of one of the object's keys.
  std::string At(const std::string& key) const { return pointer_ + "/" + key; }
  std::vector<std::string>& Problems() const { return problems_; }

  /// "lo … hi" with the numbers written short ("0.01 … 60").
  static std::string Range(double lo, double hi);

 private:
  const Json& object_;
  std::string pointer_;
  std::vector<std::string>& problems_;
  std::vector<std::string> used_;
};

}  // namespace platform
