#pragma once
// Content codecs for plain structs of the math layer (height-field recipes), which cannot carry a
// describe function of their own: their fields are listed here, in the render library, instead.
#include "platform/core/codec.h"
#include "platform/core/type_info.h"

namespace platform {

/// Specialise with `static void describe(TypeInfo<S>& t)` to read S from content as a record.
template <class S>
struct ExternalRecord;

template <class S>
concept DescribedElsewhere = requires(TypeInfo<S>& t) { ExternalRecord<S>::describe(t); };

template <DescribedElsewhere S>
const RecordDesc& ExternalRecordOf() {
  static const RecordDesc desc = [] {
    RecordDesc d;
    TypeInfo<S> info(d.fields, nullptr);
    ExternalRecord<S>::describe(info);
    d.described = true;
    return d;
  }();
  return desc;
}

/// Records described elsewhere: JSON objects with one key per listed field.
template <DescribedElsewhere S>
struct Codec<S> {
  static std::string Name() { return "record"; }
  static std::string Check(const Json& j) {
    if (!j.is_object()) return "expects an object of fields, got " + DescribeJson(j);
    const RecordDesc& desc = ExternalRecordOf<S>();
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
    for (const auto& field : ExternalRecordOf<S>().fields) {
      const auto it = j.find(field.name);
      if (it != j.end()) field.apply(&v, *it, ctx);
    }
  }
  static Json Write(const S& v, const SaveContext& ctx) {
    Json out = Json::object();
    for (const auto& field : ExternalRecordOf<S>().fields) out[field.name] = field.save(&v, ctx);
    return out;
  }
};

}  // namespace platform
