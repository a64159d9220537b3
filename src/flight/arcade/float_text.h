#pragma once
// Numbers in debug lines and readouts: the shortest decimal form that reads back as the same
// float ("0.8", "1", "-0.25", "1E+06" style exponents are not used below 1e21).
#include <string>

namespace game {

std::string FloatText(float value);

}  // namespace game
