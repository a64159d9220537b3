/*
 * Checks the values of one JSON object and copies the good ones into the caller's variables. Each
 * typed read goes through Find, which notes the key as used; an absent key is passed over in
 * silence, and a wrong value goes to Problem and leaves the output as it was. Finish has to come
 * after the last read, since it reports the keys not noted by then.
 */
#include "platform/core/json_object_reader.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool JsonObjectReader::IsObject(const char* what) {
  if (object_.is_object()) return true;
  Problem("", std::string("expects ") + what + " (an object), got " + DescribeJson(object_));
  return false;
}

const Json* JsonObjectReader::Find(const char* key) {
  used_.emplace_back(key);
  if (!object_.is_object()) return nullptr;
  const auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

void JsonObjectReader::Number(const char* key, double& out, double lo, double hi) {
  const Json* v = Find(key);
  if (!v) return;
  if (!v->is_number()) return Problem(key, "expects a number, got " + DescribeJson(*v));
  const double d = v->get<double>();
  // Written as a negated test so that NaN, which fails both comparisons, is refused too.
  if (!(d >= lo && d <= hi)) return Problem(key, "expects " + Range(lo, hi) + ", got " + v->dump());
  out = d;
}

void JsonObjectReader::Number(const char* key, float& out, double lo, double hi) {
  double d = out;
  Number(key, d, lo, hi);
  out = float(d);
}

void JsonObjectReader::Integer(const char* key, int& out, int lo, int hi) {
  const Json* v = Find(key);
  if (!v) return;
  // 3.0 passes as whole and 2.5 does not. The range test on the double comes before the cast, so
  // int(d) cannot overflow.
  const bool whole = v->is_number() && std::floor(v->get<double>()) == v->get<double>();
  if (!whole) return Problem(key, "expects a whole number, got " + DescribeJson(*v));
  const double d = v->get<double>();
  if (d < lo || d > hi) return Problem(key, "expects " + Range(lo, hi) + ", got " + v->dump());
  out = int(d);
}

void JsonObjectReader::Bool(const char* key, bool& out) {
  const Json* v = Find(key);
  if (!v) return;
  if (!v->is_boolean()) return Problem(key, "expects true or false, got " + DescribeJson(*v));
  out = v->get<bool>();
}

void JsonObjectReader::Finish() {
  if (!object_.is_object()) return;
  for (const auto& [key, value] : object_.items())
    if (std::find(used_.begin(), used_.end(), key) == used_.end()) Problem(key, "unknown key");
}

void JsonObjectReader::Problem(const std::string& key, const std::string& message) {
  const std::string at = pointer_ + (key.empty() ? "" : "/" + key);
  problems_.push_back((at.empty() ? "/" : at) + ": " + message);
}

std::string JsonObjectReader::Range(double lo, double hi) {
  const auto text = [](double d) {
    std::string s = std::to_string(d);
    // to_string gives six decimals: 0.01 goes from "0.010000" to "0.01", and 60 from "60.000000"
    // to "60." and then "60".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return text(lo) + " … " + text(hi);
}

}  // namespace platform
