#pragma once
// SqliteSettingsStore: settings in one SQLite table in a file, written through prepared
// statements with the key and value bound as parameters.
//
// Durability: the database runs in WAL mode and each set is its own transaction. With the default
// ProcessCrash level (synchronous=NORMAL) a set has been written to the log file before it
// returns, so it survives the game being killed or crashing at any moment; a power cut may lose the
// last sets but never damages the file. PowerLoss (synchronous=FULL) also flushes each set to the
// disk, which costs an fsync per set (about 0.2 ms here instead of about 10 µs).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/settings/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Log;

enum class SettingsDurability {
  ProcessCrash,  // sets survive the process being killed; a power cut may lose the last ones
  PowerLoss,     // every set is flushed to the disk before it returns
};

struct SqliteSettingsOptions {
  SettingsDurability durability = SettingsDurability::ProcessCrash;
  int busyTimeoutMs = 2000;  // how long a set waits for another process holding the file
};

class SqliteSettingsStore final : public SettingsStore {
 public:
  enum class OpenError {
    None,
    CannotOpen,  // the file or its folder cannot be opened or created (nothing was changed)
    Damaged,     // the file is not a settings database or fails its integrity check
  };
  struct OpenResult {
    std::unique_ptr<SqliteSettingsStore> store;  // null unless error is None
    OpenError error = OpenError::None;
    std::string message;  // what SQLite reported
  };

  /// Opens (or creates) the database file. Problems at run time are written to `log`, which
  /// must outlive the store.
  static OpenResult Open(const std::filesystem::path& file, Log& log, SqliteSettingsOptions options = {});

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(SqliteSettingsStore&&) noexcept;
  SqliteSettingsStore& operator=(SqliteSettingsStore&&) noexcept;

  const std::filesystem::path& File() const { return file_; }
  /// Runs SQLite's full integrity check: "ok", or the problems found.
  std::string CheckIntegrity() const;

 protected:
  bool Contains(std::string_view key) const override;
  std::optional<int> ReadInt(std::string_view key) const override;
  std::optional<std::string> ReadString(std::string_view key) const override;
  void WriteInt(std::string_view key, int value) override;
  void WriteString(std::string_view key, std::string_view value) override;

 private:
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  SqliteSettingsStore(std::filesystem::path file, Log& log);
  /// Runs the lookup statement for `key`; true with the statement on the row when found.
  /// The caller resets the statement.
  bool Find(std::string_view key) const;
  /// Binds `key` and runs the upsert statement, whose value the caller has bound.
  void Upsert(std::string_view key);
  void Report(std::string_view what, std::string_view key) const;

  std::filesystem::path file_;
  Log* log_;
  std::unique_ptr<sqlite3, CloseDatabase> db_;  // declared first: closed after the statements
  Statement select_;
  Statement upsert_;
};

}  // namespace platform
