/*
 * Drives audio sources in a test world whose audio service talks to a NullAudioBackend, so that
 * what would be heard can be read back as numbers. The fixture adds the service and a clip library
 * holding one silent clip of one second. Tests start sources, move time on with Seconds or Frames,
 * then compare the source's own state, or the parameters that reached the backend's voices, with
 * values worked out by hand. DopplerFactor is tested directly, without a source.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/world.h"
#include "platform/sound/audio_listener.h"
#include "platform/sound/audio_math.h"
#include "platform/sound/audio_service.h"
#include "platform/sound/audio_source.h"
#include "platform/sound/clip_library.h"
#include "platform/sound/null_audio_backend.h"
#include "platform/sound/register.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// The tests need only a clip's length, which is the sample count over the rate: 0.5 s gives 4000
// zero samples at 8000 per second.
std::shared_ptr<AudioClip> SilentClip(const std::string& name, double seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = 8000;
  clip->samples.assign(size_t(seconds * 8000), 0);
  return clip;
}

class Sound : public WorldTest {
 protected:
  Sound() {
    RegisterSoundTypes();
    auto backend = std::make_unique<NullAudioBackend>();
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
    // service then owns the backend, and device only observes it.
    device = backend.get();
    audio = &world.AddService<AudioService>(std::move(backend));
    library = &world.AddService<ClipLibrary>(folder.Root(), world.GetLog());
    library->Add(SilentClip("one_second", 1.0));
  }
  // The clip name is set after AddComponent, so the tests start these sources with Play. The test
  // for playing on enable builds its own object, inactive at first.
  AudioSource& Source(const char* name = "Speaker", bool loop = false, float pitch = 1) {
    auto& s = world.CreateObject(name).AddComponent<AudioSource>();
    s.clip = "one_second";
    s.loop = loop;
    s.pitch = pitch;
    return s;
  }
  TempContent folder;
  NullAudioBackend* device;
  AudioService* audio;
  ClipLibrary* library;
};

TEST_F(Sound, OneShotsStopAfterTheirLengthOverPitchInRealTimeAndLoopsGoOn) {
  struct Case {
    bool loop;
    float pitch, timeScale;
    double stillPlayingAt, stoppedBy;  // real seconds after Play
  };
  const Case cases[] = {
      {false, 1, 1, 0.95, 1.05},
      {false, 2, 1, 0.45, 0.55},   // twice as fast: half the time
      {false, 0.5, 1, 1.95, 2.05},
      {false, 1, 0, 0.95, 1.05},   // a paused game does not hold sound back
      {true, 1, 1, 3.5, -1},       // a loop never stops by itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", pitch " << c.pitch << ", time scale " << c.timeScale);
    world.GetTime().SetTimeScale(c.timeScale);
    AudioSource& s = Source("Speaker", c.loop, c.pitch);
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    Seconds(c.stillPlayingAt);
    EXPECT_TRUE(s.IsPlaying());
    if (c.loop) {
      EXPECT_NEAR(s.Time(), 0.5, 0.02);  // 3.5 s of a 1 s loop
    } else {
      // Time is a position in the clip, not the time since Play: at pitch 2, 0.45 real seconds
      // lead to 0.9.
      EXPECT_NEAR(s.Time(), c.stillPlayingAt * c.pitch, 0.02);
      // Moves on only by the remainder, as the clock already stands at stillPlayingAt. The two
      // moments bracket the end: 0.45 and 0.55 around 0.5 s at pitch 2.
      Seconds(c.stoppedBy - c.stillPlayingAt);
      EXPECT_FALSE(s.IsPlaying());
      EXPECT_EQ(s.Time(), 0.0);
    }
    // Each case starts without the previous source, and the voice count after the loop can be zero
    // only if the looping one was released too. The reference s must not be used after this.
    world.DestroyImmediate(s.GetGameObject());
  }
  EXPECT_EQ(device->VoiceCount(), 0u);  // destroyed sources give their voices back
}

TEST_F(Sound, PausingAllAudioStopsTimeAndASourcesOwnPauseKeepsItsPlace) {
  AudioSource& s = Source();
  s.Play();
  Seconds(0.5);
  audio->SetPaused(true);
  Seconds(3.0);
  EXPECT_TRUE(s.IsPlaying()) << "a global pause holds sources; they are still playing";
  EXPECT_NEAR(s.Time(), 0.5, 0.02);
  audio->SetPaused(false);
  // The place goes on from 0.5 to 0.75, since the three seconds of global pause did not count.
  Seconds(0.25);
  s.Pause();
  EXPECT_FALSE(s.IsPlaying());
  Seconds(2.0);
  EXPECT_NEAR(s.Time(), 0.75, 0.02);
  s.UnPause();
  // From 0.75 this reaches 0.95, just short of the end; the next 0.1 s passes it.
  Seconds(0.2);
  EXPECT_TRUE(s.IsPlaying());
  Seconds(0.1);
  EXPECT_FALSE(s.IsPlaying()) << "0.5 + 0.25 + 0.3 s of a 1 s clip";
}

TEST_F(Sound, ListenerVolumeDistanceAndMovementReachTheBackend) {
  auto& camera = world.CreateObject("Camera");
  camera.AddComponent<AudioListener>();
  AudioSource& engine = Source("Aeroplane", /*loop=*/true);
  engine.spatial = true;
  engine.minDistance = 50;
  engine.maxDistance = 1000;
  engine.volume = 0.8f;
  AudioSource& click = Source("Button");
  engine.GetTransform().SetPosition({100, 0, 0});
  engine.Play();
  click.Play();
  // Positions and volumes are read from the backend after a frame has run, here and after each
  // move below.
  Frames(1);
  // The ids follow the order of the Play calls, so swapping those calls would swap the voices.
  const VoiceId engineVoice = 1, clickVoice = 2;
  EXPECT_NEAR(device->Heard(engineVoice), 0.8f * 50 / 100, 1e-4);  // half at twice the minimum distance
  EXPECT_NEAR(device->Heard(clickVoice), 1.0f, 1e-4);               // not spatial: the same everywhere
  engine.GetTransform().SetPosition({5000, 0, 0});
  Frames(1);
  EXPECT_NEAR(device->Heard(engineVoice), 0.8f * 50 / 1000, 1e-4);  // no further fall-off past maxDistance

  // A source moving at 10 m/s carries that velocity for Doppler.
  for (int i = 1; i <= 3; ++i) {
    // A step of 10/60 in a frame of 1/60 s makes a speed of 10.
    engine.GetTransform().SetPosition({5000 + 10.0f * i / 60.0f, 0, 0});
    Frames(1);
  }
  // Near 5000 a float moves in steps of about 0.0005, which over 1/60 s is an error of up to 0.03
  // in the speed; the tolerance leaves room for it.
  EXPECT_NEAR(device->Params(engineVoice).velocity.x, 10.0f, 0.05f);

  // No frame runs between setting the volume and reading the voice, so the change has to reach the
  // backend at once.
  audio->SetListenerVolume(0);
  EXPECT_EQ(device->Heard(clickVoice), 0.0f);
  // Values above 1 are held at 1.
  audio->SetListenerVolume(3);
  EXPECT_EQ(audio->ListenerVolume(), 1.0f);
}

TEST_F(Sound, DopplerShiftFollowsTheMovementAlongTheLineOfSight) {
  ListenerPose ear;
  struct Case {
    Vec3 velocity;
    float level, factor;
  };
  // The source stands at z = 100, so a negative z velocity approaches the ear. At a tenth of the
  // speed of sound that gives 343 / 308.7, about 1.11. At 1000 the plain formula would turn
  // negative, hence the limit of 4.
  const Case cases[] = {
      {{0, 0, -34.3f}, 1, 343.0f / (343.0f - 34.3f)},  // coming toward the listener: higher
      {{0, 0, 34.3f}, 1, 343.0f / (343.0f + 34.3f)},   // going away: lower
      {{34.3f, 0, 0}, 1, 1},                           // passing sideways: no shift
      {{0, 0, -34.3f}, 0, 1},                          // Doppler level 0
      {{0, 0, -1000}, 1, 4},                           // faster than sound: held at the limit
  };
  for (const Case& c : cases)
    EXPECT_NEAR(DopplerFactor(ear, {0, 0, 100}, c.velocity, c.level), c.factor, 1e-3)
        << c.velocity.x << ", " << c.velocity.z << " level " << c.level;
}

TEST_F(Sound, PlayOnAwakeDisablingAndMissingClips) {
  auto& jukebox = world.CreateObject("Jukebox");
  // The object is inactive while the component is added and its clip named, so that enabling it is
  // the moment at which the clip is already known.
  jukebox.SetActive(false);
  auto& music = jukebox.AddComponent<AudioSource>();
  music.clip = "one_second";
  jukebox.SetActive(true);
  EXPECT_TRUE(music.IsPlaying()) << "a named clip with playOnAwake plays when enabled";
  music.SetEnabled(false);
  EXPECT_FALSE(music.IsPlaying());

  AudioSource& broken = Source("Horn");
  broken.clip = "no_such_sound";
  broken.Play();
  // The second Play fails like the first, yet each message below is expected once: a repeated
  // failure must not fill the log.
  broken.Play();
  EXPECT_FALSE(broken.IsPlaying());
  EXPECT_EQ(world.GetLog().Count("content/sounds/no_such_sound.json: no such sound recipe"), 1u);
  EXPECT_EQ(world.GetLog().Count("AudioSource on \"Horn\": Play with no clip (\"no_such_sound\" could not be made)"), 1u);
  // A clip set directly takes the place of the name that failed, and the source can play again.
  broken.SetClip(SilentClip("made_in_code", 0.5));
  broken.Play();
  EXPECT_TRUE(broken.IsPlaying());
  EXPECT_EQ(broken.Clip()->name, "made_in_code");
}

}  // namespace
