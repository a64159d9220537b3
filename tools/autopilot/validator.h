#pragma once
// The level validator: every shipped level in every theme the game can start it in, its layout
// checked (LayoutCheck) and flown by the autopilot, with a table of the results. A level passes
// when it is won with enough of its time to spare: 30 % on levels 1-3 of a set, 15 % later.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "autopilot/headless_game.h"
#include "autopilot/layout_check.h"
#include "autopilot/level_pilot.h"

namespace autopilot {

struct ValidationRow {
  LevelOrder order;
  LevelOutcome outcome;
  std::vector<std::string> layoutProblems;  // of the layout, on its first flight of the run
  std::string unproven;                     // why the autopilot is known not to win it yet (an Unproven entry)

  /// The share of the level's time that must be left over.
  double SpareNeeded() const { return order.level <= 3 ? 0.30 : 0.15; }
  bool Passed() const { return outcome.won && outcome.Spare() >= SpareNeeded() && layoutProblems.empty(); }
  /// Whether the run fails for this row: not passed, and not a known gap.
  bool Fails() const { return !Passed() && unproven.empty(); }
};

/// A flight the autopilot is known not to win yet, with the reason: "SET/LEVEL THEME [plane N]
/// reason" a line, `*` for every set, # comments.
struct Unproven {
  int set = 0, level = 0, theme = 0;  // set 0: every set
  int plane = 0;                      // 0: every plane
  std::string reason;

  /// Whether this entry names the flight `o` (its set, level and theme, and its plane unless the
  /// entry is for every plane).
  bool Names(const LevelOrder& o) const {
    return (set == 0 || set == o.set) && level == o.level && theme == o.theme && (plane == 0 || plane == o.plane);
  }
};

/// The entries of an unproven list; a line that does not read as one goes to `errors`, with the
/// file and line.
std::vector<Unproven> ReadUnproven(const std::filesystem::path& file, std::vector<std::string>& errors);
/// Marks the rows that `list` names.
void MarkUnproven(std::vector<ValidationRow>& rows, const std::vector<Unproven>& list);

/// The themes a level number is started in: theme 1 for the level buttons' levels 1-9, and
/// themes 2 and 3 where the level end's table names a deck or runway to land on.
std::vector<int> ThemesOf(int level);

/// Every level of sets `sets` that has a layout in `content` (resources/Levels/<set>/<level>), in
/// each of its themes, flown with `plane`.
std::vector<LevelOrder> ShippedFlights(const std::filesystem::path& content, const std::vector<int>& sets, int plane);

/// For each of `planes`: one shipped level of each theme, taken in turn so that the planes
/// between them fly many different levels. Flights that `known` lists for every plane are left
/// out: a sample that cannot be won would show nothing of the plane flying it.
std::vector<LevelOrder> PlaneSample(const std::filesystem::path& content, const std::vector<int>& planes,
                                    const std::vector<Unproven>& known = {});

/// Measures the default aeroplane's turn at 80 m/s (on level 1/1), then checks and flies every
/// flight, each in a headless game of its own over `content` (its log echoed with `echoLog`); one
/// row per flight.
std::vector<ValidationRow> Validate(const std::filesystem::path& content, const std::vector<LevelOrder>& flights,
                                    std::ostream& progress, bool echoLog = false);

/// The table: level, theme, plane, result, time used, time allowed, spare %, stars; then every
/// problem found (the unproven ones as such); then a summary line.
void PrintTable(const std::vector<ValidationRow>& rows, std::ostream& out);

}  // namespace autopilot
