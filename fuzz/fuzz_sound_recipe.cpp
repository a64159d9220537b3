// Fuzzes the sound recipe parser; a recipe that parses and asks for little work is synthesised.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/json_file.h"
#include "platform/sound/sound_recipe.h"
#include "platform/sound/synthesizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform;
  Json document;
  std::string error;
  if (!ParseJsonText(std::string(reinterpret_cast<const char*>(data), size), document, error)) return 0;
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
