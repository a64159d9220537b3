#include "platform/settings/settings.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/core/world.h"
#include "platform/settings/data_folder.h"
#include "platform/settings/memory_settings_store.h"

namespace platform {

namespace {

// SQLite keeps a damaged database's unfinished log and index beside it; they move with it.
constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

std::string LocalTimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

/// Renames the damaged file (and its companions) out of the way; the new name, or empty.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string& error) {
  std::filesystem::path aside = file.string() + ".corrupt-" + LocalTimeStamp();
  for (int n = 2; std::filesystem::exists(aside); ++n)
    aside = file.string() + ".corrupt-" + LocalTimeStamp() + "-" + std::to_string(n);
  for (const char* suffix : kCompanions) {
    const std::filesystem::path from = file.string() + suffix;
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::rename(from, aside.string() + suffix, ec);
    if (ec) {
      error = "cannot rename " + from.string() + ": " + ec.message();
      return {};
    }
  }
  return aside;
}

}  // namespace

Settings::Settings(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {}

std::unique_ptr<SettingsStore> OpenSettingsStore(const std::filesystem::path& file, Log& log,
                                                 SqliteSettingsOptions options) {
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(file, log, options);
  if (opened.error == SqliteSettingsStore::OpenError::Damaged) {
    std::string error;
    const std::filesystem::path aside = SetAside(file, error);
    if (aside.empty()) {
      log.Write("Settings: " + file.string() + " is damaged (" + opened.message + ") and " + error +
                "; settings of this run are kept in memory only");
      return std::make_unique<MemorySettingsStore>();
    }
    log.Write("Settings: " + file.string() + " is damaged (" + opened.message + "); kept it as " +
              aside.string() + " and started with fresh settings");
    opened = SqliteSettingsStore::Open(file, log, options);
  }
  if (opened.error != SqliteSettingsStore::OpenError::None) {
    log.Write("Settings: cannot open " + file.string() + " (" + opened.message +
              "); settings of this run are kept in memory only and are lost when the game ends");
    return std::make_unique<MemorySettingsStore>();
  }
  return std::move(opened.store);
}

Settings& AddSettings(World& world, const std::filesystem::path& dataFolder) {
  const DataFolderResult folder = FindDataFolder(kProductName, dataFolder);
  if (!folder.Ok()) {
    world.GetLog().Write("Settings: " + folder.error + "; settings of this run are kept in memory only");
    return world.AddService<Settings>(std::make_unique<MemorySettingsStore>());
  }
  return world.AddService<Settings>(OpenSettingsStore(folder.folder / kSettingsFileName, world.GetLog()));
}

}  // namespace platform
