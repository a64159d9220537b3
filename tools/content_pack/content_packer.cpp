/*
 * Reads each JSON document under a folder, dumps it back without white space and hands them all to
 * WriteContentPack together. A faulty document is noted and passed over, so one run names them
 * all, but no pack is made then.
 */
#include "content_pack/content_packer.h"

#include <utility>

#include "platform/core/content_files.h"
#include "platform/core/content_pack.h"

namespace tools {

std::string PackContentFolder(const std::filesystem::path& contentFolder, std::vector<std::string>& problems) {
  const platform::ContentFolder folder(contentFolder);
  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string& path : folder.List("", ".json", true)) {
    platform::Json document;
    std::string error;
    if (!platform::ReadJsonContent(folder, path, document, error)) {
      problems.push_back("content/" + path + ": " + error);
      continue;
    }
    try {
      entries.emplace_back(path, document.dump());
    } catch (const platform::Json::exception& e) {  // text that is not UTF-8
      problems.push_back("content/" + path + ": " + e.what());
    }
  }
  // Entries already in the list count too, so callers pass it in empty.
  if (!problems.empty()) return {};
  std::string error;
  std::string pack = platform::WriteContentPack(entries, error);
  if (pack.empty()) problems.push_back(contentFolder.string() + ": " + error);
  return pack;
}

}  // namespace tools
