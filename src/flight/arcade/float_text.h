#pragma once
// Numbers in debug lines and readouts: at most 7 significant digits with no trailing zeros, so
// that 1.8 − 1 reads "0.8" and 1 reads "1".
#include <string>

namespace game {

std::string FloatText(float value);

}  // namespace game
