#pragma once
// The fuzz input as a content file: parsed as the game parses every JSON file, limits included.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/json_file.h"

namespace fuzz {

/// False when the bytes are not a JSON document within the limits (the loaders never see those).
inline bool ParseInput(const uint8_t* data, size_t size, platform::Json& document) {
  std::string error;
  return platform::ParseJsonText(std::string(reinterpret_cast<const char*>(data), size), document, error);
}

}  // namespace fuzz
