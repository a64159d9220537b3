/*
 * Translates a set of frozen axes between its bits and the names content uses, with one table
 * serving lookup, error texts and output. Check returns an empty string for a value it accepts,
 * and Read relies on that, since it does not test its lookups again. Write gives a list of names
 * whichever form was read.
 */
#include "platform/physics/physics_types.h"

namespace platform {
namespace {

struct ConstraintName {
  const char* name;
  uint8_t bits;
};

// The order here is also the order of names in error texts and in written lists.
constexpr ConstraintName kConstraintNames[] = {
    {"None", RigidbodyConstraints::kNone},
    {"FreezePositionX", RigidbodyConstraints::kFreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::kFreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::kFreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::kFreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::kFreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::kFreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::kFreezePosition},
    {"FreezeRotation", RigidbodyConstraints::kFreezeRotation},
    {"FreezeAll", RigidbodyConstraints::kFreezeAll},
};

std::string KnownNames() {
  std::string names;
  for (const auto& n : kConstraintNames) names += (names.empty() ? "" : ", ") + std::string(n.name);
  return names;
}

}  // namespace

int RigidbodyConstraints::BitsForName(const std::string& name) {
  for (const auto& n : kConstraintNames)
    if (name == n.name) return n.bits;
  return -1;
}

std::string Codec<RigidbodyConstraints>::Check(const Json& j) {
  if (j.is_number_integer()) {
    const int bits = j.get<int>();
    return bits >= 0 && bits <= RigidbodyConstraints::kFreezeAll
               ? std::string()
               : "expects bits 0 … 63, got " + DescribeJson(j);
  }
  if (j.is_string()) {
    return RigidbodyConstraints::BitsForName(j.get<std::string>()) >= 0
               ? std::string()
               : "expects one of " + KnownNames() + ", got " + DescribeJson(j);
  }
  if (j.is_array()) {
    // An empty list passes and freezes nothing; the first bad item ends the check and is reported
    // by its zero-based index.
    for (size_t i = 0; i < j.size(); ++i)
      if (!j[i].is_string() || RigidbodyConstraints::BitsForName(j[i].get<std::string>()) < 0)
        return "item " + std::to_string(i) + " expects one of " + KnownNames() + ", got " + DescribeJson(j[i]);
    return {};
  }
  return "expects a list of names (" + KnownNames() + "), got " + DescribeJson(j);
}

void Codec<RigidbodyConstraints>::Read(const Json& j, RigidbodyConstraints& v, const ValueContext&) {
  if (j.is_number_integer()) {
    v = RigidbodyConstraints(uint8_t(j.get<int>()));
    return;
  }
  uint8_t bits = 0;
  // An unknown name would turn -1 into 255, masked to 63, and so freeze all axes; Check has to
  // come first.
  if (j.is_string()) bits = uint8_t(RigidbodyConstraints::BitsForName(j.get<std::string>()));
  // Names combine: FreezePositionY with FreezeRotation gives 2 | 56 = 58.
  for (const auto& name : j.is_array() ? j : Json::array()) bits |= uint8_t(RigidbodyConstraints::BitsForName(name.get<std::string>()));
  v = RigidbodyConstraints(bits);
}

Json Codec<RigidbodyConstraints>::Write(const RigidbodyConstraints& v, const SaveContext&) {
  Json names = Json::array();
  for (const auto& n : kConstraintNames) {
    // Clearing the lowest set bit leaves 0 only for single axes: 4 & 3 is 0, but FreezePosition
    // has 7 & 6 = 6 and is skipped. So 58 is written as FreezePositionY and the three rotation
    // names, which read back as 58.
    const bool single = n.bits != 0 && (n.bits & (n.bits - 1)) == 0;
    if (single && v.Has(n.bits)) names.push_back(n.name);
  }
  return names;
}

}  // namespace platform
