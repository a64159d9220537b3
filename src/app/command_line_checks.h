#pragma once
// Checks of the numbers given on the command line. A value that is not a number, not finite or
// outside its range (negative, zero where zero makes no sense, too large) is refused with one line
// that names the flag and the accepted range in plain numbers:
//   flightgame: --seconds: expects seconds from 0.001 to 1000000, got nan
#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace app {

/// A decimal number from `lo` to `hi` (in `unit`, a plain word such as "seconds").
CLI::Validator NumberIn(double lo, double hi, const std::string& unit);
/// A whole number from `lo` to `hi` (of `unit`, or of nothing when it is empty).
CLI::Validator WholeNumberIn(int64_t lo, int64_t hi, const std::string& unit);

/// `value` as people write it: 0.001, 60, 1000000 (no exponent, no trailing zeros).
std::string PlainNumber(double value);

/// Parses `argv` into `cli`; on a bad value prints one line "flightgame: …" and returns the exit
/// code (2); help and version print as usual and return 0. -1 when parsing went well.
int ParseCommandLine(CLI::App& cli, int argc, char** argv);

}  // namespace app
