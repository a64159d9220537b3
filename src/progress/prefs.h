#pragma once
// Prefs: the settings store as game code reads and writes it. A world without a store (a bare
// test world) reads every key as absent (0 or the empty string) and keeps no writes.
#include <string>
#include <string_view>

#include "platform/core/world.h"
#include "platform/settings/settings.h"

namespace game {

class Prefs {
 public:
  explicit Prefs(platform::World& world) : settings_(world.Get<platform::Settings>()) {}

  bool Has(std::string_view key) const { return settings_ && settings_->HasKey(key); }
  int Int(std::string_view key, int absent = 0) const { return settings_ ? settings_->GetInt(key, absent) : absent; }
  void SetInt(std::string_view key, int value) {
    if (settings_) settings_->SetInt(key, value);
  }
  /// Sets the key only while it is absent (first-run values).
  void SetIntIfAbsent(std::string_view key, int value) {
    if (!Has(key)) SetInt(key, value);
  }
  std::string String(std::string_view key) const { return settings_ ? settings_->GetString(key) : std::string(); }
  void SetString(std::string_view key, std::string_view value) {
    if (settings_) settings_->SetString(key, value);
  }
  void SetStringIfAbsent(std::string_view key, std::string_view value) {
    if (!Has(key)) SetString(key, value);
  }

 private:
  platform::Settings* settings_;
};

}  // namespace game
