// sound_preview: makes every clip of content/sounds, prints its levels and writes it as a WAV
// file to listen to and a PNG picture (waveform and sonogram) to look at.
// Usage: sound_preview [output folder] (default: the current folder).
#include <cstdio>
#include <filesystem>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "clip_levels.h"
#include "clip_picture.h"
#include "platform/core/log.h"
#include "platform/sound/clip_library.h"

int main(int argc, char** argv) {
  const std::filesystem::path outDir = argc > 1 ? argv[1] : ".";
  std::filesystem::create_directories(outDir);
  platform::Log log;
  platform::ClipLibrary library(std::filesystem::path(SKYHOP_CONTENT_DIR) / "sounds", log);
  std::printf("%-18s %7s %7s %7s %9s %9s %9s %6s\n", "clip", "seconds", "peak", "rms", "dc", "seam", "99.9%", "high");
  int failures = 0;
  for (const std::string& name : library.RecipeNames()) {
    const auto clip = library.Get(name);
    if (!clip) {
      ++failures;
      continue;
    }
    const auto m = testing_support::MeasureClip(*clip);
    std::printf("%-18s %7.2f %7.1f %7.1f %9.5f %9.5f %9.5f %5.1f%%%s\n", name.c_str(), clip->LengthSeconds(), m.peakDb,
                m.rmsDb, m.dc, m.seamStep, m.largeStep, m.highShare * 100, clip->loopable ? "  loop" : "");
    const auto file = outDir / (name + ".wav");
    if (!testing_support::WriteWav(file.string(), *clip)) std::fprintf(stderr, "cannot write %s\n", file.c_str());
    const int width = 800, height = 400;
    const auto picture = testing_support::ClipPicture(*clip, width, height);
    const auto png = outDir / (name + ".png");
    if (!stbi_write_png(png.c_str(), width, height, 3, picture.data(), width * 3))
      std::fprintf(stderr, "cannot write %s\n", png.c_str());
  }
  return failures == 0 ? 0 : 1;
}
