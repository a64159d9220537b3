#pragma once
// Packing the content folder for an install: every JSON document under it, read and checked as
// the game reads it (comments allowed, the content limits of json_file.h), written minified (no
// comments or white space; the same values) into one content pack (platform/core/content_pack.h).
// Files that are not JSON (levels.table, the input of tools/levels.py) stay out: the game reads
// none of them.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

/// The bytes of the pack of `contentFolder`; empty, with one line per faulty file in `problems`
/// ("content/scenes/Menu.json: line 3, column 5: …"), when a document cannot be packed.
std::string PackContentFolder(const std::filesystem::path& contentFolder, std::vector<std::string>& problems);

}  // namespace tools
