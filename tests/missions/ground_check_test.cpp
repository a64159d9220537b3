// The ground check under the aeroplane: which ground the wheels stand on, by the tag and name of
// what a ray straight down hits within 2 m.
#include <gtest/gtest.h>

#include "missions/wheel_ground_check.h"
#include "platform/physics/box_collider.h"
#include "support/game_world.h"

using namespace platform;
using namespace testing_support;

namespace {

class GroundCheck : public GameWorldTest {
 protected:
  GameObject& Ground(const char* name, const char* tag, float top, float x) {
    GameObject& o = world.CreateObject(name);
    o.SetTag(tag);
    o.GetTransform().SetPosition({x, top - 1, 0});
    o.AddComponent<BoxCollider>().SetSize({40, 2, 40});
    return o;
  }
  game::WheelGroundCheck& check = world.CreateObject("Wheels").AddComponent<game::WheelGroundCheck>();
};

TEST_F(GroundCheck, RunwaysAndDecksWithinTwoMetresBelowAreGroundOthersAreNot) {
  Ground("Runway1", "RunWay", 0, 0);
  Ground("Ship2", "RunWayShip", 0, 100);
  Ground("Strip", "GrassRunway", 0, 200);
  Ground("Field", "Ground", 0, 300);
  Ground("Low", "RunWay", -2.5f, 400);
  struct Case {
    float x;
    bool onGround;
    const char* name;  // GroundName afterwards
  };
  for (const Case c : {Case{0, true, "Runway1"}, Case{100, true, "Ship2"}, Case{200, true, "Strip"},
                       Case{300, false, "Strip"}, Case{400, false, "Strip"}, Case{100, true, "Ship2"},
                       Case{1000, true, "Ship2"}}) {  // nothing below: the last state stays
    check.GetTransform().SetPosition({c.x, 1, 0});
    Frames(2);
    EXPECT_EQ(check.Is_OnGround, c.onGround) << "at x " << c.x;
    EXPECT_EQ(check.GroundName, c.name) << "at x " << c.x;
  }
}

TEST_F(GroundCheck, TheAeroplanesOwnCollidersUnderTheRayDoNotHideTheRunway) {
  // At speed the wheel trigger, where the last physics step left it, can lie under the ray.
  Ground("Runway1", "RunWay", 0, 0);
  GameObject& trigger = world.CreateObject("WheelTrigger");
  trigger.GetTransform().SetParent(&check.GetTransform());
  trigger.GetTransform().SetLocalPosition({0, -0.4f, 0});
  trigger.AddComponent<BoxCollider>().SetSize({3, 0.5f, 3});
  trigger.GetComponent<BoxCollider>()->SetTrigger(true);
  check.GetTransform().SetPosition({0, 1.5f, 0});
  Frames(2);
  EXPECT_TRUE(check.Is_OnGround);
  EXPECT_EQ(check.GroundName, "Runway1");
}

}  // namespace
