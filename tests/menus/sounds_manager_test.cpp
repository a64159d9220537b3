/*
 * Checks the shared bank of menu sounds: one SoundsManager is reachable through the static
 * myScript, and each sound is an object with an AudioSource. Callers name a sound by pointer to
 * member, so Play and Stop can look it up in whichever holder is current. The first holder must
 * outlive scene changes while later scenes' own holders are removed, or music would be cut off at
 * each load. With no holder at all the static calls must do nothing and log nothing.
 */
#include <gtest/gtest.h>

#include "menus/sounds_manager.h"
#include "platform/sound/audio_source.h"
#include "support/game_world.h"

using namespace platform;
using namespace game;
using namespace testing_support;

namespace {

class SoundBank : public GameWorldTest {};

TEST_F(SoundBank, TheFirstHolderStaysAcrossSceneLoadsAndASecondOneGoes) {
  ASSERT_TRUE(world.Scenes().LoadImmediately("Launcher"));
  const Ref<SoundsManager> first = SoundsManager::myScript;
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->Sound_Button);
  SoundsManager::Play(&SoundsManager::Sound_Menu);
  // This plain pointer is used again after the scene change, which works only because the first
  // holder and its sounds survive the load.
  AudioSource* music = first->Sound_Menu->GetComponent<AudioSource>();
  EXPECT_TRUE(music->IsPlaying());

  world.Scenes().Load("Menu");  // the menu scene carries a holder of its own
  // Load, unlike LoadImmediately, leaves the change to the coming frames. They also give the
  // second holder time to remove itself before holders are counted.
  Frames(2);
  EXPECT_EQ(world.Scenes().Active().name, "Menu");
  EXPECT_EQ(SoundsManager::myScript, first);
  EXPECT_EQ(world.FindObjectsOfType<SoundsManager>().size(), 1u);
  EXPECT_TRUE(music->IsPlaying()) << "the first holder's sounds play on";

  world.Scenes().Load("Launcher");  // the first scene a second time
  Frames(2);
  EXPECT_EQ(SoundsManager::myScript, first);
  EXPECT_EQ(world.FindObjectsOfType<SoundsManager>().size(), 1u);
}

TEST_F(SoundBank, WithNoHolderSoundsAreSkippedQuietly) {
  // No scene has been loaded in this test, so myScript refers to no holder.
  SoundsManager::PlayButtonSound();
  SoundsManager::Stop(&SoundsManager::Sound_InFlight);
  EXPECT_TRUE(world.GetLog().Lines().empty());
}

TEST_F(SoundBank, TheBankHasItsTenSounds) {
  ASSERT_TRUE(world.Scenes().LoadImmediately("Launcher"));
  const SoundsManager& bank = *SoundsManager::myScript;
  // Pointers to members let one loop check each sound of the bank, and each is tested for its
  // object before its source is fetched.
  const Ref<GameObject> SoundsManager::*sounds[] = {
      &SoundsManager::Sound_Menu, &SoundsManager::Sound_Button, &SoundsManager::Sound_Ring1,
      &SoundsManager::Sound_Ring2, &SoundsManager::Sound_Idle, &SoundsManager::Sound_LC,
      &SoundsManager::Sound_LF, &SoundsManager::Sound_Blast, &SoundsManager::Sound_TakeOff,
      &SoundsManager::Sound_InFlight};
  for (auto sound : sounds) {
    ASSERT_TRUE(bank.*sound);
    AudioSource* source = (bank.*sound)->GetComponent<AudioSource>();
    ASSERT_TRUE(source) << (bank.*sound)->Name();
    EXPECT_TRUE(source->Clip()) << "clip " << source->clip << " of " << (bank.*sound)->Name();
    EXPECT_FALSE(source->IsPlaying()) << "nothing plays by itself";
  }
  EXPECT_TRUE((bank.Sound_Menu)->GetComponent<AudioSource>()->loop);
  EXPECT_TRUE((bank.Sound_InFlight)->GetComponent<AudioSource>()->loop);
  for (const std::string& line : world.GetLog().Lines())  // the scene and the ad network: no problem reported
    EXPECT_TRUE(line.rfind("Scene loaded", 0) == 0 || line.rfind("test ad network", 0) == 0) << line;
}

}  // namespace
