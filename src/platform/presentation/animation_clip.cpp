/*
 * Reads animation clips from JSON and evaluates their curves at a given time. The parser gathers
 * problems as text with the path of the faulty entry and carries on, leaving out curves it can't
 * use, so one pass reports faults from several curves. It accepts only curves with at least one
 * key and times that never go back; Evaluate depends on that order for its binary search, so keys
 * filled in by other code must be sorted too.
 */
#include "platform/presentation/animation_clip.h"

#include <algorithm>

#include "platform/core/codec.h"

namespace platform {

Vec3 AnimationCurve::Evaluate(float seconds) const {
  if (keys.empty()) return {0, 0, 0};
  if (!(seconds > keys.front().time)) return keys.front().value;  // NaN too: never search with it
  if (seconds >= keys.back().time) return keys.back().value;
  // Finds the first key later than `seconds`. The two returns above leave a time strictly between
  // the first and last key, so both `next` and the key before it exist. Where keys share a time,
  // the last of them becomes `a`, which makes the value jump there.
  const auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                     [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  // Active is an on/off value with nothing in between, so it holds the earlier key whatever the
  // interpolation says.
  if (interpolation == KeyInterpolation::Step || property == AnimatedProperty::Active) return a.value;
  // With keys at 1 s and 3 s going from 0 to 10, time 1.5 gives u = 0.25 and a value of 2.5;
  // Smooth turns u into 0.15625, so the value is 1.5625.
  float u = (seconds - a.time) / std::max(1e-6f, b.time - a.time);
  if (interpolation == KeyInterpolation::Smooth) u = u * u * (3 - 2 * u);
  return a.value + (b.value - a.value) * u;
}

namespace {

constexpr float kMaxSeconds = 86400;  // a day: longer than any clip

// The accepted JSON form depends on the property: a boolean for Active, one number or three for
// Scale, three numbers for the rest. `out` is untouched on failure.
bool ReadKeyValue(const Json& v, AnimatedProperty property, Vec3& out) {
  if (property == AnimatedProperty::Active) {
    if (!v.is_boolean()) return false;
    out = Vec3(v.get<bool>() ? 1.0f : 0.0f);
    return true;
  }
  if (property == AnimatedProperty::Scale && detail::IsNumber(v)) {
    out = Vec3(v.get<float>());
    return true;
  }
  if (!v.is_array() || v.size() != 3 || !detail::IsNumber(v[0]) || !detail::IsNumber(v[1]) || !detail::IsNumber(v[2]))
    return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

}  // namespace

// Problems are appended and a clip is returned even on failure, possibly with curves missing, so
// callers must look at `problems` before trusting the result.
AnimationClip ParseAnimationClip(const Json& document, const std::string& name, std::vector<std::string>& problems) {
  AnimationClip clip;
  clip.name = name;
  if (!document.is_object()) {
    problems.push_back("/: an animation clip is {\"length\": seconds, \"curves\": […]}, got " + DescribeJson(document));
    return clip;
  }
  for (const auto& [key, value] : document.items())
    if (key != "length" && key != "curves") problems.push_back("/" + key + ": unknown key");
  float lastKey = 0;
  const auto curves = document.find("curves");
  if (curves == document.end() || !curves->is_array()) {
    problems.push_back("/curves: expects a list of curves");
  } else {
    for (size_t i = 0; i < curves->size(); ++i) {
      const Json& c = (*curves)[i];
      const std::string at = "/curves/" + std::to_string(i);
      if (!c.is_object()) {
        problems.push_back(at + ": a curve is {\"path\", \"property\", \"keys\"}, got " + DescribeJson(c));
        continue;
      }
      AnimationCurve curve;
      bool ok = true;
      // "keys" is passed over here and read after this loop, because checking key values needs the
      // property, which may come later in the object. An unknown key is reported but doesn't drop
      // the curve.
      for (const auto& [key, value] : c.items()) {
        const std::string here = at + "/" + key;
        if (key == "path") {
          if (value.is_string()) curve.path = value.get<std::string>();
          else {
            problems.push_back(here + ": expects a path of names, got " + DescribeJson(value));
            ok = false;
          }
        } else if (key == "property") {
          const std::string p = value.is_string() ? value.get<std::string>() : "";
          if (p == "position") curve.property = AnimatedProperty::Position;
          else if (p == "rotation") curve.property = AnimatedProperty::Rotation;
          else if (p == "scale") curve.property = AnimatedProperty::Scale;
          else if (p == "active") curve.property = AnimatedProperty::Active;
          else {
            problems.push_back(here + ": expects one of position, rotation, scale, active, got " + DescribeJson(value));
            ok = false;
          }
        } else if (key == "interpolation") {
          const std::string p = value.is_string() ? value.get<std::string>() : "";
          if (p == "linear") curve.interpolation = KeyInterpolation::Linear;
          else if (p == "smooth") curve.interpolation = KeyInterpolation::Smooth;
          else if (p == "step") curve.interpolation = KeyInterpolation::Step;
          else {
            problems.push_back(here + ": expects one of linear, smooth, step, got " + DescribeJson(value));
            ok = false;
          }
        } else if (key != "keys") {
          problems.push_back(here + ": unknown key");
        }
      }
      if (!c.contains("property")) {
        problems.push_back(at + ": a curve needs a \"property\"");
        ok = false;
      }
      const auto keys = c.find("keys");
      if (keys == c.end() || !keys->is_array() || keys->empty()) {
        problems.push_back(at + "/keys: expects a list of [seconds, value] keys");
        continue;
      }
      // Skipped once the curve has failed: with a bad property, the key values would be checked
      // against the wrong form.
      for (size_t k = 0; ok && k < keys->size(); ++k) {
        const Json& entry = (*keys)[k];
        const std::string here = at + "/keys/" + std::to_string(k);
        AnimationKey key;
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() ||
            !ReadKeyValue(entry[1], curve.property, key.value)) {
          problems.push_back(here + ": expects [seconds, " +
                             std::string(curve.property == AnimatedProperty::Active ? "true or false" : "[x, y, z]") +
                             "], got " + entry.dump());
          ok = false;
          break;
        }
        key.time = entry[0].get<float>();
        // Equal times pass, so 0, 1, 1 is a valid list with a jump at 1, while 0, 2, 1 fails at
        // its third key. The negated range test also refuses NaN.
        if (!(key.time >= 0 && key.time <= kMaxSeconds) || (!curve.keys.empty() && key.time < curve.keys.back().time)) {
          problems.push_back(here + ": keys go forward in time from 0, got " + entry[0].dump());
          ok = false;
          break;
        }
        curve.keys.push_back(key);
        lastKey = std::max(lastKey, key.time);
      }
      if (ok) clip.curves.push_back(std::move(curve));
    }
  }
  clip.length = lastKey;
  if (const auto length = document.find("length"); length != document.end()) {
    // Compared as double, before narrowing to float, so an oversized number is refused first. A
    // valid length replaces the last key's time, whether shorter or longer.
    if (!length->is_number() || !(length->get<double>() > 0 && length->get<double>() <= kMaxSeconds))
      problems.push_back("/length: expects seconds above 0, at most " + std::to_string(int(kMaxSeconds)) + ", got " +
                         DescribeJson(*length));
    else
      clip.length = length->get<float>();
  }
  // Catches a clip whose only keys are at 0 and that gives no length. It is reported only when
  // `problems` is empty, since an earlier fault may itself be why the length is 0.
  if (clip.length <= 0 && problems.empty()) problems.push_back("/length: the clip has no length (give \"length\" or later keys)");
  return clip;
}

}  // namespace platform
