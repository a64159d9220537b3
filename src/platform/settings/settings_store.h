#pragma once
// SettingsStore: what the game remembers between runs, as integers and strings under string keys.
// There is no deletion and no explicit save: every set is stored on its own before it returns.
// A key holds one value at a time; setting an integer on a key that held a string replaces it,
// and reading a key as the other type gives the default (as an absent key does).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// The key holds a value of either type.
  bool HasKey(std::string_view key) const { return Contains(key); }
  /// The integer under `key`, or `defaultValue` when there is none.
  int GetInt(std::string_view key, int defaultValue = 0) const { return ReadInt(key).value_or(defaultValue); }
  void SetInt(std::string_view key, int value) { WriteInt(key, value); }
  /// The string under `key`, or `defaultValue` when there is none.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
    std::optional<std::string> value = ReadString(key);
    return value ? std::move(*value) : std::string(defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) { WriteString(key, value); }

 protected:
  SettingsStore() = default;
  SettingsStore(SettingsStore&&) = default;
  SettingsStore& operator=(SettingsStore&&) = default;

  virtual bool Contains(std::string_view key) const = 0;
  /// The value when the key holds an integer; nothing when it is absent or holds a string.
  virtual std::optional<int> ReadInt(std::string_view key) const = 0;
  /// The value when the key holds a string; nothing when it is absent or holds an integer.
  virtual std::optional<std::string> ReadString(std::string_view key) const = 0;
  virtual void WriteInt(std::string_view key, int value) = 0;
  virtual void WriteString(std::string_view key, std::string_view value) = 0;
};

}  // namespace platform
