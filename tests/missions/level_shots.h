#pragma once
// A level test that takes pictures of the window: each is written into a folder of its own and,
// with SKYHOP_KEEP_SHOTS=DIR, kept in DIR too. Include after windowed_support.h.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/level_world.h"
#include "support/temp_content.h"

namespace testing_support {

class LevelShotsTest : public LevelTest {
 protected:
  std::unique_ptr<Picture> Shoot(const std::string& name) {
    const auto file = files.Root() / (name + ".png");
    auto picture = ShootWindow(world, file);
    if (const char* keep = std::getenv("SKYHOP_KEEP_SHOTS"); keep && picture)
      std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    return picture;
  }

  TempContent files;
};

}  // namespace testing_support
