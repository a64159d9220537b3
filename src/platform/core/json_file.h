#pragma once
// Reading one JSON content file (comments allowed) with a readable error: scenes, templates,
// settings files, sound recipes, animation files and the input configuration all come through
// here.
//
// Every file is checked against JsonLimits before a document is built, so that nothing in a
// content file can make the game recurse without end, use unbounded memory or take numbers it
// cannot hold: a file too large, nesting too deep, a string too long or a number beyond the range
// of a double is refused with the JSON pointer of the place and the limit.
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/core/json.h"

namespace platform {

struct JsonLimits {
  size_t maxBytes = 4u << 20;          // size of one file, bytes (4 MiB)
  int maxDepth = 64;                   // objects and lists nested in each other
  size_t maxStringBytes = 64u << 10;   // one string or key, bytes (64 KiB)
};

/// Reads and parses `file`. On failure returns false and sets `error` to "not found", to the
/// line, column and what is wrong, or to the JSON pointer of a place beyond the limits.
bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error, const JsonLimits& limits = {});

/// Reads the bytes of `file` into `text`, in pieces, stopping one piece past `maxBytes` so that a
/// huge file (or a device) is never taken whole; false with `error` "not found" or the size.
bool ReadFileBounded(const std::filesystem::path& file, std::string& text, std::string& error, size_t maxBytes);

/// Parses JSON text (comments allowed); on failure describes the place and the problem.
bool ParseJsonText(const std::string& text, Json& out, std::string& error, const JsonLimits& limits = {});

/// Appends `key` to a JSON pointer with the escapes of the pointer syntax ("~0" for '~', "~1" for '/').
void AppendPointerKey(std::string& pointer, const std::string& key);

}  // namespace platform
