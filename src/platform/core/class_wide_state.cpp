/*
 * Keeps one reset function per owner in a function-local list, built on first use, so registration
 * works even during static initialisation.
 */
#include "platform/core/class_wide_state.h"

#include <utility>
#include <vector>

namespace platform {
namespace {

std::vector<std::pair<std::string, void (*)()>>& Resets() {
  static std::vector<std::pair<std::string, void (*)()>> resets;
  return resets;
}

}  // namespace

void AddClassWideReset(const std::string& owner, void (*reset)()) {
  for (auto& [name, fn] : Resets())
    if (name == owner) {
      // Replacing in place keeps the owner's position in the run order.
      fn = reset;
      return;
    }
  Resets().emplace_back(owner, reset);
}

void ResetClassWideState() {
  for (const auto& [name, reset] : Resets()) reset();
}

}  // namespace platform
