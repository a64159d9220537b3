#pragma once
// ContentPack: the game's content as one file, as an install ships it (tools/content_pack writes
// it at build time from content/, every JSON document minified).
//
// Layout (integers little-endian):
//   header   8 bytes "SKYPACK1", u32 entry count, u32 size of the inflated body (bytes)
//   body     the rest of the file: one zlib stream, compressed as a whole (the documents share
//            most of their words, so one stream is about half the size of one per file)
// The inflated body is the index, then the entries' bytes in the index's order:
//   index    per entry: u16 path length, the path ("scenes/Menu.json"), u32 size (bytes)
//
// A pack is outside data: every count, size and path is checked before it is used; the body may
// inflate to no more than the header says (and the header may say no more than kMaxBodyBytes,
// nor more than deflate can make of the compressed bytes), and a truncated, corrupt or
// inconsistent pack is refused whole with a message naming the pack, the entry and the fault.
// The inflated body is kept, so a read is a copy (several threads may read at once).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/content_files.h"

namespace platform {

class ContentPack final : public ContentFiles {
 public:
  static constexpr size_t kMaxFileBytes = 16u << 20;   // a pack file, bytes (16 MiB)
  static constexpr size_t kMaxBodyBytes = 64u << 20;   // its inflated body, bytes (64 MiB)
  static constexpr uint32_t kMaxEntries = 65536;
  static constexpr size_t kMaxPathBytes = 200;         // as Resources::IsSafePath

  /// Reads the pack file at `file`; null with `error` when it cannot be read or is not a content pack.
  static std::unique_ptr<ContentPack> Open(const std::filesystem::path& file, std::string& error);
  /// A pack from its bytes; `name` stands for it in messages.
  static std::unique_ptr<ContentPack> FromBytes(std::string_view bytes, std::string name, std::string& error);

  bool Read(std::string_view path, std::string& text, std::string& error, size_t maxBytes) const override;
  bool Exists(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder, std::string_view extension, bool recursive) const override;
  const std::string& Name() const override { return name_; }

  /// Every entry's path, sorted.
  std::vector<std::string> Paths() const;

 private:
  struct Entry {
    std::string path;
    size_t offset = 0;  // in body_, bytes
    size_t size = 0;    // bytes
  };
  const Entry* Find(std::string_view path) const;

  std::string name_;
  std::string body_;
  std::vector<Entry> entries_;  // sorted by path
};

/// The bytes of a pack holding `entries` (path, bytes); the paths must be safe, unique and sorted.
/// Empty with `error` when an entry cannot be packed.
std::string WriteContentPack(const std::vector<std::pair<std::string, std::string>>& entries, std::string& error);
/// The header and the compressed `body` (index and entries, unchecked) of a pack declaring
/// `entryCount` entries: WriteContentPack's last step, and how tests and the fuzzer make faulty packs.
std::string WrapContentPackBody(std::string_view body, uint32_t entryCount);

}  // namespace platform
