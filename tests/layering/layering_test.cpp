// The source tree keeps its layers, and the check itself catches what it is there to catch.
#include <gtest/gtest.h>

#include "layering/layer_rules.h"
#include "support/temp_content.h"

namespace {

using layering::CheckSourceTree;
using layering::Describe;

TEST(Layering, TheSourceTreeKeepsItsLayers) {
  // The macro gives the project folder, and the tree is read at run time, so a wrong include fails
  // this test with its file and line printed.
  const auto violations = CheckSourceTree(std::filesystem::path(SKYHOP_SOURCE_DIR) / "src");
  EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// One extra file for the tree below. reasonPart is only a fragment of the expected reason, so the
// wording around it may change.
struct BadInclude {
  const char* file;
  const char* text;
  const char* reasonPart;
};

class LayeringCatches : public ::testing::TestWithParam<BadInclude> {};

TEST_P(LayeringCatches, AWrongInclude) {
  testing_support::TempContent src;
  // These six files must break no rule themselves, or every case would count more than one
  // violation. Bullet and OpenGL, for instance, are included only from their home folders. The
  // file under test is added last.
  src.Write("platform/core/world.h", "#pragma once\n")
      .Write("platform/physics/physics_internal.h", "#pragma once\n#include <btBulletDynamicsCommon.h>\n")
      .Write("platform/input/device_input.h", "#pragma once\n")
      .Write("frontend/gl.h", "#pragma once\n#include <GL/glcorearb.h>\n")
      .Write("menus/sounds_manager.h", "#pragma once\n#include \"platform/core/world.h\"\n")
      .Write("missions/level_manager.h", "#pragma once\n#include \"menus/sounds_manager.h\"\n")
      .Write(GetParam().file, GetParam().text);
  const auto violations = CheckSourceTree(src.Root());
  // Exactly one is required, even where an include could offend twice: menus/bad.cpp reaches the
  // front end and, through gl.h, OpenGL too. The fatal check also guards the indexing of
  // violations[0] below.
  ASSERT_EQ(violations.size(), 1u) << Describe(violations);
  EXPECT_EQ(violations[0].file, GetParam().file);
  EXPECT_NE(violations[0].reason.find(GetParam().reasonPart), std::string::npos) << violations[0].reason;
}

// Each file holds a single include, so the reason can only come from that line. The Bullet case is
// found through a header that may itself be included, the OpenAL case has spaces around its #, and
// the gameplay case fails for its folder alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayeringCatches,
    ::testing::Values(
        BadInclude{"platform/core/bad.cpp", "#include \"menus/sounds_manager.h\"\n", "never includes the game"},
        BadInclude{"platform/physics/bad.cpp", "#include \"platform/input/device_input.h\"\n", "do not include each other"},
        BadInclude{"progress/bad.cpp", "#include <SDL2/SDL.h>\n", "SDL belongs to another folder"},
        BadInclude{"flight/arcade/bad.cpp", "#include \"platform/physics/physics_internal.h\"\n", "brings in Bullet"},
        BadInclude{"menus/bad.cpp", "#include \"frontend/gl.h\"\n", "never includes the front end"},
        BadInclude{"frontend/bad.cpp", "#include \"missions/level_manager.h\"\n", "never includes the game"},
        BadInclude{"cameras/bad.cpp", "  #  include <AL/al.h>\n", "OpenAL"},
        BadInclude{"gameplay/bad.cpp", "#include \"platform/core/world.h\"\n", "no folder gameplay"}));

TEST(Layering, TheGameMayReachAcrossItsFoldersAndTheAppEverything) {
  testing_support::TempContent src;
  src.Write("platform/core/world.h", "#pragma once\n")
      .Write("frontend/window.h", "#pragma once\n")
      .Write("menus/sounds_manager.h", "#pragma once\n#include \"progress/conf.h\"\n")
      .Write("progress/conf.h", "#pragma once\n#include \"platform/core/world.h\"\n")
      .Write("app/main.cpp", "#include <CLI/CLI.hpp>\n#include \"frontend/window.h\"\n#include \"menus/sounds_manager.h\"\n");
  // The second check runs only on failure, because gtest evaluates the streamed message only then.
  EXPECT_TRUE(CheckSourceTree(src.Root()).empty()) << Describe(CheckSourceTree(src.Root()));
}

}  // namespace
