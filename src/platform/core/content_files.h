#pragma once
// ContentFiles: where the game's content comes from. Every content read (scenes, templates,
// curves, sprites, sound recipes, animations, the input configuration, app.json) goes through
// one of these:
//   ContentFolder  the content/ folder of the source tree: hand-edited JSON, read as it is
//   ContentPack    the one file an installed game ships (content_pack.h): every document
//                  minified and compressed together
// Paths are relative to the content root and '/'-separated ("scenes/Menu.json"); callers check
// them (Resources::IsSafePath) before asking. Reads are safe from several threads.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/json_file.h"

namespace platform {

class ContentFiles {
 public:
  virtual ~ContentFiles() = default;

  /// The bytes of the file at `path`. On failure returns false and sets `error` to "not found"
  /// or to what is wrong; a file larger than `maxBytes` is refused without being read whole.
  virtual bool Read(std::string_view path, std::string& text, std::string& error, size_t maxBytes) const = 0;
  /// Whether there is a file at `path`.
  virtual bool Exists(std::string_view path) const = 0;
  /// The paths of the files under `folder` ("sprites") whose names end in `extension` (".json"),
  /// sorted; with `recursive`, those in its sub-folders too.
  virtual std::vector<std::string> List(std::string_view folder, std::string_view extension, bool recursive) const = 0;
  /// The folder or the pack file, for messages.
  virtual const std::string& Name() const = 0;
};

class ContentFolder final : public ContentFiles {
 public:
  explicit ContentFolder(std::filesystem::path root);

  bool Read(std::string_view path, std::string& text, std::string& error, size_t maxBytes) const override;
  bool Exists(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder, std::string_view extension, bool recursive) const override;
  const std::string& Name() const override { return name_; }

 private:
  std::filesystem::path root_;
  std::string name_;
};

/// Opens `path` as content: a folder as a ContentFolder, a file as a ContentPack. Returns null
/// and sets `error` (naming the path, and for a pack the entry and what is wrong) when it is
/// neither or the pack cannot be read.
std::shared_ptr<const ContentFiles> OpenContent(const std::filesystem::path& path, std::string& error);

/// Reads and parses the JSON document at `path` (comments allowed) within `limits`; on failure
/// sets `error` as ReadJsonFile does ("not found", the line and column, or the place and limit).
bool ReadJsonContent(const ContentFiles& files, std::string_view path, Json& out, std::string& error,
                     const JsonLimits& limits = {});

}  // namespace platform
