#pragma once
// Scenes, templates and level data are JSON; this is the one place that picks the library.
#include <nlohmann/json.hpp>

namespace platform {
using Json = nlohmann::json;
}  // namespace platform
