/*
 * Gives each supported field type a set of static functions, chosen at compile time by
 * specialising Codec. Check comes first: it returns an empty string for a usable value, or a
 * phrase such as "expects a list, got null" that a caller can put the place of the error in front
 * of. Read relies on that check and converts or indexes without testing again, so it must not be
 * given a value that Check refused. The codecs for lists, arrays and records call those of their
 * parts, so nested values are handled by recursion.
 */
#pragma once
// Codec<T>: how a field of type T reads from and writes to content JSON.
//
// Value forms: bool → true/false; int → integer; float → number; string → string;
// Vec2/Vec3/Vec4 → [x, y, …]; Quat → Euler degrees [x, y, z]; Color → [r, g, b(, a)] or
// "#rrggbb(aa)"; enums → a registered name or an integer; lists → arrays; records → objects;
// Curve → [[key, value], …] (smooth), {"keys": [{"t", "v", "in", "out"}, …]} or the path of a
// curve file (see curve_file.h);
// references to objects or components → {"ref": "./Child"} or {"ref": "Root/Child"} (or null, see
// content_compiler.h); templates → "Props/Tower";
// method bindings → {"target": {"ref": …}, "method": "Name", "arg": …, "component": "Type"}.
#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/json.h"
#include "platform/core/method_binding.h"
#include "platform/core/template_ref.h"
#include "platform/core/type_desc.h"
#include "platform/math/curve.h"
#include "platform/math/rotation.h"
#include "platform/math/types.h"

namespace platform {

// The concept below uses it by reference only, so a declaration is enough at this point.
template <class T>
class TypeInfo;

/// Short description of a JSON value for messages: `string "big"`, `number 3`, `array`.
std::string DescribeJson(const Json& j);

/// Names of an enum's values, filled by RegisterEnum.
template <class E>
struct EnumNames {
  // One list per enum type, shared by all source files because it is inline. While it is empty the
  // codec accepts plain integers.
  static inline std::vector<std::pair<std::string, int>> names;
};

// Starts from an empty list, so registering again replaces the names instead of doubling them. Two
// names may share a value: both can be read, and Write uses the one listed first.
template <class E>
void RegisterEnum(std::initializer_list<std::pair<const char*, E>> values) {
  EnumNames<E>::names.clear();
  for (const auto& [name, value] : values) EnumNames<E>::names.emplace_back(name, int(value));
}

/// The one description of record type S (its own describe, or ExternalRecord<S>'s).
template <class S>
const RecordDesc& RecordOf();

/// For a plain struct that cannot carry a describe function of its own (one of the math layer's,
/// say), specialise this with `static void describe(TypeInfo<S>& t)` where the content needs it.
template <class S>
struct ExternalRecord;

// Met by a type with its own describe or with a specialised ExternalRecord; for other types the
// second test is simply false, as the general template has no body. Components are left out even
// if they have a describe, so a field cannot hold one as a plain JSON object.
template <class T>
concept Record = (requires(TypeInfo<T>& t) { T::describe(t); } ||
                  requires(TypeInfo<T>& t) { ExternalRecord<T>::describe(t); }) &&
                 !std::is_base_of_v<Component, T>;

// Has no body, so a field whose type lacks a specialisation fails to compile instead of failing
// when content is read.
template <class T>
struct Codec;

namespace detail {
/// A number that a float holds (beyond ±3.4e38 it would turn into infinity).
inline bool IsNumber(const Json& j) { return j.is_number() && std::fabs(j.get<double>()) <= 3.4028234e38; }
// Looks only at which keys are present. Whether the reference leads to an object is found out by
// ResolveObject during Read.
inline bool IsRefForm(const Json& j) {
  return j.is_null() || (j.is_object() && (j.contains("ref") || j.contains("$node") || j.contains("$ext")));
}
// The length must match exactly: [1, 2] checked with N = 3 gives "expects [x, y, z], got a list of
// 2". The Read functions of the vectors and rotations index up to N - 1 on the strength of this.
template <size_t N>
std::string CheckNumbers(const Json& j, const char* what) {
  if (!j.is_array() || j.size() != N) return std::string("expects ") + what + ", got " + DescribeJson(j);
  for (const auto& e : j)
    if (!IsNumber(e)) return std::string("expects ") + what + ", got " + DescribeJson(j);
  return {};
}
}  // namespace detail

// Takes JSON booleans only: 0, 1 and "true" are refused.
template <>
struct Codec<bool> {
  static std::string Name() { return "bool"; }
  static std::string Check(const Json& j) {
    return j.is_boolean() ? "" : "expects true or false, got " + DescribeJson(j);
  }
  static void Read(const Json& j, bool& v, const ValueContext&) { v = j.get<bool>(); }
  static Json Write(const bool& v, const SaveContext&) { return v; }
};

template <>
struct Codec<int> {
  static std::string Name() { return "int"; }
  static std::string Check(const Json& j) {
    if (j.is_number()) {
      const double d = j.get<double>();
      if (d >= -2147483648.0 && d <= 2147483647.0 && d == std::floor(d)) return {};
    }
    return "expects an integer of −2147483648 … 2147483647, got " + DescribeJson(j);
  }
  static void Read(const Json& j, int& v, const ValueContext&) { v = int(j.get<double>()); }
  static Json Write(const int& v, const SaveContext&) { return v; }
};

template <>
struct Codec<float> {
  static std::string Name() { return "float"; }
  static std::string Check(const Json& j) {
    return detail::IsNumber(j) ? "" : "expects a number of at most ±3.4e38, got " + DescribeJson(j);
  }
  static void Read(const Json& j, float& v, const ValueContext&) { v = j.get<float>(); }
  static Json Write(const float& v, const SaveContext&) { return v; }
};

// Has no size limit, unlike float, because the value is not narrowed.
template <>
struct Codec<double> {
  static std::string Name() { return "double"; }
  static std::string Check(const Json& j) {
    return j.is_number() ? "" : "expects a number, got " + DescribeJson(j);
  }
  static void Read(const Json& j, double& v, const ValueContext&) { v = j.get<double>(); }
  static Json Write(const double& v, const SaveContext&) { return v; }
};

template <>
struct Codec<std::string> {
  static std::string Name() { return "string"; }
  static std::string Check(const Json& j) {
    return j.is_string() ? "" : "expects a string, got " + DescribeJson(j);
  }
  static void Read(const Json& j, std::string& v, const ValueContext&) { v = j.get<std::string>(); }
  static Json Write(const std::string& v, const SaveContext&) { return v; }
};

template <>
struct Codec<Vec2> {
  static std::string Name() { return "Vector2"; }
  static std::string Check(const Json& j) { return detail::CheckNumbers<2>(j, "[x, y]"); }
  static void Read(const Json& j, Vec2& v, const ValueContext&) { v = {j[0].get<float>(), j[1].get<float>()}; }
  static Json Write(const Vec2& v, const SaveContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<Vec3> {
  static std::string Name() { return "Vector3"; }
  static std::string Check(const Json& j) { return detail::CheckNumbers<3>(j, "[x, y, z]"); }
  static void Read(const Json& j, Vec3& v, const ValueContext&) {
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }
  static Json Write(const Vec3& v, const SaveContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct Codec<Vec4> {
  static std::string Name() { return "Vector4"; }
  static std::string Check(const Json& j) { return detail::CheckNumbers<4>(j, "[x, y, z, w]"); }
  static void Read(const Json& j, Vec4& v, const ValueContext&) {
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  }
  static Json Write(const Vec4& v, const SaveContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Three angles are read but only the quaternion is kept. Different angles can describe one
// rotation, so Write may give other numbers than those read.
template <>
struct Codec<Quat> {
  static std::string Name() { return "rotation"; }
  static std::string Check(const Json& j) { return detail::CheckNumbers<3>(j, "Euler angles [x, y, z]"); }
  static void Read(const Json& j, Quat& v, const ValueContext&) {
    v = Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  }
  static Json Write(const Quat& v, const SaveContext&) {
    const Vec3 e = ToEuler(v);
    return Json::array({e.x, e.y, e.z});
  }
};

// Write always gives four numbers, so "#ff0000" comes back as [1, 0, 0, 1].
template <>
struct Codec<Color> {
  static std::string Name() { return "Color"; }
  static std::string Check(const Json& j);
  static void Read(const Json& j, Color& v, const ValueContext&);
  static Json Write(const Color& v, const SaveContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct Codec<Curve> {
  static std::string Name() { return "curve"; }
  static std::string Check(const Json& j);
  static void Read(const Json& j, Curve& v, const ValueContext& ctx);
  static Json Write(const Curve& v, const SaveContext&);
};

template <>
struct Codec<TemplateRef> {
  static std::string Name() { return "template path"; }
  static std::string Check(const Json& j) {
    return j.is_string() || j.is_null() ? "" : "expects a template path, got " + DescribeJson(j);
  }
  static void Read(const Json& j, TemplateRef& v, const ValueContext& ctx) {
    // The path is kept whatever loading gives, so Write can return it. Null becomes an empty path,
    // for which no load is tried.
    v.path = j.is_string() ? j.get<std::string>() : std::string();
    v.asset = v.path.empty() ? nullptr : ctx.LoadTemplate(v.path);
  }
  static Json Write(const TemplateRef& v, const SaveContext&) {
    return v.path.empty() ? Json(nullptr) : Json(v.path);
  }
};

template <>
struct Codec<CallArg> {
  static std::string Name() { return "call argument"; }
  static std::string Check(const Json& j);
  static void Read(const Json& j, CallArg& v, const ValueContext& ctx);
  static Json Write(const CallArg& v, const SaveContext& ctx);
};

template <>
struct Codec<MethodBinding> {
  static std::string Name() { return "method binding"; }
  static std::string Check(const Json& j);
  static void Read(const Json& j, MethodBinding& v, const ValueContext& ctx);
  static Json Write(const MethodBinding& v, const SaveContext& ctx);
};

// Once names are registered only their values pass: with values 0 and 2, the integer 1 is refused.
// Without names, integers from 0 to 255 pass and strings do not.
template <class E>
  requires std::is_enum_v<E>
struct Codec<E> {
  static std::string Name() { return "enum"; }
  static std::string Check(const Json& j) {
    // The comparison is made in 64 bits, since cutting the number to int first could let
    // 4294967298 pass as 2.
    if (j.is_number_integer()) {
      // Only the enum's own values: code may index tables by them.
      for (const auto& [name, value] : EnumNames<E>::names)
        if (j.get<int64_t>() == value) return {};
      if (!EnumNames<E>::names.empty()) return "expects one of the enum's values, got " + DescribeJson(j);
      return j.get<int64_t>() >= 0 && j.get<int64_t>() < 256 ? "" : "expects a small enum value, got " + DescribeJson(j);
    }
    if (j.is_string()) {
      for (const auto& [name, value] : EnumNames<E>::names)
        if (name == j.get<std::string>()) return {};
      std::string known;
      for (const auto& [name, value] : EnumNames<E>::names) known += (known.empty() ? "" : ", ") + name;
      return "expects one of " + (known.empty() ? std::string("the enum's integers") : known) + ", got " +
             DescribeJson(j);
    }
    return "expects an enum name or integer, got " + DescribeJson(j);
  }
  static void Read(const Json& j, E& v, const ValueContext&) {
    if (j.is_number_integer()) {
      v = static_cast<E>(j.get<int>());
      return;
    }
    for (const auto& [name, value] : EnumNames<E>::names)
      if (name == j.get<std::string>()) v = static_cast<E>(value);
  }
  static Json Write(const E& v, const SaveContext&) {
    // The first name with this value wins; a value without a name is written as its integer.
    for (const auto& [name, value] : EnumNames<E>::names)
      if (value == int(v)) return name;
    return int(v);
  }
};

/// References to objects, transforms and components.
template <class T>
struct Codec<Ref<T>> {
  static std::string Name() { return "reference"; }
  static std::string Check(const Json& j) {
    return detail::IsRefForm(j) ? "" : R"(expects a reference {"ref": "Root/Child"} or null, got )" + DescribeJson(j);
  }
  static void Read(const Json& j, Ref<T>& v, const ValueContext& ctx) {
    // Emptied first, so a null or unresolved reference does not leave the old target in place.
    v.Reset();
    if (j.is_null()) return;
    GameObject* object = ctx.ResolveObject(j);
    if (!object) return;
    if constexpr (std::is_same_v<T, GameObject>) {
      v = object;
    } else if constexpr (std::is_same_v<T, Transform>) {
      v = &object->GetTransform();
    } else {
      v = object->GetComponent<T>();
      // A missing component is only a warning: the field stays empty and reading goes on.
      if (!v) ctx.Warn("object \"" + object->Name() + "\" has no component of the referenced type");
    }
  }
  // The JSON names the object alone; the field's type T picks the component again on reading.
  static Json Write(const Ref<T>& v, const SaveContext& ctx) {
    const T* p = v.Get();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return ctx.WriteObject(p);
    else return ctx.WriteObject(&p->GetGameObject());
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static std::string Name() { return "list of " + Codec<T>::Name(); }
  static std::string Check(const Json& j) {
    if (!j.is_array()) return "expects a list, got " + DescribeJson(j);
    for (size_t i = 0; i < j.size(); ++i) {
      // The first bad item ends the check, and messages nest from the outside in: in a list of
      // lists of ints, a wrong first item of the second list gives "item 1 item 0 expects an
      // integer …".
      std::string e = Codec<T>::Check(j[i]);
      if (!e.empty()) return "item " + std::to_string(i) + " " + e;
    }
    return {};
  }
  static void Read(const Json& j, std::vector<T>& v, const ValueContext& ctx) {
    // Clearing before resizing makes every item start from its default; otherwise a record item
    // with a missing key would keep the field of the item that stood there before.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) Codec<T>::Read(j[i], v[i], ctx);
  }
  static Json Write(const std::vector<T>& v, const SaveContext& ctx) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(Codec<T>::Write(e, ctx));
    return out;
  }
};

/// Lists of flags ([true, false, …]); std::vector<bool> packs its items, so it reads them one by one.
template <>
struct Codec<std::vector<bool>> {
  static std::string Name() { return "list of bool"; }
  static std::string Check(const Json& j) {
    if (!j.is_array()) return "expects a list, got " + DescribeJson(j);
    for (size_t i = 0; i < j.size(); ++i)
      if (!j[i].is_boolean()) return "item " + std::to_string(i) + " expects true or false, got " + DescribeJson(j[i]);
    return {};
  }
  static void Read(const Json& j, std::vector<bool>& v, const ValueContext&) {
    v.assign(j.size(), false);
    // Codec<bool>::Read needs a bool&, which a packed item cannot give, so the value is assigned
    // here.
    for (size_t i = 0; i < j.size(); ++i) v[i] = j[i].get<bool>();
  }
  static Json Write(const std::vector<bool>& v, const SaveContext&) {
    Json out = Json::array();
    for (const bool e : v) out.push_back(e);
    return out;
  }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static std::string Name() { return "list of " + std::to_string(N) + " " + Codec<T>::Name(); }
  static std::string Check(const Json& j) {
    if (!j.is_array() || j.size() > N)
      return "expects a list of at most " + std::to_string(N) + " items, got " + DescribeJson(j);
    for (size_t i = 0; i < j.size(); ++i) {
      std::string e = Codec<T>::Check(j[i]);
      if (!e.empty()) return "item " + std::to_string(i) + " " + e;
    }
    return {};
  }
  // A shorter list fills the front and leaves the rest as it was: [7] read into {1, 2, 3} gives
  // {7, 2, 3}. Write always gives all N items.
  static void Read(const Json& j, std::array<T, N>& v, const ValueContext& ctx) {
    for (size_t i = 0; i < j.size(); ++i) Codec<T>::Read(j[i], v[i], ctx);
  }
  static Json Write(const std::array<T, N>& v, const SaveContext& ctx) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(Codec<T>::Write(e, ctx));
    return out;
  }
};

/// Records: JSON objects with one key per registered field.
template <Record S>
struct Codec<S> {
  static std::string Name() { return "record"; }
  static std::string Check(const Json& j) {
    if (!j.is_object()) return "expects an object of fields, got " + DescribeJson(j);
    const RecordDesc& desc = RecordOf<S>();
    // Goes through the JSON's keys, so an unknown key is refused with a list of the known ones,
    // while a field that the JSON omits passes.
    for (const auto& [key, value] : j.items()) {
      const FieldDesc* f = nullptr;
      for (const auto& field : desc.fields)
        if (field.name == key) f = &field;
      if (!f) {
        std::string known;
        for (const auto& field : desc.fields) known += (known.empty() ? "" : ", ") + field.name;
        return "has no field \"" + key + "\" (known: " + known + ")";
      }
      std::string e = f->check(value);
      if (!e.empty()) return "field \"" + key + "\" " + e;
    }
    return {};
  }
  static void Read(const Json& j, S& v, const ValueContext& ctx) {
    const RecordDesc& desc = RecordOf<S>();
    // Fields are applied in the description's order, not the JSON's. One without a key keeps its
    // present value, which is how defaults set by the record itself survive.
    for (const auto& field : desc.fields) {
      const auto it = j.find(field.name);
      if (it != j.end()) field.apply(&v, *it, ctx);
    }
  }
  static Json Write(const S& v, const SaveContext& ctx) {
    Json out = Json::object();
    // Every field is written, even one still at its default, so the result no longer shows which
    // keys the content had left out.
    for (const auto& field : RecordOf<S>().fields) out[field.name] = field.save(&v, ctx);
    return out;
  }
};

}  // namespace platform
