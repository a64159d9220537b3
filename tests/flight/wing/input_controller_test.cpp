// How the wing-based aircraft's parts read the pilot: named axes off the phone, the device's
// acceleration on a handheld phone, buttons by source, and the press edge.
#include <gtest/gtest.h>

#include "flight/wing/fs_controls.h"
#include "flight/wing/input_controller.h"
#include "wing_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class InputControllerTest : public WingTest {};

TEST_F(InputControllerTest, OffThePhoneTheAxesReadTheNamedAxisClampedAndInverted) {
  game::InputController c;
  EXPECT_EQ(c.GetAxisInput(input), 0.0f) << "no axis name";
  c.AxisName = "Mouse X";  // a named axis whose range reaches past ±1
  input->SetAxis("Mouse X", 0.4f);
  // The acceleration and the manual value differ from 0.4 on purpose: if either leaked into the
  // result, the three reads below would show it.
  input->SetAcceleration({0.9f, 0.9f, 0.9f});  // not read off the phone
  c.ManualInput = 0.7f;                        // nor the manual value
  EXPECT_FLOAT_EQ(c.GetAxisInput(input), 0.4f);
  EXPECT_FLOAT_EQ(c.GetAxisInput_Y(input), 0.4f);
  EXPECT_FLOAT_EQ(c.GetAxisInput_Z(input), 0.4f);
  // The clamp comes before the sign change as far as the result shows: 3 becomes 1, and with
  // Invert set it becomes −1.
  input->SetAxis("Mouse X", 3);
  EXPECT_FLOAT_EQ(c.GetAxisInput(input), 1.0f);
  c.Invert = true;
  EXPECT_FLOAT_EQ(c.GetAxisInput(input), -1.0f);

  c.AxisName = "Nonesuch";
  // An unknown axis reads as zero instead of failing. It is read twice so that the log count below
  // can tell one report per name from one report per read.
  EXPECT_EQ(c.GetAxisInput(input), 0.0f);
  EXPECT_EQ(c.GetAxisInput(input), 0.0f);
  Frames(1);
  EXPECT_EQ(world.GetLog().Count("no axis \"Nonesuch\" in the input configuration"), 1u) << "reported once";
}

TEST_F(InputControllerTest, OnAHandheldPhoneTheAxesReadTheAcceleration) {
  input->SetHandheld(true);
  game::InputController c;
  c.AxisName = "Horizontal";
  input->SetAxis("Horizontal", -0.8f);  // not read on the phone
  // Y carries an offset of half a unit, so −0.2 reads as 0.3, while X and Z pass straight through.
  input->SetAcceleration({0.3f, -0.2f, 0.7f});
  EXPECT_FLOAT_EQ(c.GetAxisInput(input), 0.3f);
  EXPECT_FLOAT_EQ(c.GetAxisInput_Y(input), 0.3f);  // y + 0.5
  EXPECT_FLOAT_EQ(c.GetAxisInput_Z(input), 0.7f);
  // Each value now leaves the range: Y is 0.9 + 0.5 = 1.4, cut to 1 and inverted to −1, and Z is
  // −2, cut to −1 and inverted to 1.
  input->SetAcceleration({1.5f, 0.9f, -2.0f});
  c.Invert = true;
  EXPECT_FLOAT_EQ(c.GetAxisInput(input), -1.0f);
  EXPECT_FLOAT_EQ(c.GetAxisInput_Y(input), -1.0f);
  EXPECT_FLOAT_EQ(c.GetAxisInput_Z(input), 1.0f);
}

TEST_F(InputControllerTest, ButtonsFollowTheirSource) {
  GameObject& panelObject = world.CreateObject("Panel");
  panelObject.AddComponent<BoxCollider>();  // a first component without the field
  auto& panel = panelObject.AddComponent<game::FS_Controls>();
  game::InputController c;

  c.SetInputSource(game::InputSource::Manual);
  c.SetManualInputButtonPressed(true);
  EXPECT_TRUE(c.GetButton(input));
  c.Invert = true;
  EXPECT_FALSE(c.GetButton(input));
  c.Invert = false;

  c.SetInputSource(game::InputSource::InputManager);
  c.ButtonName = "Brakes";
  EXPECT_FALSE(c.GetButton(input));
  input->SetKey("Space", true);
  // The key state reaches the named button only after a frame has run, so the check has to follow
  // it.
  Frames(1);
  EXPECT_TRUE(c.GetButton(input));
  c.ButtonName.clear();
  EXPECT_FALSE(c.GetButton(input)) << "no button name";

  c.SetInputSource(game::InputSource::Tilt);
  EXPECT_FALSE(c.GetButton(input));

  c.SetInputSource(game::InputSource::Reflected);
  // The reference names the Transform, not the panel component, so the lookup must search the
  // object's other components and pass over those without the field.
  c.ReflectedComponent = &panelObject.GetTransform();  // a reference to the object: its FS_Controls has the field
  c.ReflectedFieldName = "Is_Breaks";
  EXPECT_FALSE(c.GetButton(input));
  panel.Is_Breaks = true;
  EXPECT_TRUE(c.GetButton(input));
  c.ReflectedFieldName = "Value_Throttle";  // not a boolean
  EXPECT_FALSE(c.GetButton(input));
  c.ReflectedFieldName = "Is_Nothing";
  EXPECT_FALSE(c.GetButton(input));
  c.ReflectedFieldName.clear();
  EXPECT_FALSE(c.GetButton(input));
  c.ReflectedFieldName = "Is_Breaks";
  // The controller still holds its reference to the destroyed object here; the read must come back
  // false rather than touch it.
  world.DestroyImmediate(panelObject);
  EXPECT_FALSE(c.GetButton(input)) << "the component is gone";
}

TEST_F(InputControllerTest, ThePressEdgeGoesToTheFirstPollOnly) {
  game::InputController c;
  c.SetInputSource(game::InputSource::Manual);
  c.SetManualInputButtonPressed(true);
  // No frame runs between these polls, so the edge is used up by the poll itself. GetButton still
  // reports the held state afterwards, and a release followed by a new press gives a fresh edge.
  EXPECT_TRUE(c.GetButtonPressed(input));
  EXPECT_FALSE(c.GetButtonPressed(input)) << "a second poll in the same frame";
  EXPECT_TRUE(c.GetButton(input));
  EXPECT_FALSE(c.ButtonWasPressedThisFrame);
  c.SetManualInputButtonPressed(false);
  EXPECT_FALSE(c.GetButtonPressed(input));
  c.SetManualInputButtonPressed(true);
  EXPECT_TRUE(c.GetButtonPressed(input)) << "pressed again after a release";
}

TEST_F(InputControllerTest, ManualAxisValueIsKeptWithinOneEitherWay) {
  game::InputController c;
  // Out-of-range values are cut to the limit, values inside it are stored unchanged.
  c.SetManualInputMinusOneToOne(1.7f);
  EXPECT_EQ(c.ManualInput, 1.0f);
  c.SetManualInputMinusOneToOne(-0.25f);
  EXPECT_EQ(c.ManualInput, -0.25f);
}

}  // namespace
