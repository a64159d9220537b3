// The plane sample the validator flies: every plane one shipped level of each theme, drawn only
// from flights that can be won (none that the unproven list names for every plane).
#include <gtest/gtest.h>

#include <set>

#include "autopilot/validator.h"

namespace {

TEST(PlaneSample, EveryPlaneFliesEachThemeAndNoFlightListedForEveryPlane) {
  const std::vector<int> planes{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::vector<autopilot::Unproven> known{{0, 7, 2, 0, "listed for every plane"}, {0, 2, 2, 5, "listed for plane 5 only"}};
  const auto sample = autopilot::PlaneSample(SKYHOP_CONTENT_DIR, planes, known);
  std::set<std::pair<int, int>> themesOfPlanes;
  bool levelTwoOnADeck = false;
  for (const autopilot::LevelOrder& o : sample) {
    themesOfPlanes.insert({o.plane, o.theme});
    EXPECT_FALSE(o.level == 7 && o.theme == 2) << "plane " << o.plane << " got a flight listed for every plane";
    levelTwoOnADeck = levelTwoOnADeck || (o.level == 2 && o.theme == 2);
  }
  EXPECT_EQ(themesOfPlanes.size(), planes.size() * 3) << "each plane one level of each theme";
  EXPECT_EQ(sample.size(), planes.size() * 3);
  EXPECT_TRUE(levelTwoOnADeck) << "a flight listed for one plane stays in the pool for the others";
}

}  // namespace
