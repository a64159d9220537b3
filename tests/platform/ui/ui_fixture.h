/*
 * Builds a small user interface in a test world and lets a test act on it as a user would. Pointer
 * helpers take canvas units, turn them into screen pixels, hand them to the input service and run
 * one frame, so every step is seen by the widgets before the test goes on. Widget events are bound
 * by method name to one shared receiver, whose lists the tests then compare.
 */
#pragma once
// A 1280 × 720 screen with one canvas, widgets made in code, and the pointer driven frame by frame.
#include <string>
#include <vector>

#include "platform/input/device_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/world_fixture.h"

namespace testing_support {

using namespace platform;

/// Records the calls that widget bindings make, as "Pick 3", "Down", "Value 0.5" …
class Calls : public Component {
 public:
  std::vector<std::string> log;
  std::vector<float> values;
  void Pick(int n) { log.push_back("Pick " + std::to_string(n)); }
  void Down() { log.push_back("Down"); }
  void Up() { log.push_back("Up"); }
  // The number goes into values and the log gets just the word, so order and amounts can be
  // checked apart, the latter with a tolerance.
  void Value(float v) {
    values.push_back(v);
    log.push_back("Value");
  }
  // Bindings name their method as a string, so a method added above must be listed here too.
  static void describe(TypeInfo<Calls>& t) {
    t.Method("Pick", &Calls::Pick).Method("Down", &Calls::Down).Method("Up", &Calls::Up).Method("Value", &Calls::Value);
  }
};

class UiTest : public WorldTest {
 protected:
  // The members at the end of the class are initialised before this body runs, so input is ready
  // to use here.
  UiTest() {
    RegisterUiTypes();
    RegisterType<Calls>("Calls");
    input.SetScreenSize(1280, 720);
  }

  /// An object with a RectTransform (centre anchors) and, unless told otherwise, an Image.
  GameObject& Widget(const std::string& name, Vec2 position, Vec2 size, GameObject* parent = nullptr,
                     bool image = true) {
    // Without a parent the object hangs directly under the canvas; with one, the position is
    // relative to it.
    GameObject& o = world.CreateObject(name, &(parent ? *parent : canvasObject).GetTransform());
    o.GetTransform().SetLocalPosition({position.x, position.y, 0});
    o.AddComponent<RectTransform>().size = size;
    if (image) o.AddComponent<platform::Image>();
    return o;
  }
  Button& MakeButton(const std::string& name, Vec2 position, Vec2 size, GameObject* parent = nullptr) {
    return Widget(name, position, size, parent).AddComponent<Button>();
  }
  // hasArg is left alone, so a slider bound this way passes its own value.
  MethodBinding Bind(const std::string& method) {
    MethodBinding b;
    b.target = &receiver.GetGameObject();
    b.method = method;
    return b;
  }
  MethodBinding Bind(const std::string& method, CallArg arg) {
    MethodBinding b = Bind(method);
    b.arg = std::move(arg);
    b.hasArg = true;
    return b;
  }

  /// Canvas units to screen pixels.
  Vec2 Screen(Vec2 units) const { return canvas.CanvasToScreen(units); }
  // The mouse pointer, one frame per step.
  void Press(Vec2 units) { Pointer(units, true); }
  // The same call as Press: the button is held, and what differs is whether it was down already.
  void MoveTo(Vec2 units) { Pointer(units, true); }
  void Release() {
    // The stored position is already in pixels, so it must not go through Screen again.
    input.SetPointer(input.PointerPosition(), false);
    Frames(1);
  }
  void Tap(Vec2 units) {
    Press(units);
    Release();
  }
  void Pointer(Vec2 units, bool held) {
    input.SetPointer(Screen(units), held);
    Frames(1);
  }

  // Keep this order: members are initialised from top to bottom, and canvas needs canvasObject.
  DeviceInput& input = world.AddService<DeviceInput>();
  UiSystem& ui = world.AddService<UiSystem>();
  GameObject& canvasObject = world.CreateObject("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  Calls& receiver = world.CreateObject("Receiver").AddComponent<Calls>();
};

}  // namespace testing_support
