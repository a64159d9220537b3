// Sound through OpenAL Soft, heard through its file-writing backend: the voices keep the sound
// model's rules (pause, stop, one-shots ending, pitch 0 holding, the global pause), and in the
// flight sandbox the engine can be heard and rises in pitch as the throttle keys open it up.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

#include "app/engine_services.h"
#include "app/register_types.h"
#include "flight/arcade/aeroplane_controller.h"
#include "frontend/desktop_controls.h"
#include "frontend/openal_backend.h"
#include "platform/core/world.h"
#include "platform/math/scalar.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;

namespace {

/// The samples OpenAL Soft's wave backend wrote: WAVE_FORMAT_EXTENSIBLE, 32-bit float, stereo.
struct Recording {
  int sampleRate = 0;
  std::vector<float> mono;  // left and right averaged
  std::string problem;

  explicit Recording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
      problem = "not a RIFF WAVE file";
      return;
    }
    const auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, &bytes[at], 2); return v; };
    const auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, &bytes[at], 4); return v; };
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
      const std::string id = bytes.substr(at, 4);
      size_t size = u32(at + 4);
      if (id == "fmt ") {
        channels = u16(at + 10), sampleRate = int(u32(at + 12)), bits = u16(at + 22);
      } else if (id == "data") {
        size = std::min(size, bytes.size() - at - 8);
        if (channels != 2 || bits != 32) {
          problem = "expected 32-bit stereo, got " + std::to_string(bits) + "-bit, " + std::to_string(channels) + " channels";
          return;
        }
        for (size_t i = 0; i + 8 <= size; i += 8) {
          float l, r;
          std::memcpy(&l, &bytes[at + 8 + i], 4);
          std::memcpy(&r, &bytes[at + 8 + i + 4], 4);
          mono.push_back((l + r) * 0.5f);
        }
        return;
      }
      at += 8 + size + (size & 1);
    }
    problem = "no data chunk";
  }
  float Rms(double from, double to) const {
    const size_t a = size_t(from * sampleRate), b = std::min(mono.size(), size_t(to * sampleRate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(mono[i]) * mono[i];
    return b > a ? float(std::sqrt(sum / double(b - a))) : 0.0f;
  }
  /// Log-magnitude spectrum of a stretch, in bands of a fortieth of an octave from 25 Hz up.
  std::vector<double> Spectrum(double from, double to) const {
    const size_t a = size_t(from * sampleRate), b = std::min(mono.size(), size_t(to * sampleRate));
    std::vector<double> bands;
    for (double f = 25; f < 4000; f *= std::pow(2.0, 1.0 / 40)) {
      // Goertzel, Hann-windowed.
      const double w = 2 * std::cos(2 * M_PI * f / sampleRate);
      double s1 = 0, s2 = 0;
      for (size_t i = a; i < b; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(i - a) / double(b - a));
        const double s = mono[i] * hann + w * s1 - s2;
        s2 = s1, s1 = s;
      }
      bands.push_back(std::log1p(1000 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - w * s1 * s2)) / double(b - a)));
    }
    return bands;
  }
};

/// How far up (in fortieths of an octave) `later` is `earlier` shifted: the best-matching shift.
int PitchShift(const std::vector<double>& earlier, const std::vector<double>& later) {
  int best = 0;
  double bestScore = -1;
  for (int shift = -40; shift <= 120; ++shift) {
    double score = 0;
    int n = 0;
    for (size_t k = 0; k < earlier.size(); ++k) {
      const long j = long(k) + shift;
      if (j < 0 || j >= long(later.size())) continue;
      score += earlier[k] * later[size_t(j)];
      ++n;
    }
    if (n > 60 && score / n > bestScore) bestScore = score / n, best = shift;
  }
  return best;
}

class OpenAl : public ::testing::Test {
 protected:
  void SetUp() override {
    // OpenAL reads its configuration once per process: one recording file serves every test, and
    // each device opened writes it afresh.
    static TempContent files;
    wav = files.Root() / "heard.wav";
    files.Write("alsoft.conf", "[general]\ndrivers = wave\n[wave]\nfile = " + wav.string() + "\n");
    setenv("ALSOFT_CONF", (files.Root() / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  std::filesystem::path wav;
  Log log{false};
};

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

TEST_F(OpenAl, VoicesPauseStopEndAndHoldAsTheSoundModelSays) {
  auto backend = frontend::OpenAlBackend::Open(log);
  ASSERT_TRUE(backend) << log.Lines().back();
  AudioClip tone;
  tone.name = "tone";
  for (int i = 0; i < 11025; ++i) tone.samples.push_back(AudioClip::ToSample(0.5f * std::sin(2 * kPi * 440 * float(i) / 44100)));  // 0.25 s
  const BufferId buffer = backend->UploadClip(tone);
  const VoiceId voice = backend->CreateVoice();
  backend->SetVoiceClip(voice, buffer);
  VoiceParams params;
  backend->SetVoiceParams(voice, params);
  EXPECT_EQ(backend->State(voice), VoiceState::Stopped);

  backend->SetPlaybackSeconds(voice, 0.1);  // where the next Play starts
  backend->Play(voice);
  EXPECT_EQ(backend->State(voice), VoiceState::Playing);
  EXPECT_GE(backend->PlaybackSeconds(voice), 0.099);
  backend->Pause(voice);
  const double paused = backend->PlaybackSeconds(voice);
  Wait(0.1);
  EXPECT_EQ(backend->State(voice), VoiceState::Paused);
  EXPECT_DOUBLE_EQ(backend->PlaybackSeconds(voice), paused);
  backend->Stop(voice);
  EXPECT_EQ(backend->State(voice), VoiceState::Stopped);
  EXPECT_EQ(backend->PlaybackSeconds(voice), 0);

  // Everything paused: a playing voice still reads as playing, but holds its place.
  backend->Play(voice);
  backend->SetAllPaused(true);
  const double held = backend->PlaybackSeconds(voice);
  Wait(0.1);
  EXPECT_EQ(backend->State(voice), VoiceState::Playing);
  EXPECT_NEAR(backend->PlaybackSeconds(voice), held, 0.011);
  backend->SetAllPaused(false);
  // At pitch 0 it holds too, and goes on when the pitch returns.
  params.pitch = 0;
  backend->SetVoiceParams(voice, params);
  const double still = backend->PlaybackSeconds(voice);
  Wait(0.1);
  EXPECT_NEAR(backend->PlaybackSeconds(voice), still, 0.011);
  EXPECT_EQ(backend->State(voice), VoiceState::Playing);
  params.pitch = 1;
  backend->SetVoiceParams(voice, params);
  Wait(0.5);
  EXPECT_EQ(backend->State(voice), VoiceState::Stopped) << "a one-shot that reached its end";

  params.loop = true;
  backend->SetVoiceParams(voice, params);
  backend->Play(voice);
  Wait(0.5);
  EXPECT_EQ(backend->State(voice), VoiceState::Playing) << "a loop goes round";
  backend->ReleaseClip(buffer);
  EXPECT_EQ(backend->State(voice), VoiceState::Stopped);
  backend->DestroyVoice(voice);
  EXPECT_EQ(backend->State(voice), VoiceState::Stopped);
  backend.reset();

  const Recording heard(wav);
  ASSERT_TRUE(heard.problem.empty()) << heard.problem;
  EXPECT_EQ(heard.sampleRate, 44100);
  EXPECT_GT(heard.Rms(0, double(heard.mono.size()) / heard.sampleRate), 0.01f) << "the tone was heard";
}

TEST_F(OpenAl, TheSandboxEngineIsHeardAndRisesInPitchAsTheThrottleKeysOpenItUp) {
  using Clock = std::chrono::steady_clock;
  double pressedAt = 0;  // seconds into the recording
  {
    app::RegisterAllTypes();
    World world(WorldOptions{SKYHOP_CONTENT_DIR, false});
    app::EngineServicesOptions services;
    services.memorySettings = true;
    services.ads.manualClock = true;
    services.audio = frontend::OpenAlBackend::Open(world.GetLog());
    const auto opened = Clock::now();
    ASSERT_TRUE(services.audio) << world.GetLog().Lines().back();
    app::AddEngineServices(world, std::move(services));
    ASSERT_TRUE(world.Scenes().LoadImmediately("FlightSandbox"));
    frontend::DesktopControls controls(world);

    // Real time, as a window would run it: a second at idle (the engine silent), then Shift held
    // for four and a half seconds: the lever rises and the throttle runs up to full.
    auto last = Clock::now();
    const auto start = last;
    while (Clock::now() - start < std::chrono::milliseconds(5500)) {
      Wait(0.012);
      const auto now = Clock::now();
      const double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      if (pressedAt == 0 && now - start > std::chrono::seconds(1)) {
        ASSERT_EQ(game::AeroplaneController::myScript->Throttle(), 0);
        pressedAt = std::chrono::duration<double>(now - opened).count();
        controls.KeyDown("LeftShift");
      }
      controls.BeforeFrame(float(dt));
      world.Frame(dt);
    }
    EXPECT_GT(game::AeroplaneController::myScript->Throttle(), 0.9f) << "the lever went up while Shift was held";
  }  // the device closes with the world, and the recording is complete

  const Recording heard(wav);
  ASSERT_TRUE(heard.problem.empty()) << heard.problem;
  const double length = double(heard.mono.size()) / heard.sampleRate;
  ASSERT_GT(length, pressedAt + 4);
  EXPECT_LT(heard.Rms(pressedAt - 0.8, pressedAt - 0.1), 0.002f) << "an idle engine at zero throttle is silent";
  const double early = pressedAt + 0.9, late = length - 0.9;
  EXPECT_GT(heard.Rms(early, early + 0.8), 0.005f) << "the engine is heard as it opens up";
  EXPECT_GT(heard.Rms(late, late + 0.8), heard.Rms(early, early + 0.8)) << "and louder at full throttle";
  const int shift = PitchShift(heard.Spectrum(early, early + 0.8), heard.Spectrum(late, late + 0.8));
  EXPECT_GT(shift, 25) << "well over half an octave higher at full throttle (shift " << shift << " fortieths of an octave)";
}
