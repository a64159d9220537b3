#pragma once
// The game's content copied for one test, with the flight sandbox's objects edited: another
// aeroplane where the trainer stands, another world under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/json_file.h"
#include "support/game_world.h"
#include "support/temp_content.h"

namespace testing_support {

struct SandboxContent {
  /// Copies the content and runs `edit` on the "objects" list of scenes/FlightSandbox.json.
  template <class Edit>
  explicit SandboxContent(Edit edit) {
    std::filesystem::copy(GameContent(), files.Root(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const auto scene = files.Root() / "scenes" / "FlightSandbox.json";
    platform::Json doc;
    std::string error;
    EXPECT_TRUE(platform::ReadJsonFile(scene, doc, error)) << error;
    edit(doc["objects"]);
    std::ofstream(scene) << doc.dump();
  }

  /// `plane` (a template path) in place of the trainer's node, under its own template's name.
  static void SwapTrainer(platform::Json& node, const std::string& plane) {
    if (node.value("template", "") == "Planes/1") node.erase("name"), node["template"] = plane;
  }

  TempContent files;
};

}  // namespace testing_support
