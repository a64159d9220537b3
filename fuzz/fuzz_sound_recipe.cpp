// Fuzzes the sound recipe parser; a recipe that parses and asks for little work is synthesised.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parse_input.h"
#include "platform/sound/sound_recipe.h"
#include "platform/sound/synthesizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform;
  Json document;
  if (!fuzz::ParseInput(data, size, document)) return 0;
  std::vector<std::string> problems;
  const SoundRecipe recipe = ParseSoundRecipe(document, problems);
  if (!problems.empty()) return 0;
  // Keep each input quick: at most about a second of samples for the whole recipe.
  double samples = 0;
  for (const LayerRecipe& layer : recipe.layers)
    samples += (layer.notes.empty() ? recipe.lengthSeconds : 0) + double(layer.notes.size()) * 0.5;
  if (samples * recipe.sampleRate > 100'000) return 0;
  Synthesize(recipe, "fuzz", problems);
  return 0;
}
