/*
 * Opens the settings database and keeps the game running when that fails. AddSettings finds the
 * data folder and hands the file to OpenSettingsStore, which returns the database store, a fresh
 * one filled with salvaged values, or a store in memory. For a damaged file the order matters: it
 * is renamed first, then a new database is opened at the old path, and then the values are read
 * from the renamed file. Problems met on the way go to the log, and the caller gets a store to
 * use.
 */
#include "platform/settings/settings.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <system_error>

#include "platform/core/world.h"
#include "platform/settings/data_folder.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_salvage.h"

namespace platform {

namespace {

// SQLite keeps a damaged database's unfinished log and index beside it; they move with it.
constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

// The text takes 15 characters, well within the buffer. Two calls in the same second give the same
// text, which is why SetAside also tries numbered names.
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
    // The suffix goes after the new name because SalvageSettings looks for the log at the damaged
    // file's path plus "-wal"; under another name its committed pages would be missed.
    std::filesystem::rename(from, aside.string() + suffix, ec);
    if (ec) {
      error = "cannot rename " + from.string() + ": " + ec.message();
      return {};
    }
  }
  return aside;
}

/// Writes what could be read from the damaged file into the fresh store; the number of keys.
size_t CarryOver(const std::filesystem::path& damaged, SettingsStore& store) {
  const SalvagedSettings saved = SalvageSettings(damaged);
  for (const SalvagedSetting& s : saved.values) {
    // Salvaged integers have 64 bits but the store takes int, so 3000000000 is carried over as
    // 2147483647 instead of wrapping.
    if (const auto* number = std::get_if<int64_t>(&s.value))
      store.SetInt(s.key, int(std::clamp<int64_t>(*number, INT_MIN, INT_MAX)));  // only ints are written
    else
      store.SetString(s.key, std::get<std::string>(s.value));
  }
  return saved.values.size();
}

std::string Carried(size_t keys) {
  return keys == 0 ? "nothing in it could be read"
                   : "carried the " + std::to_string(keys) + (keys == 1 ? " key" : " keys") +
                         " that could still be read into the fresh settings";
}

}  // namespace

// The store must not be null, since the accessors dereference it without a check.
Settings::Settings(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {}

std::unique_ptr<SettingsStore> OpenSettingsStore(const std::filesystem::path& file, Log& log,
                                                 SqliteSettingsOptions options) {
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(file, log, options);
  // Other errors skip this branch and leave the file under its name, because renaming is meant for
  // damage alone.
  if (opened.error == SqliteSettingsStore::OpenError::Damaged) {
    // The damaged file is kept as it was (for the player and support); what can still be read from
    // it goes into the fresh store.
    std::string error;
    const std::filesystem::path aside = SetAside(file, error);
    if (aside.empty()) {
      // The path is still taken, so no fresh database is tried there; the values are salvaged from
      // the original path into memory.
      auto memory = std::make_unique<MemorySettingsStore>();
      const size_t keys = CarryOver(file, *memory);
      log.Write("Settings: " + file.string() + " is damaged (" + opened.message + ") and " + error +
                "; it stays as it is, " + Carried(keys) + ", and settings of this run are kept in memory only");
      return memory;
    }
    // Copied because the next line overwrites the result, and the log line may need both the
    // damage and the second failure.
    const std::string damage = opened.message;
    opened = SqliteSettingsStore::Open(file, log, options);
    std::unique_ptr<SettingsStore> fresh;
    // Whichever store results, it is filled below, so the salvaged values are available in this
    // run even if the second open fails.
    if (opened.error == SqliteSettingsStore::OpenError::None) fresh = std::move(opened.store);
    else fresh = std::make_unique<MemorySettingsStore>();
    const size_t keys = CarryOver(aside, *fresh);
    log.Write("Settings: " + file.string() + " is damaged (" + damage + "); kept it as " + aside.string() +
              " and " + Carried(keys) +
              (opened.error == SqliteSettingsStore::OpenError::None
                   ? std::string()
                   : "; the fresh settings cannot be stored (" + opened.message + ") and live in memory only"));
    return fresh;
  }
  if (opened.error != SqliteSettingsStore::OpenError::None) {
    log.Write("Settings: cannot open " + file.string() + " (" + opened.message +
              "); settings of this run are kept in memory only and are lost when the game ends");
    return std::make_unique<MemorySettingsStore>();
  }
  // The explicit move is needed: a member of a local is not moved implicitly on return, and a
  // unique_ptr cannot be copied.
  return std::move(opened.store);
}

Settings& AddSettings(World& world, const std::filesystem::path& dataFolder) {
  const DataFolderResult folder = FindDataFolder(kProductName, dataFolder);
  // Without a folder there is no path to open, so the service gets an empty memory store and is
  // still registered.
  if (!folder.Ok()) {
    world.GetLog().Write("Settings: " + folder.error + "; settings of this run are kept in memory only");
    return world.AddService<Settings>(std::make_unique<MemorySettingsStore>());
  }
  return world.AddService<Settings>(OpenSettingsStore(folder.folder / kSettingsFileName, world.GetLog()));
}

}  // namespace platform
