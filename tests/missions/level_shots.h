#pragma once
// A level test that takes pictures of the window: each is written into a folder of its own and,
// with SKYHOP_KEEP_SHOTS=DIR, kept in DIR too. Include after windowed_support.h.
#include <memory>
#include <string>

#include "support/level_world.h"
#include "support/temp_content.h"

namespace testing_support {

class LevelShotsTest : public LevelTest {
 protected:
  std::unique_ptr<Picture> Shoot(const std::string& name) { return ShootAndKeep(world, files.Root(), name); }

  TempContent files;
};

}  // namespace testing_support
