/*
 * Serves content straight from a directory tree, and picks between that and a pack by what the
 * given path turns out to be. Each folder call joins its path to root_ and asks the disk afresh,
 * so an edited file is seen on the next read. JSON loading goes through the ContentFiles interface
 * and so works the same on either source.
 */
#include "platform/core/content_files.h"

#include <algorithm>

#include "platform/core/content_pack.h"

namespace platform {

ContentFolder::ContentFolder(std::filesystem::path root) : root_(std::move(root)), name_(root_.string()) {}

bool ContentFolder::Read(std::string_view path, std::string& text, std::string& error, size_t maxBytes) const {
  return ReadFileBounded(root_ / path, text, error, maxBytes);
}

bool ContentFolder::Exists(std::string_view path) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(root_ / path, ec);
}

std::vector<std::string> ContentFolder::List(std::string_view folder, std::string_view extension, bool recursive) const {
  std::vector<std::string> paths;
  const std::filesystem::path where = root_ / folder;
  const auto add = [&](const std::filesystem::directory_entry& entry) {
    // A separate error code, so an entry that cannot be examined is skipped without ending the
    // walk, which stops on the outer ec.
    std::error_code ec;
    if (entry.is_regular_file(ec) && entry.path().filename().string().ends_with(extension))
      paths.push_back(entry.path().lexically_relative(root_).generic_string());
  };
  std::error_code ec;
  if (recursive)
    for (std::filesystem::recursive_directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) add(*it);
  else
    for (std::filesystem::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) add(*it);
  // Directory iteration has no set order, so the sort is what makes the result repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::shared_ptr<const ContentFiles> OpenContent(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::make_shared<ContentFolder>(path);
  if (!std::filesystem::exists(path, ec)) {
    error = path.string() + ": no such content folder or pack";
    return nullptr;
  }
  return ContentPack::Open(path, error);
}

bool ReadJsonContent(const ContentFiles& files, std::string_view path, Json& out, std::string& error,
                     const JsonLimits& limits) {
  std::string text;
  // A failed read skips the parser, which leaves error as Read set it.
  return files.Read(path, text, error, limits.maxBytes) && ParseJsonText(text, out, error, limits);
}

}  // namespace platform
