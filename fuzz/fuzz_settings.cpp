// Fuzzes the settings store's read path: the input is a 4-byte big-endian length, a database file
// of that length and its write-ahead log, opened as the game opens its settings: a healthy file is
// read, a damaged one is set aside and salvaged into a fresh store, which is then read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_salvage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform;
  static const std::filesystem::path folder = [] {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return base / ("skyhop-fuzz-settings-" + std::to_string(getpid()));
  }();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.size() < 4) return 0;
  const size_t length = size_t(uint8_t(input[0])) << 24 | size_t(uint8_t(input[1])) << 16 |
                        size_t(uint8_t(input[2])) << 8 | uint8_t(input[3]);
  const std::string_view database = input.substr(4, length);
  const std::string_view log = input.substr(4 + database.size());
  (void)ScanSettingsPages(database, log);

  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "settings.db";
  std::ofstream(file, std::ios::binary) << database;
  if (!log.empty()) std::ofstream(file.string() + "-wal", std::ios::binary) << log;
  Log messages(false);
  {
    std::unique_ptr<SettingsStore> store = OpenSettingsStore(file, messages);
    for (const char* key : {"currency", "Germany", "w1", "p3", "EnergyTimeB", ""}) {
      (void)store->HasKey(key);
      (void)store->GetInt(key);
      (void)store->GetString(key);
    }
    store->SetInt("currency", 1);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
