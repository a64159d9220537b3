/*
 * Keeps settings as key/value rows of one SQLite table. Open configures and checks the file, then
 * prepares one lookup and one upsert statement that are reused for the life of the store. Reads go
 * through Find, which leaves the lookup statement on its row for the caller to read and then
 * reset; writes bind the value first and let Upsert bind the key, step and reset. Both statements
 * are shared state even for const methods, so calls on one store must not overlap.
 */
#include "platform/settings/sqlite_settings_store.h"

#include <sqlite3.h>

#include <climits>

#include "platform/core/log.h"

namespace platform {

namespace {

// The value column has no declared type, so SQLite keeps integers and text as they were bound;
// ReadInt and ReadString tell them apart by that type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// An empty view may have no data pointer, which SQLite would store as NULL rather than "".
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // SQLITE_STATIC keeps the pointer instead of copying, so the text must outlive the step that
  // uses it. The length is explicit because a view need not end in a zero.
  sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), int(text.size()), SQLITE_STATIC);
}

bool IsDamage(int code) {
  // An extended code carries its primary code in the low byte: SQLITE_CORRUPT_INDEX, 779 = 3 * 256
  // + 11, counts as SQLITE_CORRUPT, 11.
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// Runs a statement without parameters and collects the first column of its rows.
int Run(sqlite3* db, const char* sql, std::string* rows = nullptr) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
    if (rows && sqlite3_column_type(raw, 0) != SQLITE_NULL) {
      // Two rows read "a; b", while a single "ok" row stays exactly "ok", which Open compares
      // against.
      if (!rows->empty()) rows->append("; ");
      rows->append(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    }
  sqlite3_finalize(raw);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

// The default move assignment replaces db_ before the statements, so the old connection is closed
// while its statements still exist; sqlite3_close_v2 allows this and delays the real close until
// they are finalized.
void SqliteSettingsStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteSettingsStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(&log) {}

SqliteSettingsStore::~SqliteSettingsStore() = default;
SqliteSettingsStore::SqliteSettingsStore(SqliteSettingsStore&&) noexcept = default;
SqliteSettingsStore& SqliteSettingsStore::operator=(SqliteSettingsStore&&) noexcept = default;

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const std::filesystem::path& file, Log& log,
                                                          SqliteSettingsOptions options) {
  OpenResult result;
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(file, log));
  // sqlite3_errmsg describes the latest call on the connection, so this must run right after the
  // failing one. A damage code overrides the kind passed in, and result.store stays null.
  auto fail = [&](int code, OpenError kind) {
    result.error = IsDamage(code) ? OpenError::Damaged : kind;
    result.message = store->db_ ? sqlite3_errmsg(store->db_.get()) : sqlite3_errstr(code);
    return std::move(result);
  };

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  store->db_.reset(raw);  // a handle comes back even when opening fails
  if (rc != SQLITE_OK) return fail(rc, OpenError::CannotOpen);
  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, options.busyTimeoutMs);

  // Reading the journal mode is the first access to the file's contents: a file that is not a
  // database fails here.
  std::string mode;
  if ((rc = Run(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc, OpenError::CannotOpen);
  if (mode != "wal")
    log.Write("Settings: " + file.string() + " cannot use a write-ahead log (journal mode \"" + mode +
              "\"); settings are still stored on every change");
  const char* sync = options.durability == SettingsDurability::PowerLoss ? "PRAGMA synchronous=FULL"
                                                                          : "PRAGMA synchronous=NORMAL";
  if ((rc = Run(db, sync)) != SQLITE_OK) return fail(rc, OpenError::CannotOpen);

  std::string check;
  if ((rc = Run(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc, OpenError::CannotOpen);
  // Problems arrive as rows of a successful statement, so the result code alone does not show
  // them.
  if (check != "ok") {
    result.error = OpenError::Damaged;
    result.message = "integrity check: " + check.substr(0, 300);
    return result;
  }
  if ((rc = Run(db, kCreateTable)) != SQLITE_OK) return fail(rc, OpenError::CannotOpen);

  sqlite3_stmt* statement = nullptr;
  // A table "settings" of another shape (not ours) makes these fail: the file is not ours either.
  if ((rc = sqlite3_prepare_v3(db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr)) != SQLITE_OK)
    return fail(rc, OpenError::Damaged);
  // Ownership passes to the store before the next prepare reuses the variable, so a failure there
  // still finalizes this statement.
  store->select_.reset(statement);
  if ((rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr)) != SQLITE_OK)
    return fail(rc, OpenError::Damaged);
  store->upsert_.reset(statement);

  result.store = std::move(store);
  return result;
}

std::string SqliteSettingsStore::CheckIntegrity() const {
  std::string report;
  const int rc = Run(db_.get(), "PRAGMA integrity_check", &report);
  return rc == SQLITE_OK ? report : std::string(sqlite3_errmsg(db_.get()));
}

void SqliteSettingsStore::Report(std::string_view what, std::string_view key) const {
  log_->Write("Settings: " + std::string(what) + " \"" + std::string(key) + "\" in " + file_.string() + ": " +
              sqlite3_errmsg(db_.get()));
}

bool SqliteSettingsStore::Find(std::string_view key) const {
  sqlite3_stmt* s = select_.get();
  BindText(s, 1, key);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return true;
  // SQLITE_DONE without a row is just an absent key and is not logged; a real error is logged and
  // then reads as absent too.
  if (rc != SQLITE_DONE) Report("could not read", key);
  return false;
}

bool SqliteSettingsStore::Contains(std::string_view key) const {
  const bool found = Find(key);
  // Without the reset the statement would hold its read transaction open and the next bind on it
  // would be refused.
  sqlite3_reset(select_.get());
  return found;
}

std::optional<int> SqliteSettingsStore::ReadInt(std::string_view key) const {
  sqlite3_stmt* s = select_.get();
  std::optional<int> value;
  if (Find(key) && sqlite3_column_type(s, 0) == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(s, 0);
    // A stored 3000000000 reads as 2147483647 instead of wrapping to a negative number.
    value = int(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v));  // only ints are written
  }
  sqlite3_reset(s);
  return value;
}

std::optional<std::string> SqliteSettingsStore::ReadString(std::string_view key) const {
  sqlite3_stmt* s = select_.get();
  std::optional<std::string> value;
  if (Find(key) && sqlite3_column_type(s, 0) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The copy is made before the reset, which invalidates SQLite's pointer; using the byte count
    // keeps any embedded zeros.
    value.emplace(text, size_t(sqlite3_column_bytes(s, 0)));
  }
  sqlite3_reset(s);
  return value;
}

void SqliteSettingsStore::Upsert(std::string_view key) {
  sqlite3_stmt* s = upsert_.get();
  BindText(s, 1, key);
  if (sqlite3_step(s) != SQLITE_DONE) Report("could not store", key);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);  // the bound text belongs to the caller
}

void SqliteSettingsStore::WriteInt(std::string_view key, int value) {
  // Upsert clears the bindings after each run, so the value has to be bound anew before every call
  // to it.
  sqlite3_bind_int64(upsert_.get(), 2, value);
  Upsert(key);
}

void SqliteSettingsStore::WriteString(std::string_view key, std::string_view value) {
  BindText(upsert_.get(), 2, value);
  Upsert(key);
}

}  // namespace platform
