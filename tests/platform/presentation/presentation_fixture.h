/*
 * Gives tests a world that holds the presentation and animation library services, with the
 * presentation component types registered before a test body adds any.
 */
#pragma once
// A world with the presentation services, reading the shipped content (animations, animators).
#include <filesystem>

#include "platform/presentation/animation_library.h"
#include "platform/presentation/presentation_service.h"
#include "platform/presentation/register.h"
#include "support/world_fixture.h"

namespace testing_support {

class PresentationTest : public WorldTest {
 protected:
  PresentationTest()
      : WorldTest(std::filesystem::path(SKYHOP_CONTENT_DIR)),
        presentation(world.AddService<platform::PresentationService>()),
        library(world.AddService<platform::AnimationLibrary>(std::filesystem::path(SKYHOP_CONTENT_DIR), world.GetLog())) {
    // Runs after both services are in the world and before a derived fixture's constructor creates
    // its objects.
    platform::RegisterPresentationTypes();
  }
  platform::PresentationService& presentation;
  platform::AnimationLibrary& library;
};

}  // namespace testing_support
