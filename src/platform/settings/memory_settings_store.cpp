/*
 * Implements the settings store over an ordered map of int-or-string variants. The base class's
 * public getters and setters arrive here through the overrides, and nothing reaches the disk.
 */
#include "platform/settings/memory_settings_store.h"

namespace platform {

bool MemorySettingsStore::Contains(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<int> MemorySettingsStore::ReadInt(std::string_view key) const {
  const auto it = values_.find(key);
  // The type check keeps std::get from throwing; a string under the key counts as absent, so
  // GetInt gives the caller's default.
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
  return std::get<int>(it->second);
}

std::optional<std::string> MemorySettingsStore::ReadString(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

void MemorySettingsStore::WriteInt(std::string_view key, int value) {
  const auto it = values_.find(key);
  // Assigning to the variant also switches its type, so an integer replaces a string.
  if (it != values_.end()) it->second = value;
  else values_.emplace(std::string(key), value);
}

void MemorySettingsStore::WriteString(std::string_view key, std::string_view value) {
  const auto it = values_.find(key);
  if (it != values_.end()) it->second = std::string(value);
  else values_.emplace(std::string(key), std::string(value));
}

}  // namespace platform
