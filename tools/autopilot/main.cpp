// skyhop-autopilot: flies levels of the game headless the way a player flies them (tilt, the
// throttle lever and the brake button), and validates every shipped level.
//
//   skyhop-autopilot --level 2/5 [--theme T] [--plane N]   fly one level; prints the result
//   skyhop-autopilot --validate [--sets 1,2] [--plane N]   check and fly every shipped level
//   skyhop-autopilot --validate --planes 2-15              one level of each theme per plane
//   skyhop-autopilot --ground-map                           the ground's height every kilometre
// --unproven FILE names flights known not to be won yet (tools/autopilot/unproven.txt): they are
// flown and shown, and do not fail the run.
// Exits 0 when every flight is won with its time to spare, 1 when one is not, 2 on a bad command.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>

#include "app/level_choice.h"
#include "autopilot/headless_game.h"
#include "autopilot/validator.h"

namespace {

/// "2-15" or "3" or "1,4,6" as a list of whole numbers within [low, high]; empty on a bad list.
std::vector<int> NumberList(const std::string& text, int low, int high) {
  std::vector<int> out;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t comma = std::min(text.find(',', at), text.size());
    const std::string part = text.substr(at, comma - at);
    const size_t dash = part.find('-');
    try {
      size_t used = 0;
      const int from = std::stoi(part.substr(0, dash), &used);
      int to = from;
      if (dash != std::string::npos) to = std::stoi(part.substr(dash + 1), &used);
      if (from < low || to > high || from > to) return {};
      for (int i = from; i <= to; ++i) out.push_back(i);
    } catch (const std::exception&) {
      return {};
    }
    at = comma + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Skyhop's autopilot: flies levels headless and validates the shipped ones"};
  std::string content = SKYHOP_CONTENT_DIR, level, sets = "1-5", planes, unproven;
  int theme = 1, plane = 1;
  bool validate = false, verbose = false, groundMap = false;
  cli.add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);
  auto* levelOption = cli.add_option("--level", level, "fly level SET/LEVEL")->check(app::CheckLevelArgument);
  cli.add_option("--theme", theme, "with --level: the theme (1-3, default 1)")->check(CLI::Range(1, 3))->needs(levelOption);
  cli.add_option("--plane", plane, "the aeroplane (1-15, default 1)")->check(CLI::Range(1, 15));
  auto* validateOption = cli.add_flag("--validate", validate, "check and fly every shipped level")->excludes(levelOption);
  cli.add_option("--sets", sets, "with --validate: the level sets, e.g. 1-5 or 2,4")->needs(validateOption);
  cli.add_option("--planes", planes, "with --validate: fly one level of each theme with each of these planes, e.g. 2-15")
      ->needs(validateOption);
  cli.add_option("--unproven", unproven, "flights known not to be won yet: SET/LEVEL THEME REASON a line")
      ->check(CLI::ExistingFile);
  cli.add_flag("--verbose", verbose, "print the game's log");
  cli.add_flag("--ground-map", groundMap, "print the ground's height (m) every kilometre, for laying out levels")
      ->excludes(levelOption, validateOption);
  CLI11_PARSE(cli, argc, argv);
  if (!validate && level.empty() && !groundMap) {
    std::cerr << "skyhop-autopilot: give --level SET/LEVEL, --validate or --ground-map\n";
    return 2;
  }

  const auto started = std::chrono::steady_clock::now();
  if (groundMap) {
    autopilot::HeadlessGame game(content, verbose);
    autopilot::LevelPilot pilot(game.world, *game.input, [&game](int n) { game.Frames(n); });
    if (std::string why = pilot.Enter({}); !why.empty()) return std::cerr << "skyhop-autopilot: " << why << "\n", 1;
    autopilot::PrintGroundMap(game.world, std::cout);
    return 0;
  }
  std::vector<autopilot::Unproven> known;
  if (!unproven.empty()) {
    std::vector<std::string> errors;
    known = autopilot::ReadUnproven(unproven, errors);
    for (const std::string& e : errors) std::cerr << "skyhop-autopilot: " << e << "\n";
    if (!errors.empty()) return 2;
  }
  std::vector<autopilot::LevelOrder> flights;
  if (!level.empty()) {
    autopilot::LevelOrder o;
    o.set = level[0] - '0';
    o.level = std::stoi(level.substr(2));
    o.theme = theme;
    o.plane = plane;
    flights.push_back(o);
  } else if (!planes.empty()) {
    const std::vector<int> list = NumberList(planes, 1, 15);
    if (list.empty()) return std::cerr << "skyhop-autopilot: --planes " << planes << " is not a list of planes 1-15\n", 2;
    flights = autopilot::PlaneSample(content, list, known);
  } else {
    const std::vector<int> list = NumberList(sets, 1, 5);
    if (list.empty()) return std::cerr << "skyhop-autopilot: --sets " << sets << " is not a list of sets 1-5\n", 2;
    flights = autopilot::ShippedFlights(content, list, plane);
  }
  std::vector<autopilot::ValidationRow> rows = autopilot::Validate(content, flights, std::cerr, verbose);
  autopilot::MarkUnproven(rows, known);
  autopilot::PrintTable(rows, std::cout);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "in " << int(seconds + 0.5) << " s\n";
  for (const auto& r : rows)
    if (r.Fails()) return 1;
  return 0;
}
