// The content pack the build wrote (what an install ships) against the content folder it was
// written from: every document reads back with the same values, and a level built from the pack
// is the same level, object for object, as one built from the folder.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/engine_services.h"
#include "app/register_types.h"
#include "platform/core/content_pack.h"
#include "platform/core/world.h"
#include "platform/settings/settings.h"
#include "platform/sound/clip_library.h"
#include "platform/ui/sprite_library.h"
#include "progress/my_game_prefs.h"
#include "support/game_world.h"

using namespace platform;

namespace {

// Opens the pack, or returns null after recording a failure. A function that returns a value
// cannot use ASSERT, so the pointer has to be checked by the caller.
std::unique_ptr<ContentPack> ShippedPack() {
  std::string error;
  auto pack = ContentPack::Open(SKYHOP_CONTENT_PACK, error);
  EXPECT_TRUE(pack) << error;
  return pack;
}

// Level 1 of the first set, built and run for two seconds from `content`: every object's path,
// active flag and position (to the millimetre), then the log.
std::string LevelFrom(const std::filesystem::path& content) {
  app::RegisterAllTypes();
  World world(WorldOptions{content, /*echoLog=*/false});
  app::EngineServicesOptions options;
  // Two runs can be compared only if nothing but the content differs: settings stay in memory, the
  // random seed is fixed and the ad clock is set to manual.
  options.memorySettings = true;
  options.seed = 12345;
  options.ads.manualClock = true;
  app::AddEngineServices(world, std::move(options));
  // The level is chosen before the scene loads. Training at 5 stands for a finished training
  // flight.
  auto* settings = world.Get<Settings>();
  settings->SetInt(game::MyGamePrefs::Selected_Level, 1);
  settings->SetInt(game::MyGamePrefs::Selected_Theme, 1);
  settings->SetInt(game::MyGamePrefs::Selected_Flight, 1);
  settings->SetInt("Training", 5);
  // This text is far shorter than the 1000 characters the level test demands, so two failed loads
  // cannot pass as equal levels.
  if (!world.Scenes().LoadImmediately("GameplayEurope")) return "GameplayEurope did not load";
  for (int i = 0; i < 120; ++i) {
    world.Frame(1.0 / 60);
    world.Scenes().FinishCompiling();
  }
  std::ostringstream out;
  for (const auto& o : world.Objects()) {
    if (!o) continue;
    const Vec3 p = o->GetTransform().Position();
    // Rounds to whole millimetres: 1.2344 is written as 1234, so most smaller differences drop
    // out. Objects are written in the World's own order, so a changed order counts as a difference
    // too.
    out << o->GetTransform().Path() << (o->ActiveInHierarchy() ? " " : " (inactive) ") << std::lround(p.x * 1000) << ','
        << std::lround(p.y * 1000) << ',' << std::lround(p.z * 1000) << '\n';
  }
  out << "log:\n";
  for (const std::string& line : world.GetLog().Lines()) out << line << '\n';
  return out.str();
}

}  // namespace

TEST(ShippedPack, HoldsEveryDocumentOfTheFolderWithTheSameValuesAndNothingElse) {
  const auto pack = ShippedPack();
  ASSERT_TRUE(pack);
  const ContentFolder folder(SKYHOP_CONTENT_DIR);
  const std::vector<std::string> documents = folder.List("", ".json", true);
  // Keeps two empty or nearly empty lists from passing as equal.
  ASSERT_GT(documents.size(), 200u);
  EXPECT_EQ(pack->Paths(), documents) << "every JSON file of content/, and nothing else (no levels.table)";
  size_t folderBytes = 0, packBytes = 0;
  for (const std::string& path : documents) {
    Json fromFolder, fromPack;
    std::string error, text;
    ASSERT_TRUE(ReadJsonContent(folder, path, fromFolder, error)) << path << ": " << error;
    ASSERT_TRUE(ReadJsonContent(*pack, path, fromPack, error)) << path << ": " << error;
    EXPECT_EQ(fromPack, fromFolder) << path;
    folder.Read(path, text, error, 1u << 22);
    folderBytes += text.size();
    pack->Read(path, text, error, 1u << 22);
    packBytes += text.size();
    // dump() without an indent gives compact JSON, and the pack's text must be exactly that, byte
    // for byte.
    EXPECT_EQ(text, fromPack.dump()) << path << " is minified";
  }
  // Multiplied before dividing, as 3 / 4 alone is 0 in integers: a folder of 400000 bytes needs a
  // pack under 300000.
  EXPECT_LT(packBytes, folderBytes * 3 / 4) << "comments and white space are gone";
}

TEST(ShippedPack, SpritesAndSoundsAreFoundInThePackAsInTheFolder) {
  const auto pack = ShippedPack();
  ASSERT_TRUE(pack);
  const auto folder = std::make_shared<ContentFolder>(SKYHOP_CONTENT_DIR);
  Log log(false);
  // These libraries and the sound libraries below share one log, so a complaint from either source
  // fails the last check.
  const SpriteLibrary fromFolder(*folder, "sprites", log), fromPack(*pack, "sprites", log);
  // Has to stop the test on a mismatch: the loop indexes both lists by the pack's count.
  ASSERT_EQ(fromPack.Entries().size(), fromFolder.Entries().size());
  ASSERT_GT(fromPack.Entries().size(), 40u);
  for (size_t i = 0; i < fromPack.Entries().size(); ++i) {
    EXPECT_EQ(fromPack.Entries()[i].name, fromFolder.Entries()[i].name);
    EXPECT_EQ(fromPack.Entries()[i].file, fromFolder.Entries()[i].file);
    EXPECT_TRUE(fromPack.Entries()[i].usable) << fromPack.Entries()[i].file;
  }
  // The sound library takes a shared pointer, so the pack is opened a second time here; the sprite
  // library was built on the first one.
  const std::shared_ptr<const ContentFiles> shared = ShippedPack();
  ClipLibrary soundsFromPack(shared, "sounds", log), soundsFromFolder(folder, "sounds", log);
  EXPECT_EQ(soundsFromPack.RecipeNames(), soundsFromFolder.RecipeNames());
  ASSERT_GT(soundsFromPack.RecipeNames().size(), 10u);
  const auto click = soundsFromPack.Get("ui_click");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->LengthSeconds(), soundsFromFolder.Get("ui_click")->LengthSeconds());
  // front() is evaluated only when the check fails, and then the log has at least one line.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(ShippedPack, ALevelBuiltFromThePackIsTheLevelBuiltFromTheFolder) {
  const std::string fromFolder = LevelFrom(SKYHOP_CONTENT_DIR);
  ASSERT_GT(fromFolder.size(), 1000u) << fromFolder;
  EXPECT_EQ(LevelFrom(SKYHOP_CONTENT_PACK), fromFolder);
}
