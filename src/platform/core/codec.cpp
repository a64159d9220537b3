/*
 * Holds the longer codec bodies, for colours, curves, call arguments and method bindings, and the
 * value descriptions used in their error messages. Check judges the form of a JSON value and
 * returns the reason for a refusal, or an empty string; Read then takes that form for granted.
 * Whatever depends on other content, such as a curve file or a referenced object, is looked up
 * only in Read, through the ValueContext.
 */
#include "platform/core/codec.h"

#include <cstdio>

#include "platform/core/curve_file.h"
#include "platform/core/resources.h"

namespace platform {

std::string DescribeJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("bool ") + (j.get<bool>() ? "true" : "false");
    case Json::value_t::string: {
      std::string s = j.get<std::string>();
      if (s.size() > 40) s = s.substr(0, 40) + "…";
      return "string \"" + s + "\"";
    }
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "number " + j.dump();
    case Json::value_t::array: return "a list of " + std::to_string(j.size());
    case Json::value_t::object: return "an object";
    default: return "a value";
  }
}

// ---- Color

namespace {
// Writes `out` only when the whole text is right. "#ff8000" has three pairs of digits, giving 255,
// 128 and 0 beside the preset alpha of 255, so the colour is about (1, 0.5, 0, 1).
bool ParseHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = s[1 + i * 2 + size_t(k)];
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      byte = byte * 16 + unsigned(d);
    }
    v[i] = byte;
  }
  out = {float(v[0]) / 255.0f, float(v[1]) / 255.0f, float(v[2]) / 255.0f, float(v[3]) / 255.0f};
  return true;
}
}  // namespace

std::string Codec<Color>::Check(const Json& j) {
  Color c;
  if (j.is_string() && ParseHexColor(j.get<std::string>(), c)) return {};
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    bool numbers = true;
    for (const auto& e : j) numbers = numbers && detail::IsNumber(e);
    if (numbers) return {};
  }
  return "expects a colour [r, g, b(, a)] of 0 … 1 or \"#rrggbb(aa)\", got " + DescribeJson(j);
}

void Codec<Color>::Read(const Json& j, Color& v, const ValueContext&) {
  if (j.is_string()) {
    ParseHexColor(j.get<std::string>(), v);
    return;
  }
  v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

// ---- Curve

std::string Codec<Curve>::Check(const Json& j) {
  // A path is judged by its form alone; whether the file can be used shows in Read, which warns
  // and leaves the curve empty.
  if (j.is_string()) {
    return Resources::IsSafePath(j.get<std::string>())
               ? ""
               : "expects a curve file path (names joined by '/', for content/curves/<path>.json), got " + DescribeJson(j);
  }
  std::vector<std::string> problems;
  ParseCurve(j, problems);
  return problems.empty() ? "" : "expects a curve: " + problems.front();
}

void Codec<Curve>::Read(const Json& j, Curve& v, const ValueContext& ctx) {
  if (j.is_string()) {
    const std::string path = j.get<std::string>();
    const auto loaded = ctx.LoadCurve(path);
    v = loaded ? *loaded : Curve();
    if (!loaded) ctx.Warn("no usable curve \"" + path + "\" (content/curves/" + path + ".json); the curve is left empty");
    return;
  }
  std::vector<std::string> problems;
  v = ParseCurve(j, problems);
}

Json Codec<Curve>::Write(const Curve& v, const SaveContext&) {
  Json keys = Json::array();
  // Brace lists of pairs that start with a string become JSON objects. Only keys are written, so a
  // curve that was read from a file path comes out in full, and one without keys gives an empty
  // list.
  for (const auto& k : v.Keys()) keys.push_back({{"t", k.time}, {"v", k.value}, {"in", k.inTangent}, {"out", k.outTangent}});
  return Json{{"keys", keys}};
}

// ---- call arguments and method bindings

std::string Codec<CallArg>::Check(const Json& j) {
  if (j.is_null() || j.is_boolean() || j.is_number() || j.is_string() || detail::IsRefForm(j)) return {};
  return "expects a number, bool, string or object reference, got " + DescribeJson(j);
}

// Integers are tested before numbers in general, as an integer is also a number: 3 becomes an Int
// argument and 3.0 a Float. Null reaches the last branch and means no argument.
void Codec<CallArg>::Read(const Json& j, CallArg& v, const ValueContext& ctx) {
  if (j.is_boolean()) v = CallArg(j.get<bool>());
  else if (j.is_number_integer()) v = CallArg(j.get<int>());
  else if (j.is_number()) v = CallArg(j.get<float>());
  else if (j.is_string()) v = CallArg(j.get<std::string>());
  else if (j.is_object()) v = CallArg(Ref<GameObject>(ctx.ResolveObject(j)));
  else v = CallArg();
}

Json Codec<CallArg>::Write(const CallArg& v, const SaveContext& ctx) {
  // Kind is the variant's index, so ArgKind must list its values in the order of the variant's
  // types.
  switch (v.Kind()) {
    case ArgKind::None: return nullptr;
    case ArgKind::Float: return std::get<float>(v.value);
    case ArgKind::Int: return std::get<int>(v.value);
    case ArgKind::Bool: return std::get<bool>(v.value);
    case ArgKind::String: return std::get<std::string>(v.value);
    case ArgKind::Object: return ctx.WriteObject(std::get<Ref<GameObject>>(v.value).Get());
  }
  return nullptr;
}

std::string Codec<MethodBinding>::Check(const Json& j) {
  // `contains` comes before the lookup because a const Json must not be indexed with a missing
  // key.
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
    return R"(expects {"target": {"ref": …}, "method": "Name", "arg": …}, got )" + DescribeJson(j);
  // Unknown keys are refused, so a misspelt "arg" is reported instead of being dropped.
  for (const auto& [key, value] : j.items()) {
    if (key == "target") {
      if (!detail::IsRefForm(value)) return "target " + Codec<Ref<GameObject>>::Check(value);
    } else if (key == "component") {
      if (!value.is_string()) return "component expects a type name";
    } else if (key == "arg") {
      if (auto e = Codec<CallArg>::Check(value); !e.empty()) return "arg " + e;
    } else if (key != "method") {
      return "has no key \"" + key + "\"";
    }
  }
  return {};
}

void Codec<MethodBinding>::Read(const Json& j, MethodBinding& v, const ValueContext& ctx) {
  // Cleared first, so that keys left out of the JSON do not keep values from an earlier read.
  v = {};
  if (const auto it = j.find("target"); it != j.end()) Codec<Ref<GameObject>>::Read(*it, v.target, ctx);
  v.method = j["method"].get<std::string>();
  v.component = j.value("component", std::string());
  // A null `arg` counts as none: hasArg stays false and Write leaves the key out.
  if (const auto it = j.find("arg"); it != j.end() && !it->is_null()) {
    Codec<CallArg>::Read(*it, v.arg, ctx);
    v.hasArg = true;
  }
}

Json Codec<MethodBinding>::Write(const MethodBinding& v, const SaveContext& ctx) {
  Json out{{"target", ctx.WriteObject(v.target.Get())}, {"method", v.method}};
  if (!v.component.empty()) out["component"] = v.component;
  if (v.hasArg) out["arg"] = Codec<CallArg>::Write(v.arg, ctx);
  return out;
}

}  // namespace platform
