#pragma once
// MemorySettingsStore: settings kept in memory for the life of the object (tests, and the
// fallback when no file can be opened).
#include <map>
#include <string>
#include <variant>

#include "platform/settings/settings_store.h"

namespace platform {

class MemorySettingsStore final : public SettingsStore {
 public:
  MemorySettingsStore() = default;
  using Value = std::variant<int, std::string>;

  /// Number of keys stored.
  size_t Size() const { return values_.size(); }
  /// Every key with its value, in key order (for checks of what a run stored).
  const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

 protected:
  bool Contains(std::string_view key) const override;
  std::optional<int> ReadInt(std::string_view key) const override;
  std::optional<std::string> ReadString(std::string_view key) const override;
  void WriteInt(std::string_view key, int value) override;
  void WriteString(std::string_view key, std::string_view value) override;

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
