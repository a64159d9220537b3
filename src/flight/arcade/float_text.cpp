/*
 * Formats through std::to_chars into a stack buffer, so the text does not depend on the locale.
 */
#include "flight/arcade/float_text.h"

#include <charconv>

namespace game {

std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  return std::string(buffer, result.ptr);
}

}  // namespace game
