/*
 * Checks the way from a JSON recipe to a finished clip. Small recipes written in place are
 * compiled directly and measured by zero crossings and level, while the shipped ones are loaded
 * through a ClipLibrary and held to limits for loudness and clean ends. Wrong recipes are written
 * to a temporary content folder and must produce exact messages in the log. The last tests cover
 * when clips are made and shared, using several libraries over the same folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "clip_levels.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/sound/clip_library.h"
#include "platform/sound/sound_recipe.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;

namespace {

// A syntax error is reported here and does not stop the test; problems with the recipe itself go
// to the caller's log.
std::shared_ptr<AudioClip> Make(const char* recipe, Log& log) {
  Json doc;
  std::string error;
  EXPECT_TRUE(ParseJsonText(recipe, doc, error)) << error;
  return ClipLibrary::Compile(doc, "test", "test.json", log);
}

// A cycle crosses zero twice, so the count is twice the frequency times the duration. Zero counts
// as positive, and the range excludes to.
int ZeroCrossings(const std::vector<float>& x, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (x[i - 1] < 0) != (x[i] < 0);
  return n;
}

// The range must not be empty, since the sum is divided by its length.
double Rms(const std::vector<float>& x, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
  return std::sqrt(sum / double(to - from));
}

TEST(SoundRecipes, ShippedClipsAreCleanLevelledAndLoopWithoutAClick) {
  Log log(false);
  ClipLibrary library(std::filesystem::path(SKYHOP_CONTENT_DIR) / "sounds", log);
  // The names are listed by hand: a new shipped clip is measured here only once it is added to one
  // of the lists.
  const char* const loops[] = {"engine_drone", "wind", "menu_plane_drone", "menu_tune"};
  const char* const oneShots[] = {"ui_click", "ring_chime_1", "ring_chime_2", "level_complete",
                                  "level_failed", "explosion", "engine_start"};
  for (const bool loop : {true, false}) {
    // The two arrays differ in length and so in type; turning both into vectors lets one
    // conditional choose between them.
    for (const char* name : loop ? std::vector<const char*>(std::begin(loops), std::end(loops))
                                 : std::vector<const char*>(std::begin(oneShots), std::end(oneShots))) {
      SCOPED_TRACE(name);
      const auto clip = library.Get(name);
      ASSERT_TRUE(clip);
      EXPECT_EQ(clip->loopable, loop);
      const ClipLevels m = MeasureClip(*clip);
      EXPECT_LT(m.peakDb, -0.1);
      EXPECT_GT(m.rmsDb, -40.0) << "audible";
      EXPECT_LT(std::fabs(m.dc), 1e-3);
      EXPECT_LT(m.highShare, 0.05) << "nothing harsh: little energy above 6 kHz";
      if (loop) {
        EXPECT_LE(m.seamStep, m.largeStep) << "the seam is no bigger a step than the clip's own";
      } else {
        // A one-shot begins and ends next to silence, so its end samples must themselves be near
        // zero to avoid a click. A loop only needs ends that fit each other.
        EXPECT_LT(std::fabs(m.firstSample), 1e-3);
        EXPECT_LT(std::fabs(m.lastSample), 1e-3);
      }
    }
  }
  // The streamed front() is evaluated only when the check fails, and then there is a line to show.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(SoundRecipes, ToneAndNoteTimingAndLoopRounding) {
  Log log(false);
  // 441 Hz for one second: 882 zero crossings.
  const auto tone = Make(R"({"length": 1, "layers": [{"wave": "sine", "freq": 441}]})", log);
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->samples.size(), 44100u);
  EXPECT_NEAR(ZeroCrossings(Values(*tone), 0, 44100), 882, 2);

  // A loop of 0.1 s cannot hold 44.5 cycles of 445 Hz: it plays 44 (440 Hz) and meets itself.
  const auto loop = Make(R"({"length": 0.1, "loop": true, "layers": [{"wave": "sine", "freq": 445}]})", log);
  ASSERT_TRUE(loop);
  // 44 cycles make 88 crossings. The count does not wrap around, so one that falls on the seam may
  // be missed.
  EXPECT_NEAR(ZeroCrossings(Values(*loop), 0, loop->samples.size()), 88, 1);
  const ClipLevels m = MeasureClip(*loop);
  // A sine is steepest where it crosses zero. If the seam falls there, its step is as big as the
  // largest inside the clip, hence the one percent of room.
  EXPECT_LE(m.seamStep, m.largeStep * 1.01);

  // A note at 0.1 s held 0.2 s with a 0.1 s release: silent before, sounding, silent after.
  const auto note = Make(R"({"length": 0.6, "layers": [{"wave": "square", "notes": [["A4", 0.1, 0.2]],
      "envelope": {"attack": 0.01, "release": 0.1}}]})", log);
  ASSERT_TRUE(note);
  const std::vector<float> x = Values(*note);
  // At 44100 Hz the note starts at sample 4410, has finished its attack by 4851, is held until
  // 13230 and has faded out by 17640. The three windows stay just clear of these borders.
  EXPECT_LT(Rms(x, 0, 4400), 1e-4);
  EXPECT_GT(Rms(x, 5000, 13000), 0.2);
  EXPECT_LT(Rms(x, 17700, x.size()), 1e-3);
  // Computed in integers: 7040000 / 44100 gives 159 crossings.
  EXPECT_NEAR(ZeroCrossings(x, 5000, 13000), 2 * 440 * 8000 / 44100, 2);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SoundRecipes, NoteNames) {
  // Pitches follow from A4 = 440 with twelve equal steps to the octave: A-1 lies five octaves
  // lower, 440 / 32 = 13.75. A frequency of 0 means the text is not a note name, as with a missing
  // octave, one of two digits or a small letter.
  const std::pair<const char*, double> cases[] = {{"A4", 440}, {"C4", 261.626}, {"C#5", 554.365}, {"Bb2", 116.541},
                                                  {"A-1", 13.75}, {"H2", 0}, {"A", 0}, {"A10", 0}, {"c4", 0}};
  for (const auto& [name, hz] : cases) EXPECT_NEAR(NoteFrequency(name), hz, 1e-3) << name;
}

TEST(SoundRecipes, ProblemsNameTheFileAndThePlaceAndTheClipIsNotMade) {
  struct Case {
    std::string recipe;
    std::string problem;
  };
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  std::string deepPointer = "/layers";
  // The outer object is level 1 and the layers list level 2, so 63 further steps lead to level 65,
  // the first one past the limit.
  for (int i = 0; i < 63; ++i) deepPointer += "/0";
  std::string manyNotes;
  // 400 notes of 60 s with 8 harmonics at 44100 samples a second come to 8467 million, the figure
  // in the expected message.
  for (int i = 0; i < 400; ++i) manyNotes += std::string(i ? "," : "") + "[\"A4\", 0, 60]";
  const Case cases[] = {
      {R"({"length": 1, "layers": )" + deep + "}", deepPointer + ": objects and lists are nested deeper than the limit of 64"},
      {R"({"length": 1, "layers": [{"wave": ")" + std::string(70'000, 's') + R"("}]})",
       "/layers/0/wave: a string of 70000 bytes is longer than the limit of 65536"},
      {R"({"length": "1", "layers": [{"wave": "sine", "freq": [440]}]})", "/length: expects a number, got string \"1\""},
      {R"({"length": 1, "layers": [{"wave": "sine", "freq": [440]}]})",
       "/layers/0/freq: expects a frequency in Hz or a note name, got a list of 1"},
      {R"({"length": 60, "layers": [{"harmonics": [1, 1, 1, 1, 1, 1, 1, 1], "notes": [)" + manyNotes + "]}]}",
       "/: the recipe asks for 8467 million partial samples, more than the limit of 100 million"},
      {R"({"length": 1e999, "layers": []})", "line 1, column 16: number overflow parsing '1e999'"},
      {R"({"length": 1, "layers": [{"wave": "sawtooth"}]})",
       "/layers/0/wave: expects one of sine, triangle, saw, square, pulse, noise, pink, brown, got string \"sawtooth\""},
      {R"({"layers": [{"wave": "sine"}]})", "/: a recipe needs a \"length\" in seconds"},
      {R"({"length": 1, "layers": [{"wave": "sine", "notes": [["H4", 0, 0.1]]}]})",
       "/layers/0/notes/0/0: \"H4\" is not a note name"},
      {R"({"length": 1, "layers": [{"wave": "sine", "notes": [["A4", 2, 0.1]]}]})",
       "/layers/0/notes/0/1: a note starts inside the clip"},
      {R"({"length": 1, "loop": true, "layers": [{"wave": "sine", "envelope": {"attack": 0.1}}]})",
       "/layers/0/envelope: in a loop a layer without notes has no envelope"},
      {R"({"length": 1, "layers": [{"wave": "sine", "filter": {"type": "lowpass", "cutof": 300}}]})",
       "/layers/0/filter/cutof: unknown key"},
      {R"({"length": 1, "peak": 3, "layers": [{"wave": "sine"}]})", "/peak: expects -60 … -0.1, got 3"},
      {R"({"length": 1, "layers": [{"wave": "sine", "gain": 0}]})", "/layers: the recipe renders silence"},
      {R"({"length": 1, "layers": [{"wave": "sine",, }]})", "line 1, column 42: syntax error"},
  };
  for (const Case& c : cases) {
    TempContent content;
    content.Write("sounds/bad.json", c.recipe);
    Log log(false);
    ClipLibrary library(content.Root() / "sounds", log);
    EXPECT_FALSE(library.Get("bad")) << c.recipe;
    // Asking again must fail again without a second line in the log, which the count of 1 below
    // checks.
    EXPECT_FALSE(library.Get("bad"));
    EXPECT_EQ(log.Count(std::string("content/sounds/bad.json: ") + c.problem), 1u)
        << c.recipe << "\nlogged: " << (log.Lines().empty() ? "nothing" : log.Lines().front());
  }
  Log log(false);
  ClipLibrary library("/nonexistent", log);
  // The name itself is refused, so the folder of this library need not exist.
  EXPECT_FALSE(library.Get("../secrets"));
  EXPECT_TRUE(log.Contains("sounds: refused clip name \"../secrets\""));
}

// Made ahead on the worker, every clip is the one its recipe makes, a wrong recipe is reported
// once, and a library dropped while its worker runs neither hangs nor leaks.
TEST(SoundRecipes, ClipsMadeAheadAreTheClipsTheirRecipesMake) {
  TempContent content;
  const auto shipped = std::filesystem::path(SKYHOP_CONTENT_DIR) / "sounds";
  // Keeps the parsed recipes, so that the library's clips can be compared with ones compiled
  // directly from the same data. Working on copies also lets a wrong recipe stand beside them.
  std::map<std::string, Json> recipes;
  for (const char* name : {"ui_click", "ring_chime_1", "wind", "explosion"}) {
    std::string error;
    ASSERT_TRUE(ReadJsonFile(shipped / (std::string(name) + ".json"), recipes[name], error)) << error;
    content.Write(std::string("sounds/") + name + ".json", recipes[name].dump());
  }
  content.Write("sounds/bad.json", R"({"length": 1, "layers": [{"wave": "sine", "gain": 0}]})");
  Log log(false);
  ClipLibrary ahead(content.Root() / "sounds", log);
  ahead.MakeAllAhead();
  // Follows MakeAllAhead directly, when the worker may not have reached this clip yet.
  ASSERT_TRUE(ahead.Get("wind")) << "asked for at once: waited for or made here";
  for (const auto& [name, recipe] : recipes) {
    SCOPED_TRACE(name);
    const auto made = ahead.Get(name);
    ASSERT_TRUE(made);
    // Equal samples show that making a clip is repeatable, whichever thread does it.
    EXPECT_EQ(made->samples, ClipLibrary::Compile(recipe, name, name, log)->samples);
    // Compares pointers: the second request returns the same clip object, not an equal one.
    EXPECT_EQ(made, ahead.Get(name)) << "kept";
  }
  EXPECT_FALSE(ahead.Get("bad"));
  EXPECT_EQ(log.Count("content/sounds/bad.json: /layers: the recipe renders silence"), 1u);
  // Declared last, so it is destroyed first, right after its worker was started. The log is
  // declared before the libraries and therefore outlives them.
  ClipLibrary dropped(shipped, log);
  dropped.MakeAllAhead();
}

// A process makes a sound once for all its worlds, and again when its recipe has changed.
TEST(SoundRecipes, AClipIsMadeOncePerProcessUntilItsRecipeChanges) {
  TempContent content;
  content.Write("sounds/beep.json", R"({"length": 0.2, "layers": [{"wave": "sine", "freq": 440}]})");
  Log log(false);
  ClipLibrary first(content.Root() / "sounds", log), second(content.Root() / "sounds", log);
  const auto a = first.Get("beep");
  ASSERT_TRUE(a);
  // Pointer equality again, this time between two libraries: the second gets the clip made for the
  // first.
  EXPECT_EQ(second.Get("beep"), a);
  content.Write("sounds/beep.json", R"({"length": 0.2, "layers": [{"wave": "sine", "freq": 660}]})");
  ClipLibrary third(content.Root() / "sounds", log);
  const auto b = third.Get("beep");
  ASSERT_TRUE(b);
  // Both recipes last 0.2 s, so the sample counts agree and only the changed frequency can make
  // the contents differ. Comparing pointers would also pass for a fresh copy of the old sound.
  EXPECT_NE(b->samples, a->samples);
}

}  // namespace
