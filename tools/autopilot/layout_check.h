#pragma once
// Checks of a level's layout in the world it is flown in, before the autopilot flies it: the
// route's gates in the order the autopilot flies them (Autopilot::RouteOf) turn no tighter than the
// default aeroplane turns at 80 m/s and climb or sink no steeper than it flies; every gate and the
// legs between them stay clear of the ground (hills, woods, buildings); the destination stands on a
// runway along its whole stop trigger; and the final approach to every strip the level lands on
// is clear of the ground.
#include <iosfwd>
#include <string>
#include <vector>

#include "autopilot/autopilot.h"

namespace autopilot {

struct LayoutRules {
  float minTurnRadius = 900;      // m: the default aeroplane's turn at 80 m/s (MeasureTurnRadius)
  float maxSlopeDegrees = 9;      // steepest climb or descent from gate to gate
  float maxLowClimb = 0.08f;      // m up per m along below the roll tilt's 170 m, where the nose stays down until 100 m/s
  float gateClearance = 30;       // m of a gate above the ground below it
  float legClearance = 20;        // m of the straight line between two gates above the ground
  float approachClearance = 15;   // m of the autopilot's final approach above the ground
};

/// The problems of the running level's layout (one line each, naming the gate or strip and what
/// is wrong); empty when it is sound. `landings` are the strips the level's themes land on.
std::vector<std::string> CheckLayout(platform::World& world, const std::vector<Autopilot::Gate>& route,
                                     const std::vector<Autopilot::Strip>& landings, const LayoutRules& rules);

/// Whether the whole of `strip` lies on runways or decks (ground tagged as the ground check
/// counts them); "" or what is wrong, named by `what`.
std::string CheckStripOnRunway(platform::World& world, const Autopilot::Strip& strip, const std::string& what);

/// The height of the ground (the first solid thing that is not part of the layout or the
/// aeroplane) below (x, z), or a very low value over nothing.
float GroundHeight(platform::World& world, float x, float z);

/// The ground's height (m, rounded) every kilometre over the world's region: x across, z down the
/// page from north to south, for laying out levels.
void PrintGroundMap(platform::World& world, std::ostream& out);

/// The radius (m) of the steady level turn that the player's aeroplane, just past the control
/// point, flies at `speed` m/s banked as far as the pilot banks (Pilot::kMaxBank).
float MeasureTurnRadius(Pilot& pilot, const std::function<void(int)>& frames, float speed);

}  // namespace autopilot
