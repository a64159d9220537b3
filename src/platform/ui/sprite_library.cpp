/*
 * Reads every recipe file below a folder once, at construction, into a list of entries sorted by
 * name and a map from name to list index. Lookups go through the map, so its indexes must match
 * the sorted list. Recipes with problems stay in the list marked unusable, and Recipe returns null
 * for them while Find still returns the entry.
 */
#include "platform/ui/sprite_library.h"

#include <algorithm>

#include "platform/core/content_files.h"
#include "platform/core/log.h"

namespace platform {

SpriteLibrary::SpriteLibrary(const std::filesystem::path& spritesFolder, Log& log)
    : SpriteLibrary(ContentFolder(spritesFolder.parent_path()), spritesFolder.filename().string(), log) {}

SpriteLibrary::SpriteLibrary(const ContentFiles& files, std::string_view folder, Log& log) {
  const std::vector<std::string> paths = files.List(folder, ".json", true);
  if (paths.empty()) {
    log.Write("sprites: no recipes in " + files.Name() + "/" + std::string(folder) +
              "; every named sprite is drawn as the missing-sprite mark (a checker)");
    return;
  }
  for (const std::string& path : paths) {
    Entry entry;
    entry.name = std::filesystem::path(path).stem().string();
    entry.file = "content/sprites/" + path.substr(folder.size() + 1);
    // The first path with a name wins. A later one is dropped before it is read, so problems
    // inside it are not logged.
    if (const auto same = byName_.find(entry.name); same != byName_.end()) {
      log.Write(entry.file + ": a sprite called \"" + entry.name + "\" is already drawn by " +
                entries_[same->second].file + "; this one is left out (sprite names are unique across the families)");
      continue;
    }
    Json document;
    std::string error;
    std::vector<std::string> problems;
    if (ReadJsonContent(files, path, document, error)) entry.recipe = ParseSpriteRecipe(document, problems);
    else problems.push_back(error);
    entry.usable = problems.empty();
    if (!entry.usable) {
      std::string line = entry.file + ": ";
      for (const std::string& p : problems) line += p + "; ";
      log.Write(line + "drawn as the missing-sprite mark");
    }
    // This index only serves the duplicate check during the loop, since the sort below moves the
    // entries.
    byName_.emplace(entry.name, entries_.size());
    entries_.push_back(std::move(entry));
  }
  // Files were read in the order of their paths; the list is by name.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  // Repoints each name at its sorted position; names are unique here, so no key is written twice.
  for (size_t i = 0; i < entries_.size(); ++i) byName_[entries_[i].name] = i;
}

const SpriteLibrary::Entry* SpriteLibrary::Find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &entries_[it->second];
}

const SpriteRecipe* SpriteLibrary::Recipe(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry && entry->usable ? &entry->recipe : nullptr;
}

}  // namespace platform
