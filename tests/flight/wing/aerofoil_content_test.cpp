// The shipped aerofoils have the shapes of real sections: a lift slope of about 2π a radian
// before the stall, a stall near 15°, drag rising steeply past it, over the whole circle.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/wing/aerofoil.h"
#include "support/game_world.h"

using namespace platform;
using namespace testing_support;

namespace {

class AerofoilContent : public GameWorldTest {
 protected:
  game::Aerofoil& Load(const char* path) {
    const auto tmpl = world.GetResources().Load(path);
    // EXPECT, because an ASSERT returns void and cannot be used in a function that returns a
    // reference. The aerofoil belongs to the instance made in the test's world, so the reference
    // is good only while that world lives.
    EXPECT_TRUE(tmpl) << path;
    return *world.Instantiate(*tmpl)->GetComponent<game::Aerofoil>();
  }
  /// The angle (degrees, searched in 0.1° steps from `from` to `to`) where CL is largest.
  static float PeakAngle(const Curve& cl, float from, float to) {
    float best = from;
    // The comparison is strict, so of several equal peaks the smallest angle is returned.
    for (float a = from; a <= to; a += 0.1f)
      if (cl.Evaluate(a) > cl.Evaluate(best)) best = a;
    return best;
  }
};

TEST_F(AerofoilContent, BothSectionsLiftAtTwoPiARadianThenStallNearFifteenDegrees) {
  // Thin-aerofoil theory gives 2π per radian; the curves are keyed in degrees, so this is about
  // 0.110 per degree.
  const float twoPiPerDegree = 2 * kPi * kDegToRad;
  for (const char* path : {"Aerofoils/Symmetric", "Aerofoils/Cambered"}) {
    const game::Aerofoil& a = Load(path);
    // Subtracting CL at 0° removes the lift that camber adds, so one check serves both sections.
    // Over 8° the lift must grow by about 0.88, within 5 %.
    EXPECT_NEAR((a.CL.Evaluate(8) - a.CL.Evaluate(0)) / 8, twoPiPerDegree, 0.05f * twoPiPerDegree) << path;
    const float stall = PeakAngle(a.CL, 0, 40);
    EXPECT_GE(stall, 14.0f) << path;
    EXPECT_LE(stall, 16.0f) << path;
    const float peak = a.CL.Evaluate(stall);
    EXPECT_GT(peak, 1.4f) << path;
    EXPECT_LT(a.CL.Evaluate(stall + 4), 0.8f * peak) << path << ": the lift breaks down past the stall";
    // Compares 5° either side of the stall that was found, not of a fixed 15°, so it holds
    // wherever in the 14° to 16° band the peak lies.
    EXPECT_GT(a.CD.Evaluate(stall + 5), 5 * a.CD.Evaluate(stall - 5)) << path << ": the drag climbs past it";
    EXPECT_GT(a.CD.Evaluate(90), 1.5f) << path << ": broadside, a flat plate";
    EXPECT_LT(a.CD.Evaluate(0), 0.01f) << path;
    for (const Curve* curve : {&a.CL, &a.CD, &a.CM}) {
      EXPECT_EQ(curve->Keys().front().time, -180.0f) << path << ": the whole circle";
      EXPECT_EQ(curve->Keys().back().time, 180.0f) << path;
    }
    EXPECT_NEAR(a.CL.Evaluate(180), 0, 0.05f) << path << ": tail first, no lift at ±180°";
  }
}

TEST_F(AerofoilContent, TheSymmetricSectionIsSymmetricAndTheCamberedOneLiftsAtZero) {
  const game::Aerofoil& s = Load("Aerofoils/Symmetric");
  // The samples lie before the stall (3°, 12°), just past it (17°) and far round the circle. Lift
  // must be odd in the angle and drag even.
  for (const float a : {3.0f, 12.0f, 17.0f, 60.0f, 150.0f}) {
    EXPECT_NEAR(s.CL.Evaluate(-a), -s.CL.Evaluate(a), 1e-4f) << a;
    EXPECT_NEAR(s.CD.Evaluate(-a), s.CD.Evaluate(a), 1e-4f) << a;
  }
  EXPECT_EQ(s.CM.Evaluate(5), 0.0f) << "no moment about the quarter chord before the stall";
  EXPECT_LT(s.CM.Evaluate(30), 0.0f) << "nose down past it";

  const game::Aerofoil& c = Load("Aerofoils/Cambered");
  EXPECT_NEAR(c.CL.Evaluate(-2), 0, 1e-4f) << "zero lift at −2°";
  // Follows from zero lift at -2° and the slope above: 2 × 0.110 is about 0.22.
  EXPECT_GT(c.CL.Evaluate(0), 0.2f);
  EXPECT_LT(c.CL.Evaluate(-14), 0) << "upside down it stalls earlier and weaker";
  // Both sides are negative, so "greater" means weaker: the inverted lift must stay under 80 % of
  // the upright lift at 15°.
  EXPECT_GT(c.CL.Evaluate(-14), -0.8f * c.CL.Evaluate(15));
  EXPECT_NEAR(c.CM.Evaluate(5), -0.05f, 1e-4f) << "the camber's nose-down moment at positive lift";
}

}  // namespace
