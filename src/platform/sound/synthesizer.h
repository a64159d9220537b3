#pragma once
// The synthesiser: renders a sound recipe (see sound_recipe.h) into a clip.
#include <string>
#include <vector>

#include "platform/sound/audio_clip.h"
#include "platform/sound/sound_recipe.h"

namespace platform {

/// Renders `recipe` into a clip called `name`. A recipe that renders silence adds a problem.
AudioClip Synthesize(const SoundRecipe& recipe, std::string name, std::vector<std::string>& problems);

}  // namespace platform
