#pragma once
// SpriteLibrary: the recipes of the UI's pictures by name. Every content/sprites/<family>/<name>.json
// (the format is described in sprite_recipe.h) is read when the library is made; the family
// folders ("ui", "icons", "flags") only sort the files, the name is the file's. A recipe that
// cannot be read is logged once, as one line with its file and every problem
// ("content/sprites/icons/coin.json: /shape/0/radius: expects …"), and kept as broken so the front
// end draws the missing-sprite mark (a checker) in its place. Main thread only.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service.h"
#include "platform/ui/sprite_recipe.h"

namespace platform {

class ContentFiles;
class Log;

class SpriteLibrary : public Service {
 public:
  struct Entry {
    std::string name;
    std::string file;      // as it appears in messages: "content/sprites/icons/coin.json"
    bool usable = false;   // false: the recipe is broken (already logged)
    SpriteRecipe recipe;
  };

  /// Reads every recipe below `folder` ("sprites") of `files`.
  SpriteLibrary(const ContentFiles& files, std::string_view folder, Log& log);
  /// Reads every recipe below the folder `spritesFolder`.
  SpriteLibrary(const std::filesystem::path& spritesFolder, Log& log);

  /// Every recipe file read, usable or not, sorted by name.
  const std::vector<Entry>& Entries() const { return entries_; }
  /// The entry called `name`, or null when there is no such recipe file.
  const Entry* Find(std::string_view name) const;
  /// The usable recipe called `name`, or null.
  const SpriteRecipe* Recipe(std::string_view name) const;

 private:
  std::vector<Entry> entries_;
  std::map<std::string, size_t, std::less<>> byName_;
};

}  // namespace platform
