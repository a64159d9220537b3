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
  /// Number of keys stored.
  size_t Size() const { return values_.size(); }

 protected:
  bool Contains(std::string_view key) const override;
  std::optional<int> ReadInt(std::string_view key) const override;
  std::optional<std::string> ReadString(std::string_view key) const override;
  void WriteInt(std::string_view key, int value) override;
  void WriteString(std::string_view key, std::string_view value) override;

 private:
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace platform
