/*
 * Compares the number of flags with the wing's section count and only reports a mismatch; the
 * flags stay as they are.
 */
#include "flight/wing/section_flags.h"

#include <string>

#include "flight/wing/wing.h"

namespace game {

void CheckSectionFlags(const platform::Component& owner, std::string_view type, const std::vector<bool>& flags) {
  const Wing* wing = owner.GetGameObject().GetComponent<Wing>();
  // An empty list passes without a message, and without a Wing there is no count to compare with.
  if (!wing || flags.empty() || int(flags.size()) == wing->SectionCount) return;
  owner.Log(std::string(type) + " on \"" + owner.GetTransform().Path() + "\": AffectedSections has " +
            std::to_string(flags.size()) + " flags but the wing has " + std::to_string(wing->SectionCount) +
            " sections; give one flag per section (sections without a flag stay unchanged)");
}

}  // namespace game
