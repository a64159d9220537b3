#pragma once
// Reading one JSON content file (comments allowed) with a readable error: settings files, sound
// recipes and animation clips that live outside the scene and template formats.
#include <filesystem>
#include <string>

#include "platform/core/json.h"

namespace platform {

/// Reads and parses `file`. On failure returns false and sets `error` to "not found" or to the
/// line, column and what is wrong.
bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error);

/// Parses JSON text (comments allowed); on failure describes the line, column and problem.
bool ParseJsonText(const std::string& text, Json& out, std::string& error);

}  // namespace platform
