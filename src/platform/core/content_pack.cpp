/*
 * Turns a list of paths and bytes into one compressed pack and back, refusing inconsistent input
 * on the way in. Loading runs from Open through FromBytes, which checks the header, inflates the
 * body, parses the index and then gives each entry its offset. No pack is returned until all of
 * that has passed, so the lookups rely on entries_ being strictly sorted and on each offset and
 * size lying inside body_. Writing runs the other way: WriteContentPack lays out the index and the
 * bytes, and WrapContentPackBody adds the header and compresses.
 */
#include "platform/core/content_pack.h"

#include <zlib.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstring>

#include "platform/core/resources.h"

namespace platform {
namespace {

// Spelled as single characters so that sizeof is 8; a string literal would add a terminating zero.
constexpr char kMagic[8] = {'S', 'K', 'Y', 'P', 'A', 'C', 'K', '1'};
constexpr size_t kHeaderBytes = 16;
// Deflate makes at most about 1032 bytes of one compressed byte; a header that claims more
// cannot be true, and is refused before anything is allocated for it.
constexpr size_t kMostInflatedPerByte = 1032;

uint32_t ReadU32(const char* bytes) {
  // Going through unsigned char keeps bytes of 0x80 and up from being sign-extended into the
  // higher bits. The hex bytes 10 27 00 00 read as 0x2710, which is 10000, whatever the machine's
  // byte order.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff);
}
void PutU16(std::string& out, uint16_t v) {
  out += char(v & 0xff);
  out += char(v >> 8);
}

// Inflates `compressed` into exactly `declared` bytes; empty on success, else what is wrong.
std::string Inflate(std::string_view compressed, size_t declared, std::string& out) {
  out.assign(declared, '\0');
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return "zlib cannot start inflating";
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  z.avail_in = uInt(compressed.size());
  // One spare byte past the declared size: a body that fills it inflates to more than declared.
  char spare = 0;
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(declared);
  int result = inflate(&z, Z_FINISH);  // Z_BUF_ERROR when the output is full before the end
  // A full output without the end of the stream may mean too much data, and the spare byte settles
  // it. With 100 bytes declared and 150 in the stream, the first call makes 100, this one makes 1
  // more, and total_out is 101.
  if (result != Z_STREAM_END && z.avail_out == 0) {
    z.next_out = reinterpret_cast<Bytef*>(&spare);
    z.avail_out = 1;
    result = inflate(&z, Z_FINISH);
  }
  const size_t made = z.total_out;
  const size_t left = z.avail_in;
  const std::string message = z.msg ? z.msg : "";
  inflateEnd(&z);
  // Tested before the result, because a stream exactly one byte too long ends with Z_STREAM_END in
  // the spare byte.
  if (made > declared) return "the body inflates to more than the " + std::to_string(declared) + " bytes its header declares";
  if (result == Z_STREAM_END) {
    if (made != declared)
      return "the body inflates to " + std::to_string(made) + " bytes, not the " + std::to_string(declared) +
             " its header declares";
    if (left != 0) return std::to_string(left) + " bytes follow the end of the compressed body";
    return {};
  }
  if (result == Z_DATA_ERROR) return "the compressed body is corrupt (zlib: " + (message.empty() ? "bad data" : message) + ")";
  if (result == Z_MEM_ERROR) return "zlib ran out of memory inflating the body";
  return "the compressed body is truncated (it ends after " + std::to_string(made) + " of " + std::to_string(declared) +
         " bytes)";
}

}  // namespace

std::unique_ptr<ContentPack> ContentPack::Open(const std::filesystem::path& file, std::string& error) {
  std::string bytes;
  if (!ReadFileBounded(file, bytes, error, kMaxFileBytes)) {
    error = "content pack " + file.string() + ": " + (error == "not found" ? "cannot be opened" : error);
    return nullptr;
  }
  return FromBytes(bytes, file.string(), error);
}

std::unique_ptr<ContentPack> ContentPack::FromBytes(std::string_view bytes, std::string name, std::string& error) {
  const std::string at = "content pack " + name + ": ";
  if (bytes.size() < kHeaderBytes) {
    error = at + "only " + std::to_string(bytes.size()) + " bytes, shorter than a pack's header (" +
            std::to_string(kHeaderBytes) + ")";
    return nullptr;
  }
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = at + "not a content pack (it does not start with \"SKYPACK1\")";
    return nullptr;
  }
  const uint32_t count = ReadU32(bytes.data() + 8);
  const size_t bodyBytes = ReadU32(bytes.data() + 12);
  const std::string_view compressed = bytes.substr(kHeaderBytes);
  if (count > kMaxEntries) {
    error = at + "the header declares " + std::to_string(count) + " entries, more than the limit of " +
            std::to_string(kMaxEntries);
    return nullptr;
  }
  if (bodyBytes > kMaxBodyBytes || bodyBytes > compressed.size() * kMostInflatedPerByte) {
    error = at + "the header declares a body of " + std::to_string(bodyBytes) + " bytes, more than " +
            (bodyBytes > kMaxBodyBytes
                 ? "the limit of " + std::to_string(kMaxBodyBytes)
                 : std::to_string(compressed.size()) + " compressed bytes can hold (the pack is truncated or corrupt)");
    return nullptr;
  }
  auto pack = std::unique_ptr<ContentPack>(new ContentPack());
  pack->name_ = std::move(name);
  if (const std::string why = Inflate(compressed, bodyBytes, pack->body_); !why.empty()) {
    error = at + why;
    return nullptr;
  }

  // The index: each entry's path and size, checked against what is left of the body.
  const std::string& body = pack->body_;
  size_t pos = 0;
  pack->entries_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const std::string entry = "index entry " + std::to_string(i) + ": ";
    // pos never passes body.size(), so these unsigned subtractions cannot wrap.
    if (body.size() - pos < 2) {
      error = at + entry + "the index ends early (the body is " + std::to_string(body.size()) + " bytes)";
      return nullptr;
    }
    const size_t length = uint8_t(body[pos]) | size_t(uint8_t(body[pos + 1])) << 8;
    pos += 2;
    // The 4 is the size field after the path, so this one check covers both reads below. A 6-byte
    // path takes 2 + 6 + 4 = 12 bytes of index.
    if (length > kMaxPathBytes || body.size() - pos < length + 4) {
      error = at + entry +
              (length > kMaxPathBytes
                   ? "a path of " + std::to_string(length) + " bytes, longer than the limit of " + std::to_string(kMaxPathBytes)
                   : std::string("the index ends early"));
      return nullptr;
    }
    std::string path = body.substr(pos, length);
    pos += length;
    const size_t size = ReadU32(body.data() + pos);
    pos += 4;
    // Checked before the order, so the later messages can print the path as it is. Here it may
    // still hold arbitrary bytes, hence the escaped dump, whose replace handler keeps invalid
    // UTF-8 from throwing.
    if (!Resources::IsSafePath(path)) {
      error = at + entry + "the path " + Json(path).dump(-1, ' ', true, Json::error_handler_t::replace) +
              " is not a content path (names of letters, digits, ' ', '_', '-', '.' joined by '/')";
      return nullptr;
    }
    // Strictly increasing paths rule out duplicates and give Find and List the order their binary
    // searches need.
    if (!pack->entries_.empty() && pack->entries_.back().path >= path) {
      error = at + "entry " + path + ": " +
              (pack->entries_.back().path == path ? "is in the pack twice" : "is out of order (the index is sorted by path)");
      return nullptr;
    }
    // The offset stays 0 until the loop below, because the first entry's bytes start where the
    // whole index ends.
    pack->entries_.push_back({std::move(path), 0, size});
  }
  // The entries' bytes follow the index end to end and fill the rest of the body exactly.
  size_t offset = pos;
  for (Entry& e : pack->entries_) {
    // Comparing with what is left, instead of adding first, cannot overflow, as offset never
    // exceeds the body size. With an index of 30 bytes and entries of 10 and 20, the offsets
    // become 30 and 40 and the body has to be 60 bytes.
    if (e.size > body.size() - offset) {
      error = at + "entry " + e.path + ": its " + std::to_string(e.size) + " bytes run past the end of the body (" +
              std::to_string(body.size() - offset) + " bytes left)";
      return nullptr;
    }
    e.offset = offset;
    offset += e.size;
  }
  if (offset != body.size()) {
    error = at + std::to_string(body.size() - offset) + " bytes of the body belong to no entry";
    return nullptr;
  }
  return pack;
}

// Finds the first path not less than the one asked for and accepts it only on an exact match. The
// pointer leads into entries_, so it must not outlive the pack.
const ContentPack::Entry* ContentPack::Find(std::string_view path) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), path,
                                   [](const Entry& e, std::string_view p) { return e.path < p; });
  return it != entries_.end() && it->path == path ? &*it : nullptr;
}

bool ContentPack::Read(std::string_view path, std::string& text, std::string& error, size_t maxBytes) const {
  const Entry* e = Find(path);
  if (!e) {
    error = "not found";
    return false;
  }
  if (e->size > maxBytes) {
    error = "the file is " + std::to_string(e->size) + " bytes, larger than the limit of " + std::to_string(maxBytes);
    return false;
  }
  text.assign(body_, e->offset, e->size);
  return true;
}

bool ContentPack::Exists(std::string_view path) const { return Find(path) != nullptr; }

std::vector<std::string> ContentPack::List(std::string_view folder, std::string_view extension, bool recursive) const {
  std::vector<std::string> paths;
  // The slash keeps a neighbour such as "sprites2/a.json" out of "sprites". An empty folder gives
  // an empty prefix, which every path starts with.
  const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
  // Paths sharing a prefix are adjacent in sorted order, so the walk can stop at the first one
  // without it, and the result needs no sort.
  for (auto it = std::lower_bound(entries_.begin(), entries_.end(), std::string_view(prefix),
                                  [](const Entry& e, std::string_view p) { return e.path < p; });
       it != entries_.end() && it->path.starts_with(prefix); ++it) {
    const std::string_view rest = std::string_view(it->path).substr(prefix.size());
    // Listing "sprites", the path "sprites/ui/b.json" leaves "ui/b.json", whose slash marks a
    // sub-folder and admits it only when recursive.
    if ((recursive || rest.find('/') == std::string_view::npos) && rest.ends_with(extension)) paths.push_back(it->path);
  }
  return paths;
}

std::vector<std::string> ContentPack::Paths() const {
  std::vector<std::string> paths;
  paths.reserve(entries_.size());
  for (const Entry& e : entries_) paths.push_back(e.path);
  return paths;
}

std::string WriteContentPack(const std::vector<std::pair<std::string, std::string>>& entries, std::string& error) {
  if (entries.size() > ContentPack::kMaxEntries) {
    error = std::to_string(entries.size()) + " entries, more than a pack holds (" +
            std::to_string(ContentPack::kMaxEntries) + ")";
    return {};
  }
  std::string body;
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& [path, bytes] = entries[i];
    if (!Resources::IsSafePath(path) || (i > 0 && entries[i - 1].first >= path)) {
      error = path + ": " + (Resources::IsSafePath(path) ? "paths must be unique and sorted" : "not a content path");
      return {};
    }
    PutU16(body, uint16_t(path.size()));
    body += path;
    // A size too big for 32 bits would be cut here, but the same bytes push the body past
    // kMaxBodyBytes below, so no such pack is returned.
    PutU32(body, uint32_t(bytes.size()));
  }
  for (const auto& [path, bytes] : entries) body += bytes;
  if (body.size() > ContentPack::kMaxBodyBytes) {
    error = "the content is " + std::to_string(body.size()) + " bytes, more than a pack holds (" +
            std::to_string(ContentPack::kMaxBodyBytes) + ")";
    return {};
  }
  return WrapContentPackBody(body, uint32_t(entries.size()));
}

std::string WrapContentPackBody(std::string_view body, uint32_t entryCount) {
  // compressedBytes goes in as the room available and comes back as the bytes used, so out is
  // sized for the worst case first and trimmed afterwards.
  uLongf compressedBytes = compressBound(uLong(body.size()));
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, entryCount);
  PutU32(out, uint32_t(body.size()));
  out.resize(kHeaderBytes + compressedBytes);
  const int result = compress2(reinterpret_cast<Bytef*>(out.data() + kHeaderBytes), &compressedBytes,
                               reinterpret_cast<const Bytef*>(body.data()), uLong(body.size()), Z_BEST_COMPRESSION);
  assert(result == Z_OK && "compress2 fails only without memory, or with a buffer smaller than compressBound");
  (void)result;
  out.resize(kHeaderBytes + compressedBytes);
  return out;
}

}  // namespace platform
