/*
 * Turns each SDL event into one call on DesktopControls, or on the grab that currently holds the
 * screen. Handle is the hub: it asks ActiveGrab who is listening, translates codes through KeyName
 * and PadButtonName and positions into bottom-left pixels, then dispatches. Positions depend on
 * the scales and pixel size last given to SetSizes, so that has to be called again whenever the
 * window or drawable changes size. Opened controllers are held in pads_ from their added event
 * until their removed event or the destructor.
 */
#include "frontend/sdl_input.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "frontend/desktop_controls.h"
#include "platform/core/log.h"

namespace frontend {

using platform::Vec2;

// The table lookups rely on SDL numbering A to Z, 1 to 0 and F1 to F10 without gaps. The views
// returned point at string literals, so they stay valid for the life of the program.
std::string_view SdlInput::KeyName(int scancode) {
  static constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                  "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  // "0" comes last because SDL places its scancode after 9: SDL_SCANCODE_0 - SDL_SCANCODE_1 is 9,
  // the tenth entry.
  static constexpr std::string_view kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return kLetters[scancode - SDL_SCANCODE_A];
  static constexpr std::string_view kFunctionKeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return kDigits[scancode - SDL_SCANCODE_1];
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) return kFunctionKeys[scancode - SDL_SCANCODE_F1];
  switch (scancode) {
    case SDL_SCANCODE_LEFT: return "Left";
    case SDL_SCANCODE_RIGHT: return "Right";
    case SDL_SCANCODE_UP: return "Up";
    case SDL_SCANCODE_DOWN: return "Down";
    case SDL_SCANCODE_SPACE: return "Space";
    // Both Enter keys share one name, so a binding to "Return" answers to either of them.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return "Return";
    case SDL_SCANCODE_ESCAPE: return "Escape";
    case SDL_SCANCODE_BACKSPACE: return "Backspace";
    case SDL_SCANCODE_TAB: return "Tab";
    case SDL_SCANCODE_LSHIFT: return "LeftShift";
    case SDL_SCANCODE_RSHIFT: return "RightShift";
    case SDL_SCANCODE_LCTRL: return "LeftCtrl";
    case SDL_SCANCODE_RCTRL: return "RightCtrl";
    case SDL_SCANCODE_PAGEUP: return "PageUp";
    case SDL_SCANCODE_PAGEDOWN: return "PageDown";
    default: return {};
  }
}

std::string_view SdlInput::PadButtonName(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "Pad A";
    case SDL_CONTROLLER_BUTTON_B: return "Pad B";
    case SDL_CONTROLLER_BUTTON_X: return "Pad X";
    case SDL_CONTROLLER_BUTTON_Y: return "Pad Y";
    case SDL_CONTROLLER_BUTTON_START: return "Pad Start";
    case SDL_CONTROLLER_BUTTON_BACK: return "Pad Back";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Pad LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Pad RightShoulder";
    default: return {};
  }
}

// A failed start is only logged: keyboard, mouse and touch go on working without controllers.
// started_ keeps the result so that the destructor quits the subsystem only if it was started
// here.
SdlInput::SdlInput(DesktopControls& controls, platform::Log& log) : controls_(controls), log_(log) {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) log_.Write(std::string("Input: game controllers are not available: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
  // The controllers have to be closed while their subsystem is still running, hence before the
  // quit.
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // A window size of zero gives scale 1 instead of a division by zero. A window 800 wide with 1600
  // pixels gives scale 2.
  scaleX_ = windowWidth > 0 ? float(pixelWidth) / float(windowWidth) : 1.0f;
  scaleY_ = windowHeight > 0 ? float(pixelHeight) / float(windowHeight) : 1.0f;
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
}

// SDL's y runs down from the top, so it is scaled first and then taken from the height: y 100 at
// scale 2 in 1200 pixels becomes 1000.
Vec2 SdlInput::WindowToPixels(float x, float y) const { return {x * scaleX_, float(pixelHeight_) - y * scaleY_}; }

// When several grabs are up at once, the one added first wins.
InputGrab* SdlInput::ActiveGrab() const {
  for (InputGrab* g : grabs_)
    if (g->Grabs()) return g;
  return nullptr;
}

void SdlInput::Handle(const SDL_Event& e) {
  // grabbing_ remembers the answer from the previous event, so the release happens once, on the
  // first event handled after a grab begins. It is needed because key, button and finger releases
  // during a grab never reach controls_.
  InputGrab* grab = ActiveGrab();
  if (grab && !grabbing_) controls_.ReleaseAll();  // nothing stays held under the overlay
  grabbing_ = grab != nullptr;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;
      const std::string_view name = KeyName(e.key.keysym.scancode);
      if (grab) {
        if (e.type == SDL_KEYDOWN && (name == "Escape" || name == "Backspace")) grab->BackKey();
        return;
      }
      if (e.type == SDL_KEYDOWN) controls_.KeyDown(name);
      else controls_.KeyUp(name);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;  // already seen as a touch
      const Vec2 at = WindowToPixels(float(e.button.x), float(e.button.y));
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (grab) {
        if (e.button.button == SDL_BUTTON_LEFT) grab->Pointer(down, at);
        return;
      }
      // Buttons other than left, right and middle are passed on as -1.
      const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      controls_.MouseButton(button, down, at);
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || grab) return;
      // The movement is a difference, so it is scaled and its y negated, without the height
      // offset: (3, 5) at scale 2 becomes (6, -10).
      controls_.MouseMove(WindowToPixels(float(e.motion.x), float(e.motion.y)),
                          {float(e.motion.xrel) * scaleX_, -float(e.motion.yrel) * scaleY_});
      return;
    case SDL_MOUSEWHEEL:
      if (!grab) controls_.MouseWheel(e.wheel.preciseY);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as fractions of the window, so they are multiplied by the pixel size
      // rather than the scales: y 0.25 in 720 pixels becomes 540.
      const Vec2 at{e.tfinger.x * float(pixelWidth_), (1 - e.tfinger.y) * float(pixelHeight_)};
      if (grab) {
        if (e.type != SDL_FINGERMOTION) grab->Pointer(e.type == SDL_FINGERDOWN, at);
        return;
      }
      if (e.type == SDL_FINGERDOWN) controls_.TouchDown(e.tfinger.fingerId, at);
      else if (e.type == SDL_FINGERMOTION) controls_.TouchMove(e.tfinger.fingerId, at);
      else controls_.TouchUp(e.tfinger.fingerId, at);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, as SDL_GameControllerOpen expects; in the removed event it
      // is an instance id, which is why that case compares joystick instance ids.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        pads_.push_back(pad);
        log_.Write(std::string("Input: game controller \"") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?") +
                   "\" connected");
      }
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          pads_.erase(it);
          // A controller that is gone sends no more button releases, so what it held has to be let
          // go here.
          controls_.ReleaseAll();
          // erase invalidates the iterator, so the loop must stop here.
          break;
        }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::string_view name = PadButtonName(e.cbutton.button);
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (grab) {
        if (down && (name == "Pad B" || name == "Pad Back")) grab->BackKey();
        return;
      }
      if (!name.empty()) controls_.PadButton(name, down);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (grab) return;
      // The axis runs from -32768 to 32767, so the lowest value would give slightly less than -1
      // without the clamp.
      const float v = std::max(float(e.caxis.value) / 32767.0f, -1.0f);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: controls_.PadStick("Pad LeftX", v); break;
        case SDL_CONTROLLER_AXIS_LEFTY: controls_.PadStick("Pad LeftY", -v); break;  // SDL's y runs down
        case SDL_CONTROLLER_AXIS_RIGHTX: controls_.PadStick("Pad RightX", v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: controls_.PadStick("Pad RightY", -v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: controls_.PadStick("Pad TriggerLeft", v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: controls_.PadStick("Pad TriggerRight", v); break;
        default: break;
      }
      return;
    }
    default: return;
  }
}

}  // namespace frontend
