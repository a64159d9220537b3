/*
 * Turns command-line text into checked numbers and parse failures into one line on stderr. The two
 * validator factories capture their range and unit by value, so the returned checks can outlive
 * the call. Each check returns an empty string to accept the text, or a message that CLI11 raises
 * as a parse error, which ParseCommandLine then prints.
 */
#include "app/command_line_checks.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

/// The user's text for a message: at most 40 characters.
std::string Shown(const std::string& text) { return text.size() > 40 ? text.substr(0, 40) + "…" : text; }

std::string Expects(const std::string& lo, const std::string& hi, const std::string& unit, const std::string& got) {
  return "expects " + unit + " from " + lo + " to " + hi + ", got " + (got.empty() ? "nothing" : Shown(got));
}

}  // namespace

std::string PlainNumber(double value) {
  char text[64];
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  // The fixed nine decimals guarantee a point, so trimming zeros can't eat into the whole part:
  // 0.001 becomes 0.001000000, then 0.001.
  std::snprintf(text, sizeof text, "%.9f", value);
  std::string s = text;
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

CLI::Validator NumberIn(double lo, double hi, const std::string& unit) {
  return CLI::Validator(
      [lo, hi, unit](std::string& text) -> std::string {
        const char* begin = text.c_str();
        char* end = nullptr;
        // strtod sets errno on a range error but never clears it, so an old ERANGE would refuse a
        // good number.
        errno = 0;
        const double value = std::strtod(begin, &end);
        // An empty text leaves end at begin, "5s" stops at the s, and "nan" or "inf" parse but are
        // not finite.
        const bool number = end != begin && *end == '\0' && errno != ERANGE && std::isfinite(value);
        if (number && value >= lo && value <= hi) return {};
        return Expects(PlainNumber(lo), PlainNumber(hi), unit, text);
      },
      unit + " " + PlainNumber(lo) + " … " + PlainNumber(hi));
}

CLI::Validator WholeNumberIn(int64_t lo, int64_t hi, const std::string& unit) {
  return CLI::Validator(
      [lo, hi, unit](std::string& text) -> std::string {
        const char* begin = text.c_str();
        char* end = nullptr;
        errno = 0;
        // Base 10 makes "010" ten, and "1.5" stops at the point and is refused.
        const long long value = std::strtoll(begin, &end, 10);
        const bool number = end != begin && *end == '\0' && errno != ERANGE;
        if (number && value >= lo && value <= hi) return {};
        return Expects(std::to_string(lo), std::to_string(hi), unit.empty() ? "a whole number" : "a whole number of " + unit,
                       text);
      },
      (unit.empty() ? "" : unit + " ") + std::to_string(lo) + " … " + std::to_string(hi));
}

int ParseCommandLine(CLI::App& cli, int argc, char** argv) {
  try {
    // The help and version exceptions derive from ParseError, so their handlers must come before
    // the general one.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::string line = e.what();
    for (char& c : line)
      if (c == '\n') c = ' ';
    std::fprintf(stderr, "flightgame: %s\n", line.c_str());
    return 2;
  }
  return -1;
}

}  // namespace app
