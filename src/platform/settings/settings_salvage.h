#pragma once
// Salvage of a damaged settings database: every key and value that can still be read from it, so
// that a player whose file was damaged in part (cut short by a full disk, pages overwritten) keeps
// the coins and progress that survive.
//
// Two readers, the first one's values winning:
//   1. SQLite itself, on a copy of the file and its write-ahead log (the damaged files are never
//      opened, so they stay exactly as they were): the table is read forward and backward in key
//      order, so rows on both sides of a damaged page are found.
//   2. A page reader of our own that needs no intact header or tree: it lays the last committed
//      frames of the write-ahead log over the file's pages, leaves out pages on the free list (when
//      the header still says which), and reads every b-tree cell that holds a record of our shape,
//      a text key and an integer or text value. It finds rows below a damaged inner page and rows
//      of a file whose first page is gone.
// A file whose schema can be read and has no settings table of ours is someone else's: nothing is
// taken from it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct SalvagedSetting {
  std::string key;
  std::variant<int64_t, std::string> value;
};

struct SalvagedSettings {
  std::vector<SalvagedSetting> values;  // one per key, in key order
  bool foreign = false;                 // the file holds no settings table of ours
};

/// Reads what can still be read from the settings database `file` (and "<file>-wal" beside it).
/// The files are only read.
SalvagedSettings SalvageSettings(const std::filesystem::path& file);

/// The page reader alone, over the bytes of a database file and of its write-ahead log (either may
/// be empty). Pages past `maxBytes` of either are not read.
SalvagedSettings ScanSettingsPages(std::string_view database, std::string_view log,
                                   size_t maxBytes = 16u << 20);

}  // namespace platform
