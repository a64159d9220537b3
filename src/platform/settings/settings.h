#pragma once
// Settings: the world's service that holds the settings store, so that components reach it
// through GetWorld().Get<Settings>().
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/service.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/sqlite_settings_store.h"

namespace platform {

class Log;
class World;

/// The product's folder name under the user's data folder.
inline constexpr std::string_view kProductName = "skyhop";
/// The settings database's file name inside the data folder.
inline constexpr std::string_view kSettingsFileName = "settings.db";

class Settings final : public Service {
 public:
  explicit Settings(std::unique_ptr<SettingsStore> store);

  SettingsStore& Store() { return *store_; }
  const SettingsStore& Store() const { return *store_; }

  bool HasKey(std::string_view key) const { return store_->HasKey(key); }
  int GetInt(std::string_view key, int defaultValue = 0) const { return store_->GetInt(key, defaultValue); }
  void SetInt(std::string_view key, int value) { store_->SetInt(key, value); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
    return store_->GetString(key, defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) { store_->SetString(key, value); }

 private:
  std::unique_ptr<SettingsStore> store_;
};

/// Opens the settings database `file`. A damaged file is renamed to "<file>.corrupt-<time>" (kept,
/// never deleted or written), a fresh database is made in its place and every key and value that
/// can still be read from the damaged one is carried into it (settings_salvage.h); one log line
/// says so with the number of keys. When no database can be opened at all, the reason is logged
/// and the settings of this run live in memory only.
std::unique_ptr<SettingsStore> OpenSettingsStore(const std::filesystem::path& file, Log& log,
                                                 SqliteSettingsOptions options = {});

/// Adds the Settings service to `world`: the database kSettingsFileName in the data folder of
/// kProductName, or in `dataFolder` when it is not empty (the --data-dir option).
Settings& AddSettings(World& world, const std::filesystem::path& dataFolder = {});

}  // namespace platform
