/*
 * Turns a JSON value into a Curve from a bare list of points, an object with points and an
 * optional interpolation, or an object with explicit keys. ParseCurve picks the form by its shape
 * and hands the list to ReadPoints or ReadKeys, which stop at their first bad entry. Each failure
 * adds to `problems` and yields a default-built Curve, so success shows in `problems` not having
 * grown, not in the returned value.
 */
#include "platform/core/curve_file.h"

#include <cmath>

#include "platform/core/codec.h"

namespace platform {
namespace {

// The type test comes first because get<double>() throws on a string or a list.
bool Finite(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// [[key, value], …] into points; false (with a problem) at the first bad entry.
bool ReadPoints(const Json& list, const std::string& at, std::vector<std::pair<float, float>>& points,
                std::vector<std::string>& problems) {
  if (!list.is_array() || list.empty()) {
    problems.push_back(at + ": expects a list of [key, value] points, got " + DescribeJson(list));
    return false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& p = list[i];
    // `at` is empty for a bare list and "/points" for the object form, so the third entry is
    // reported as "/2" or "/points/2".
    const std::string here = at + "/" + std::to_string(i);
    // p[0] and p[1] may be read only once `p` is known to be a list of two.
    if (!p.is_array() || p.size() != 2 || !Finite(p[0]) || !Finite(p[1])) {
      problems.push_back(here + ": expects [key, value] with finite numbers, got " + p.dump());
      return false;
    }
    // Keys are compared after narrowing to float, so two that differ in the file can still
    // collide: 16777216 followed by 16777217 is refused, as both become 16777216.
    const float key = p[0].get<float>();
    if (!points.empty() && key <= points.back().first) {
      problems.push_back(here + ": keys go forward, but " + p[0].dump() + " does not follow " +
                         Json(points.back().first).dump());
      return false;
    }
    points.emplace_back(key, p[1].get<float>());
  }
  return true;
}

Curve ReadKeys(const Json& list, std::vector<std::string>& problems) {
  std::vector<CurveKey> keys;
  if (!list.is_array() || list.empty()) {
    problems.push_back("/keys: expects a list of {\"t\", \"v\", \"in\", \"out\"} keys, got " + DescribeJson(list));
    return {};
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& k = list[i];
    const std::string here = "/keys/" + std::to_string(i);
    // contains() guards each lookup, since [] on a const object needs the key to exist.
    const bool ok = k.is_object() && k.contains("t") && k.contains("v") && Finite(k["t"]) && Finite(k["v"]) &&
                    (!k.contains("in") || Finite(k["in"])) && (!k.contains("out") || Finite(k["out"]));
    if (!ok) {
      problems.push_back(here + R"(: expects {"t": key, "v": value, "in": slope, "out": slope} with finite numbers, got )" +
                         k.dump());
      return {};
    }
    const float t = k["t"].get<float>();
    if (!keys.empty() && t <= keys.back().time) {
      problems.push_back(here + ": keys go forward, but " + k["t"].dump() + " does not follow " +
                         Json(keys.back().time).dump());
      return {};
    }
    // A slope left out becomes 0, which makes the curve flat on that side of the key.
    keys.push_back({t, k["v"].get<float>(), k.value("in", 0.0f), k.value("out", 0.0f)});
  }
  return Curve(std::move(keys));
}

}  // namespace

Curve ParseCurve(const Json& document, std::vector<std::string>& problems) {
  std::vector<std::pair<float, float>> points;
  if (document.is_array()) return ReadPoints(document, "", points, problems) ? Curve::Smooth(points) : Curve();
  if (!document.is_object()) {
    problems.push_back(R"(/: a curve is [[key, value], …], {"interpolation", "points"} or {"keys"}, got )" +
                       DescribeJson(document));
    return {};
  }
  // Unknown keys are all reported before giving up, so one run shows every misspelling.
  bool unknown = false;
  for (const auto& [key, value] : document.items())
    if (key != "interpolation" && key != "points" && key != "keys") {
      problems.push_back("/" + key + ": unknown key");
      unknown = true;
    }
  if (unknown) return {};
  if (document.contains("keys")) {
    if (document.contains("points") || document.contains("interpolation")) {
      problems.push_back(R"(/: "keys" stand alone; "points" and "interpolation" go together)");
      return {};
    }
    return ReadKeys(document["keys"], problems);
  }
  const auto list = document.find("points");
  if (list == document.end()) {
    problems.push_back(R"(/points: a curve needs its "points" (or "keys"))");
    return {};
  }
  // Without "interpolation" the object form means the same as the bare list.
  std::string interpolation = "smooth";
  if (const auto it = document.find("interpolation"); it != document.end()) {
    // A value that is not a string fails the check below just like an unknown name.
    interpolation = it->is_string() ? it->get<std::string>() : "";
    if (interpolation != "linear" && interpolation != "smooth") {
      problems.push_back("/interpolation: expects \"linear\" or \"smooth\", got " + DescribeJson(*it));
      return {};
    }
  }
  if (!ReadPoints(*list, "/points", points, problems)) return {};
  return interpolation == "linear" ? Curve::Linear(points) : Curve::Smooth(points);
}

}  // namespace platform
