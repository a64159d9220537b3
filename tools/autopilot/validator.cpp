/*
 * Turns lists of flights into rows of results and prints them. ShippedFlights or PlaneSample makes
 * the list, and Validate measures one turn radius, then flies each order in a fresh HeadlessGame
 * and checks a level's layout from inside its first flight. Known gaps are kept apart:
 * ReadUnproven parses them and MarkUnproven copies their reasons into the rows. That marking has
 * to come before PrintTable, which counts a row as failed only when it carries no such reason.
 */
#include "autopilot/validator.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <ostream>
#include <set>

#include "missions/add_ons.h"
#include "missions/level_full_data.h"
#include "missions/level_manager.h"

namespace autopilot {

namespace {

constexpr float kCheckedTurnSpeed = 80;  // m/s: the speed the layout's turns are checked at
// The highest level number, both for the search for layouts and for what an unproven list may
// name.
constexpr int kLevels = 10;

bool HasLayout(const std::filesystem::path& content, int set, int level) {
  return std::filesystem::exists(content / "resources" / "Levels" / std::to_string(set) / (std::to_string(level) + ".json"));
}

/// The strips the running level's themes land on, approached from the route's last gate.
/// The strips the running level's themes land on (the same layout serves them all), approached
/// from the route's last gate.
std::vector<Autopilot::Strip> Landings(const LevelPilot& pilot, platform::World& world, platform::Vec3 from,
                                       std::vector<std::string>& problems) {
  // Needs a running level, since the themes come from its Selected_Level. A theme without a strip
  // adds a problem and the loop goes on; a strip that fails the runway check is still returned, so
  // the layout check sees it too.
  std::vector<Autopilot::Strip> strips;
  std::string why;
  for (const int theme : ThemesOf(game::LevelManager::myScript->Selected_Level)) {
    if (auto strip = pilot.LandingStrip(theme, from, why)) {
      strips.push_back(*strip);
      const std::string what = theme == 1 ? "the destination" : "theme " + std::to_string(theme) + "'s strip";
      if (std::string p = CheckStripOnRunway(world, *strip, what); !p.empty()) problems.push_back(p);
    } else {
      problems.push_back("theme " + std::to_string(theme) + ": " + why);
    }
  }
  return strips;
}

}  // namespace

// The themes come out in rising order. Level 10 has no theme 1, so it gets only what LandingTarget
// names, and the list may be empty.
std::vector<int> ThemesOf(int level) {
  std::vector<int> themes;
  if (level <= 9) themes.push_back(1);
  for (const int t : {2, 3})
    if (game::LevelManager::LandingTarget(t, level)) themes.push_back(t);
  return themes;
}

// Ordered by set as given, then level, then theme, so the flights of one level stand next to each
// other.
std::vector<LevelOrder> ShippedFlights(const std::filesystem::path& content, const std::vector<int>& sets, int plane) {
  std::vector<LevelOrder> flights;
  for (const int set : sets)
    for (int level = 1; level <= kLevels; ++level)
      if (HasLayout(content, set, level))
        for (const int theme : ThemesOf(level)) flights.push_back({set, level, theme, plane});
  return flights;
}

std::vector<LevelOrder> PlaneSample(const std::filesystem::path& content, const std::vector<int>& planes,
                                    const std::vector<Unproven>& known) {
  // Only entries for every plane count here. One that names plane 4 alone leaves the flight in the
  // pool, as the other planes may still win it.
  const auto listedForAll = [&](const LevelOrder& o) {
    return std::any_of(known.begin(), known.end(), [&](const Unproven& u) { return u.plane == 0 && u.Names(o); });
  };
  // Indexed by the theme itself, 1 to 3, so slot 0 stays empty.
  std::vector<LevelOrder> byTheme[4];
  for (const LevelOrder& o : ShippedFlights(content, {1, 2, 3, 4, 5}, 1))
    if (!listedForAll(o)) byTheme[o.theme].push_back(o);
  std::vector<LevelOrder> flights;
  // With 45 flights in theme 1's pool, the first three planes take entries 3, 10 and 17; the
  // remainder wraps the index round at the pool's end.
  for (size_t i = 0; i < planes.size(); ++i)
    for (int theme = 1; theme <= 3; ++theme) {
      const auto& pool = byTheme[theme];
      // Also keeps the remainder below from dividing by zero.
      if (pool.empty()) continue;
      // Step through the pool by a stride prime to its length, so neighbouring planes fly different sets.
      LevelOrder o = pool[(i * 7 + size_t(theme) * 3) % pool.size()];
      // The pool was built with plane 1 throughout, so the plane to be sampled replaces it.
      o.plane = planes[i];
      flights.push_back(o);
    }
  return flights;
}

std::vector<ValidationRow> Validate(const std::filesystem::path& content, const std::vector<LevelOrder>& flights,
                                    std::ostream& progress, bool echoLog) {
  // Declared outside the block because it outlives the measuring game, which is gone before the
  // first flight starts.
  LayoutRules rules;
  {
    HeadlessGame game(content);
    LevelPilot pilot(game.world, *game.input, [&game](int n) { game.Frames(n); });
    if (std::string why = pilot.Enter({1, 1, 1, 1}); why.empty()) {
      pilot.FlyFromTaskPopUp([&] {
        pilot.autopilot.FlyThrough({*pilot.ControlPoint(), {0, 0, 1}});
        rules.minTurnRadius = MeasureTurnRadius(pilot.pilot, [&game](int n) { game.Frames(n); }, kCheckedTurnSpeed);
        // Nobody reads this text: the result leaves through the captured rules.
        return std::string("measured");
      });
    }
  }
  progress << "the default aeroplane turns in " << int(rules.minTurnRadius) << " m at " << int(kCheckedTurnSpeed)
           << " m/s, banked " << int(Pilot::kMaxBank) << "°\n";

  std::vector<ValidationRow> rows;
  // Names of the levels already met. A later flight of the same level, in another theme or plane,
  // skips the layout check, so its problems stand on one row only.
  std::set<std::string> checked;
  for (const LevelOrder& order : flights) {
    // Each flight in a game of its own, as a fresh install past the training: nothing of an earlier
    // flight (stored settings, the advert clock) changes how this one goes.
    HeadlessGame game(content, echoLog);
    LevelPilot pilot(game.world, *game.input, [&game](int n) { game.Frames(n); });
    // The autopilot plans with the same radius that the layout is checked against.
    pilot.autopilot.turnRadius = rules.minTurnRadius;
    ValidationRow row;
    row.order = order;
    const bool firstTime = checked.insert(order.Name()).second;
    // Runs while the level is loaded, which the lookups below depend on. Layout problems go into
    // the row and not into the returned text, which is filled only when there is no layout or
    // control point to work with.
    row.outcome = pilot.Fly(order, [&]() -> std::string {
      if (!firstTime) return "";
      game::LevelManager* run = game::LevelManager::myScript.Get();
      const auto* props = run->_LFULLDATA ? run->_LFULLDATA->GetGameObject().GetComponent<game::AddOns>() : nullptr;
      const auto controlPoint = pilot.ControlPoint();
      if (!props || !controlPoint) return "no layout or no control point";
      const std::vector<Autopilot::Gate> route = Autopilot::RouteOf(*props, *controlPoint);
      std::vector<Autopilot::Strip> strips = Landings(pilot, game.world, route.back().at, row.layoutProblems);
      // Starts at 1 because a station's strip is approached from the gate before it.
      for (size_t i = 1; i < route.size(); ++i)
        if (route[i].kind == Autopilot::Gate::Kind::MidStation) strips.push_back(MidStationStrip(game.world, route[i], route[i - 1].at));
      for (std::string& p : CheckLayout(game.world, route, strips, rules)) row.layoutProblems.push_back(std::move(p));
      return "";
    });
    progress << order.Name() << " theme " << order.theme << " plane " << order.plane << ": "
             << (row.outcome.won ? "won" : row.outcome.why) << "\n";
    progress.flush();
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<Unproven> ReadUnproven(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::vector<Unproven> list;
  std::ifstream in(file);
  if (!in) {
    errors.push_back(file.string() + ": cannot be read");
    return list;
  }
  std::string line;
  // Skipped lines are counted too, so n is the line number an editor shows.
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string level;
    Unproven u;
    words >> level >> u.theme >> std::ws;
    // One character decides whether a plane clause follows, so without the clause a reason must
    // not begin with a small p.
    if (words.peek() == 'p') {
      std::string plane;
      words >> plane >> u.plane;
      if (plane != "plane" || u.plane < 1 || u.plane > 15) u.theme = 0;  // refused below
    }
    std::getline(words >> std::ws, u.reason);
    const size_t slash = level.find('/');
    bool ok = slash != std::string::npos && u.theme >= 1 && u.theme <= 3 && !u.reason.empty();
    // The slash has to be known before the text is cut at it. A part that is not a number makes
    // stoi throw, which ends as an ordinary refused line.
    if (ok) {
      try {
        u.set = level.substr(0, slash) == "*" ? 0 : std::stoi(level.substr(0, slash));
        u.level = std::stoi(level.substr(slash + 1));
      } catch (const std::exception&) {
        ok = false;
      }
    }
    if (!ok || u.set < 0 || u.set > 5 || u.level < 1 || u.level > kLevels) {
      errors.push_back(file.string() + ":" + std::to_string(n) + ": expected SET/LEVEL THEME [plane N] REASON (SET 1-5 or *), found \"" +
                       line + "\"");
      continue;
    }
    list.push_back(std::move(u));
  }
  return list;
}

// When several entries name one flight, the last one's reason stays.
void MarkUnproven(std::vector<ValidationRow>& rows, const std::vector<Unproven>& list) {
  for (ValidationRow& r : rows)
    for (const Unproven& u : list)
      if (u.Names(r.order)) r.unproven = u.reason;
}

void PrintTable(const std::vector<ValidationRow>& rows, std::ostream& out) {
  char line[200];
  std::snprintf(line, sizeof line, "%-6s %5s %5s  %-6s %9s %9s %7s %5s\n", "level", "theme", "plane", "result", "used s",
                "allowed s", "spare", "stars");
  out << line;
  int failed = 0;
  for (const ValidationRow& r : rows) {
    // The order of the tests matters: a listed flight that now passes shows as won, and SLOW is
    // what remains for a win with a clean layout but too little time left.
    const char* result = r.Passed()               ? "won"
                         : !r.unproven.empty()     ? "known"
                         : !r.outcome.won          ? "LOST"
                         : !r.layoutProblems.empty() ? "LAYOUT"
                                                   : "SLOW";
    std::snprintf(line, sizeof line, "%-6s %5d %5d  %-6s %9.1f %9d %6.0f%% %5d\n", r.order.Name().c_str(), r.order.theme,
                  r.order.plane, result, r.outcome.secondsUsed, r.outcome.secondsAllowed, r.outcome.Spare() * 100,
                  r.outcome.stars);
    out << line;
    failed += r.Fails();
  }
  for (const ValidationRow& r : rows) {
    const std::string name = r.order.Name() + " theme " + std::to_string(r.order.theme) + " plane " + std::to_string(r.order.plane);
    if (!r.unproven.empty()) {
      out << name << ": " << (r.Passed() ? "won now, though listed as unproven (" + r.unproven + "): take it off the list"
                                         : "known: " + r.unproven + (r.outcome.won ? "" : " (" + r.outcome.why + ")"))
          << "\n";
      continue;
    }
    if (!r.outcome.won) out << name << ": not won: " << r.outcome.why << "\n";
    else if (r.outcome.Spare() < r.SpareNeeded())
      out << name << ": " << int(r.outcome.Spare() * 100) << " % of the time to spare, " << int(r.SpareNeeded() * 100)
          << " % needed: raise its time in content/levels.table\n";
    for (const std::string& p : r.layoutProblems) out << r.order.Name() << ": layout: " << p << "\n";
  }
  // A listed flight that passed is not counted here, so the three numbers add up to all rows: of
  // 20 with 2 failed and 3 known, 15 passed.
  size_t known = 0;
  for (const ValidationRow& r : rows) known += !r.Passed() && !r.unproven.empty();
  out << rows.size() - size_t(failed) - known << " of " << rows.size() << " flights passed, " << known
      << " known not to yet, " << failed << " failed\n";
}

}  // namespace autopilot
