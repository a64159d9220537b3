#include "platform/settings/settings_salvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <system_error>

namespace platform {
namespace {

// ---- The page reader. Numbers in the file are big-endian; the format is SQLite's file format 3.

uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

/// A variable-length integer at `p` (at most 9 bytes, none past `end`); false when it runs past.
bool Varint(const uint8_t*& p, const uint8_t* end, uint64_t& out) {
  out = 0;
  for (int i = 0; i < 9; ++i) {
    if (p >= end) return false;
    const uint8_t b = *p++;
    if (i == 8) {
      out = out << 8 | b;
      return true;
    }
    out = out << 7 | (b & 0x7f);
    if (!(b & 0x80)) return true;
  }
  return true;
}

bool IsPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

using Values = std::map<std::string, std::variant<int64_t, std::string>>;

/// One record of our shape (text key, integer or text value) from `payload`; false for any other.
bool ReadRecord(const uint8_t* payload, size_t size, SalvagedSetting& out) {
  const uint8_t* p = payload;
  const uint8_t* end = payload + size;
  uint64_t headerSize = 0, keyType = 0, valueType = 0;
  if (!Varint(p, end, headerSize) || headerSize > size) return false;
  const uint8_t* headerEnd = payload + headerSize;
  if (!Varint(p, headerEnd, keyType) || !Varint(p, headerEnd, valueType) || p != headerEnd) return false;
  if (keyType < 13 || keyType % 2 == 0) return false;  // the key is text
  const size_t keyBytes = size_t((keyType - 13) / 2);
  static const size_t kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
  size_t valueBytes = 0;
  bool text = false;
  if (valueType >= 1 && valueType <= 6) valueBytes = kIntBytes[valueType];
  else if (valueType == 8 || valueType == 9) valueBytes = 0;
  else if (valueType >= 13 && valueType % 2 == 1) valueBytes = size_t((valueType - 13) / 2), text = true;
  else return false;
  if (keyBytes == 0 || headerSize + keyBytes + valueBytes != size) return false;
  out.key.assign(reinterpret_cast<const char*>(headerEnd), keyBytes);
  if (out.key.find('\0') != std::string::npos) return false;
  const uint8_t* v = headerEnd + keyBytes;
  if (text) {
    out.value = std::string(reinterpret_cast<const char*>(v), valueBytes);
  } else if (valueType >= 8) {
    out.value = int64_t(valueType - 8);
  } else {
    uint64_t u = (v[0] & 0x80) ? ~uint64_t(0) : 0;  // sign-extended big-endian two's complement
    for (size_t i = 0; i < valueBytes; ++i) u = u << 8 | v[i];
    out.value = int64_t(u);
  }
  return true;
}

/// Adds the records of one b-tree page that fit entirely on it (a record that spills onto
/// overflow pages is longer than any the game writes and is left).
void ReadPage(const uint8_t* page, size_t pageSize, size_t usable, bool first, Values& values) {
  const size_t header = first ? 100 : 0;
  if (usable < 480 || header + 12 > usable) return;
  const uint8_t* h = page + header;
  const uint8_t type = h[0];
  const bool index = type == 0x02 || type == 0x0A;
  const bool interior = type == 0x02 || type == 0x05;
  if (type != 0x02 && type != 0x0A && type != 0x0D) return;  // table interior pages hold no records
  const size_t cells = Be16(h + 3);
  const size_t pointers = header + (interior ? 12 : 8);
  if (pointers + 2 * cells > usable) return;
  // Largest payload kept on the page itself (the format's rule for index and table leaf cells).
  const size_t maxLocal = index ? (usable - 12) * 64 / 255 - 23 : usable - 35;
  for (size_t c = 0; c < cells; ++c) {
    const size_t offset = Be16(page + pointers + 2 * c);
    if (offset < pointers + 2 * cells || offset >= usable) continue;
    const uint8_t* p = page + offset;
    const uint8_t* end = page + std::min(usable, pageSize);
    if (interior) {
      if (end - p < 4) continue;
      p += 4;  // the left child's page number
    }
    uint64_t payload = 0, rowid = 0;
    if (p >= end || !Varint(p, end, payload)) continue;
    if (type == 0x0D && !Varint(p, end, rowid)) continue;
    if (payload > maxLocal || payload > size_t(end - p)) continue;
    SalvagedSetting s;
    if (ReadRecord(p, size_t(payload), s)) values.emplace(std::move(s.key), std::move(s.value));
  }
}

/// The pages of the last committed transaction of a write-ahead log, by page number.
std::map<uint32_t, const uint8_t*> CommittedFrames(std::string_view log, uint32_t& pageSize) {
  std::map<uint32_t, const uint8_t*> committed;
  if (log.size() < 32) return committed;
  const auto* w = reinterpret_cast<const uint8_t*>(log.data());
  const uint32_t magic = Be32(w);
  if ((magic & 0xfffffffe) != 0x377f0682 || !IsPageSize(Be32(w + 8))) return committed;
  const bool bigEndian = magic & 1;
  const uint32_t size = Be32(w + 8);
  auto word = [bigEndian](const uint8_t* p) {
    return bigEndian ? Be32(p) : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  };
  uint32_t s0 = 0, s1 = 0;
  auto checksum = [&](const uint8_t* p, size_t n) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
      s0 += word(p + i) + s1;
      s1 += word(p + i + 4) + s0;
    }
  };
  checksum(w, 24);
  if (s0 != Be32(w + 24) || s1 != Be32(w + 28)) return committed;
  std::map<uint32_t, const uint8_t*> pending;
  for (size_t at = 32; at + 24 + size <= log.size(); at += 24 + size) {
    const uint8_t* f = w + at;
    if (Be32(f + 8) != Be32(w + 16) || Be32(f + 12) != Be32(w + 20)) break;  // salts of another log
    checksum(f, 8);
    checksum(f + 24, size);
    if (s0 != Be32(f + 16) || s1 != Be32(f + 20)) break;  // a torn or stale frame ends the log
    if (Be32(f) == 0) break;
    pending[Be32(f)] = f + 24;
    if (Be32(f + 4) != 0) {  // a commit frame: everything so far is committed
      for (const auto& [page, data] : pending) committed[page] = data;
      pending.clear();
    }
  }
  if (!committed.empty()) pageSize = size;
  return committed;
}

}  // namespace

SalvagedSettings ScanSettingsPages(std::string_view database, std::string_view log, size_t maxBytes) {
  database = database.substr(0, std::min(database.size(), maxBytes));
  log = log.substr(0, std::min(log.size(), maxBytes));
  const auto* db = reinterpret_cast<const uint8_t*>(database.data());
  const bool header = database.size() >= 100 && database.substr(0, 16) == std::string_view("SQLite format 3\0", 16);
  uint32_t pageSize = 0;
  if (header) pageSize = Be16(db + 16) == 1 ? 65536 : Be16(db + 16);
  uint32_t logPageSize = 0;
  const auto frames = CommittedFrames(log, logPageSize);
  if (!IsPageSize(pageSize)) pageSize = logPageSize;
  const size_t reserved = header ? db[20] : 0;

  // Without a header, try every page size and keep the reading that finds the most.
  std::vector<uint32_t> sizes;
  if (IsPageSize(pageSize)) sizes.push_back(pageSize);
  else
    for (uint32_t s = 512; s <= 65536; s *= 2) sizes.push_back(s);
  Values best;
  for (const uint32_t size : sizes) {
    if (!frames.empty() && size != logPageSize) continue;
    const size_t usable = size - std::min<size_t>(reserved, size - 480);
    const uint32_t pages = uint32_t(std::max<size_t>(database.size() / size, frames.empty() ? 0 : frames.rbegin()->first));
    auto page = [&](uint32_t number) -> const uint8_t* {  // 1-based, the log's copy first
      if (const auto it = frames.find(number); it != frames.end()) return it->second;
      return size_t(number) * size <= database.size() ? db + size_t(number - 1) * size : nullptr;
    };
    // Pages on the free list hold rows that were moved or deleted; the header says where it starts.
    std::set<uint32_t> free;
    const uint8_t* first = page(1);
    if (first && header) {
      uint32_t trunk = Be32(first + 32);
      while (trunk != 0 && trunk <= pages && free.size() <= pages && free.insert(trunk).second) {
        const uint8_t* t = page(trunk);
        if (!t) break;
        const uint32_t leaves = std::min<uint32_t>(Be32(t + 4), uint32_t(usable / 4 - 2));
        for (uint32_t i = 0; i < leaves && free.size() <= pages; ++i) free.insert(Be32(t + 8 + 4 * i));
        trunk = Be32(t);
      }
    }
    Values found;
    for (uint32_t n = 1; n <= pages; ++n)
      if (const uint8_t* p = page(n); p && !free.count(n)) ReadPage(p, size, usable, n == 1, found);
    if (found.size() > best.size()) best = std::move(found);
  }
  SalvagedSettings out;
  for (auto& [key, value] : best) out.values.push_back({key, std::move(value)});
  return out;
}

namespace {

// ---- SQLite's own reading, on a copy.

std::string ReadBytes(const std::filesystem::path& file, size_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes;
  char piece[16 * 1024];
  while (in && bytes.size() < maxBytes && in.read(piece, sizeof piece).gcount() > 0)
    bytes.append(piece, size_t(in.gcount()));
  if (bytes.size() > maxBytes) bytes.resize(maxBytes);
  return bytes;
}

struct Database {
  sqlite3* db = nullptr;
  ~Database() { sqlite3_close_v2(db); }
};

/// Rows of `sql` (key, value) until the end or the first error.
void Collect(sqlite3* db, const char* sql, Values& values) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  while (sqlite3_step(raw) == SQLITE_ROW) {
    if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) continue;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)), size_t(sqlite3_column_bytes(raw, 0)));
    if (sqlite3_column_type(raw, 1) == SQLITE_INTEGER)
      values.emplace(std::move(key), int64_t(sqlite3_column_int64(raw, 1)));
    else if (sqlite3_column_type(raw, 1) == SQLITE_TEXT)
      values.emplace(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)),
                                                 size_t(sqlite3_column_bytes(raw, 1))));
  }
}

enum class Schema { Ours, Foreign, Unreadable };

/// Reads the table through SQLite; tells whether the schema could be read and is ours.
Schema ReadWithSqlite(const std::filesystem::path& copy, Values& values) {
  Database d;
  if (sqlite3_open_v2(copy.c_str(), &d.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return Schema::Unreadable;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(d.db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", -1, &raw,
                         nullptr) != SQLITE_OK)
    return Schema::Unreadable;
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  const int rc = sqlite3_step(raw);
  if (rc == SQLITE_DONE) return Schema::Foreign;  // a readable schema without our table
  if (rc != SQLITE_ROW) return Schema::Unreadable;
  const std::string sql = sqlite3_column_type(raw, 0) == SQLITE_TEXT
                              ? reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))
                              : std::string();
  if (sql.find("key TEXT PRIMARY KEY NOT NULL, value NOT NULL") == std::string::npos) return Schema::Foreign;
  statement.reset();
  Collect(d.db, "SELECT key, value FROM settings ORDER BY key", values);
  Collect(d.db, "SELECT key, value FROM settings ORDER BY key DESC", values);
  return Schema::Ours;
}

}  // namespace

SalvagedSettings SalvageSettings(const std::filesystem::path& file) {
  constexpr size_t kMaxBytes = 16u << 20;  // settings files hold a few pages; more is not ours
  const std::string database = ReadBytes(file, kMaxBytes);
  const std::string log = ReadBytes(file.string() + "-wal", kMaxBytes);

  // SQLite reads a copy: opening the damaged file itself could write to it or its log.
  std::error_code ec;
  std::random_device random;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec) /
                                       ("skyhop-salvage-" + std::to_string(random()) + std::to_string(random()));
  Values values;
  Schema schema = Schema::Unreadable;
  if (!ec && std::filesystem::create_directory(folder, ec)) {
    const std::filesystem::path copy = folder / "settings.db";
    std::ofstream(copy, std::ios::binary) << database;
    if (!log.empty()) std::ofstream(copy.string() + "-wal", std::ios::binary) << log;
    schema = ReadWithSqlite(copy, values);
    std::filesystem::remove_all(folder, ec);
  }
  SalvagedSettings out;
  if (schema == Schema::Foreign) {
    out.foreign = true;
    return out;
  }
  for (auto& s : ScanSettingsPages(database, log, kMaxBytes).values) values.emplace(std::move(s.key), std::move(s.value));
  for (auto& [key, value] : values) out.values.push_back({key, std::move(value)});
  return out;
}

}  // namespace platform
