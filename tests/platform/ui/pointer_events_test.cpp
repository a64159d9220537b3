// Pointer and touch routing: which widget gets an event, and what buttons do with it.
#include <gtest/gtest.h>

#include "platform/ui/scrollbar.h"
#include "ui_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

using Strings = std::vector<std::string>;
using PointerEvents = UiTest;

// One tap must give the calls in the order down, up, click. A press that lands on a child without
// a button of its own is handed to the button above it in the hierarchy.
TEST_F(PointerEvents, AClickRunsTheBoundMethodWithItsArgumentThroughTheLabel) {
  Button& button = MakeButton("Level3", {200, 100}, {224, 224});
  button.onClick.push_back(Bind("Pick", 3));
  button.onPointerDown.push_back(Bind("Down"));
  button.onPointerUp.push_back(Bind("Up"));
  Widget("Label", {0, 0}, {100, 40}, &button.GetGameObject(), false).AddComponent<Text>().text = "3";

  Tap({200, 100});  // on the label, which passes the press to its button
  EXPECT_EQ(receiver.log, (Strings{"Down", "Up", "Pick 3"}));
  Tap({0, 0});  // beside the button
  EXPECT_EQ(receiver.log.size(), 3u);
  button.Click();  // as a flow test presses it
  EXPECT_EQ(receiver.log.back(), "Pick 3");
}

// The lower button covers x -150 to 150 and the upper one 0 to 100, so a tap at x 50 lies in both.
// Only the topmost widget that accepts pointers is asked. If its button is disabled or switched
// off, the tap ends there and does not fall through to the one below.
TEST_F(PointerEvents, OverlappingWidgetsGiveTheEventToTheTopOne) {
  struct Case {
    const char* name;
    std::function<void(GameObject& lower, GameObject& upper)> arrange;
    const char* winner;  // "" when nobody gets the click
  } const cases[] = {
      {"later sibling on top", [](GameObject&, GameObject&) {}, "upper"},
      {"sibling order changed", [](GameObject&, GameObject& upper) { upper.GetTransform().SetSiblingIndex(0); },
       "lower"},
      {"upper lets pointers through",
       [](GameObject&, GameObject& upper) { upper.GetComponent<Image>()->raycastTarget = false; }, "lower"},
      {"upper hidden", [](GameObject&, GameObject& upper) { upper.SetActive(false); }, "lower"},
      {"upper button disabled (it still covers)",
       [](GameObject&, GameObject& upper) { upper.GetComponent<Button>()->SetInteractable(false); }, ""},
      {"upper button component off",
       [](GameObject&, GameObject& upper) { upper.GetComponent<Button>()->SetEnabled(false); }, ""},
      {"lower on a canvas drawn later",
       [this](GameObject& lower, GameObject&) {
         GameObject& popUps = world.CreateObject("PopUps");
         popUps.AddComponent<Canvas>().sortOrder = 5;
         // Sort order beats sibling order: on a canvas with order 5 the lower button is drawn last
         // and so gets the tap.
         lower.GetTransform().SetParent(&popUps.GetTransform(), false);
       },
       "lower"},
  };
  for (const Case& c : cases) {
    Button& lower = MakeButton("lower", {0, 0}, {300, 300});
    Button& upper = MakeButton("upper", {50, 0}, {100, 100});
    lower.onClick.push_back(Bind("Pick", 1));
    upper.onClick.push_back(Bind("Pick", 2));
    c.arrange(lower.GetGameObject(), upper.GetGameObject());
    // Cleared after the case has been arranged, so that the log holds the result of this tap
    // alone.
    receiver.log.clear();
    Tap({50, 0});
    const Strings expected = *c.winner ? Strings{std::string("Pick ") + (c.winner == std::string("upper") ? "2" : "1")}
                                       : Strings{};
    EXPECT_EQ(receiver.log, expected) << c.name;
    // Removed at once and not at the end of a frame, or the pair would still lie over the next
    // case's buttons.
    world.DestroyImmediate(lower.GetGameObject());
    world.DestroyImmediate(upper.GetGameObject());
  }
}

// Disabled covers both ways in: the tap gives neither a down nor a click, and a direct Click call
// does nothing either.
TEST_F(PointerEvents, ADisabledButtonIgnoresPressesAndClicks) {
  Button& claim = MakeButton("ClaimBtn", {0, 0}, {200, 80});
  claim.onClick.push_back(Bind("Pick", 1000));
  claim.onPointerDown.push_back(Bind("Down"));
  claim.interactable = false;
  Tap({0, 0});
  claim.Click();
  EXPECT_TRUE(receiver.log.empty());

  // Turned off by its own click (the welcome gift pays once).
  claim.SetInteractable(true);
  // Bindings run in the order they were added, so the payment comes first and then the button
  // disables itself through SetInteractable(false). The second tap finds it disabled and leaves no
  // entry, not even "Down".
  claim.onClick.push_back(MethodBinding{&claim.GetGameObject(), "Button", "SetInteractable", false, true});
  Tap({0, 0});
  Tap({0, 0});
  EXPECT_EQ(receiver.log, (Strings{"Down", "Pick 1000"}));
}

// The button that took the press also gets the release, wherever the pointer is by then. Being
// over it at that moment decides only whether a click follows.
TEST_F(PointerEvents, ReleasingAwayFromTheButtonEndsThePressWithoutAClick) {
  Button& button = MakeButton("Btn", {0, 0}, {100, 100});
  button.onClick.push_back(Bind("Pick", 1));
  button.onPointerUp.push_back(Bind("Up"));
  Press({0, 0});
  EXPECT_TRUE(button.IsPressed());
  // The button reaches 50 units each way, so x 300 is well outside it.
  MoveTo({300, 0});
  Release();
  EXPECT_EQ(receiver.log, (Strings{"Up"}));
  EXPECT_FALSE(button.IsPressed());

  // Sliding off and back on before letting go still clicks.
  Press({0, 0});
  MoveTo({30, 0});
  MoveTo({0, 0});
  Release();
  EXPECT_EQ(receiver.log, (Strings{"Up", "Up", "Pick 1"}));
}

// Touches are told apart by their id, so each keeps the widget it began on. The log also shows the
// order within a frame: the lever's change comes before the brake's press, as in the list.
TEST_F(PointerEvents, EachFingerIsItsOwnPointer) {
  // The throttle lever under one finger, the brake button under another.
  GameObject& lever = Widget("Throttle", {-500, 0}, {60, 400});
  Scrollbar& throttle = lever.AddComponent<Scrollbar>();
  // With a handle of size 0 the value is the plain fraction of the track. The track runs from y
  // -200 to 200, so y 0 is 0.5 and y 100 is 300 / 400 = 0.75.
  throttle.SetSize(0);
  throttle.onValueChanged.push_back(Bind("Value"));
  Button& brake = MakeButton("Brake", {500, -200}, {150, 150});
  brake.onPointerDown.push_back(Bind("Down"));
  brake.onPointerUp.push_back(Bind("Up"));

  // The list replaces the whole set of touches for one frame, so a finger that is still down must
  // be listed again each time.
  auto touches = [&](std::vector<Touch> list) {
    input.SetTouches(std::move(list));
    Frames(1);
  };
  touches({{1, TouchPhase::Began, Screen({-500, -200})}});
  // The press at the bottom leaves the value at 0. Nothing changed, so no "Value" is logged, and
  // the full log below has two of them, not three.
  EXPECT_FLOAT_EQ(throttle.Value(), 0.0f);
  touches({{1, TouchPhase::Moved, Screen({-500, 0})}, {2, TouchPhase::Began, Screen({500, -200})}});
  EXPECT_FLOAT_EQ(throttle.Value(), 0.5f);
  EXPECT_TRUE(brake.IsPressed());
  touches({{1, TouchPhase::Moved, Screen({-500, 100})}, {2, TouchPhase::Stationary, Screen({500, -200})}});
  EXPECT_FLOAT_EQ(throttle.Value(), 0.75f);
  touches({{1, TouchPhase::Ended, Screen({-500, 100})}, {2, TouchPhase::Ended, Screen({500, -200})}});
  EXPECT_EQ(receiver.log, (Strings{"Value", "Down", "Value", "Up"}));
  EXPECT_EQ(receiver.values, (std::vector<float>{0.5f, 0.75f}));

  // A finger that vanishes without ending (a call comes in) releases its button, unclicked.
  brake.onClick.push_back(Bind("Pick", 9));
  touches({{3, TouchPhase::Began, Screen({500, -200})}});
  touches({});
  // A click would have added "Pick 9" after the "Up", so the last entry shows that none was made.
  EXPECT_EQ(receiver.log.back(), "Up");
  EXPECT_FALSE(brake.IsPressed());
}

TEST_F(PointerEvents, NothingHappensWithoutInputOrOffTheWidgets) {
  Button& button = MakeButton("Btn", {0, 0}, {100, 100});
  button.onClick.push_back(Bind("Pick", 1));
  EXPECT_EQ(ui.Raycast(Screen({0, 0})), button.GetGameObject().GetComponent<Image>());
  EXPECT_TRUE(ui.IsPointerOverUi(Screen({40, 40})));
  // The edge is at x 50, so a point at 60 is just outside while (40, 40) is still within the
  // corner.
  EXPECT_FALSE(ui.IsPointerOverUi(Screen({60, 0})));
  // A press that began before the button appeared does not click it on release.
  world.DestroyImmediate(button.GetGameObject());
  // Nothing lies under the pointer now, so this press belongs to no widget. The button made next
  // is there for the release only, and a click needs both on the same button.
  Press({0, 0});
  Button& late = MakeButton("Late", {0, 0}, {100, 100});
  late.onClick.push_back(Bind("Pick", 2));
  Release();
  EXPECT_TRUE(receiver.log.empty());
}

}  // namespace
