#pragma once
// Per-section flags of the wing-based aircraft's wing companions (the sections a control surface
// covers, the sections a propeller's wash blows over): one flag per spanwise section of the Wing
// on the same object, in order from the root.
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace game {

/// Whether `flags` has a set flag for section `index` (false past its end).
inline bool SectionFlagSet(const std::vector<bool>& flags, int index) {
  return index >= 0 && size_t(index) < flags.size() && flags[size_t(index)];
}

/// Logs, naming `owner` and its type, when `flags` is given but does not hold one flag per
/// section of the Wing on `owner`'s object.
void CheckSectionFlags(const platform::Component& owner, std::string_view type, const std::vector<bool>& flags);

}  // namespace game
