#pragma once
// SdlInput: SDL's keyboard, mouse, touch and game controller events, handed to DesktopControls
// by the key and stick names of input_config.h. Keys are named by their place on the keyboard
// (scancodes), so WASD is WASD on every layout. Game controllers are opened as they are plugged
// in. While an InputGrab grabs (a test advert is on the screen), pointers and the back key go to
// it and the game hears nothing.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/types.h"

union SDL_Event;
struct _SDL_GameController;

namespace platform {
class Log;
}

namespace frontend {

class DesktopControls;

/// Something on the screen that takes the pointer and the back key from the game while it is up.
class InputGrab {
 public:
  virtual ~InputGrab() = default;
  virtual bool Grabs() const = 0;
  /// A press (down) or release of a pointer at `pixels` (origin bottom left).
  virtual void Pointer(bool down, platform::Vec2 pixels) = 0;
  virtual void BackKey() = 0;
};

class SdlInput {
 public:
  /// Starts SDL's game controller system (the window has started SDL's video).
  SdlInput(DesktopControls& controls, platform::Log& log);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void AddGrab(InputGrab& grab) { grabs_.push_back(&grab); }
  /// Window size in screen coordinates and drawable size in pixels (they differ on high-density
  /// screens), for turning event positions into pixels, origin bottom left.
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  /// Handles an input event (others are left alone).
  void Handle(const SDL_Event& event);

  /// The name of a key by SDL scancode ("A", "Left", "LeftShift" …), or empty for keys without one.
  static std::string_view KeyName(int scancode);
  /// The name of a game controller button ("Pad A" …), or empty.
  static std::string_view PadButtonName(int button);

 private:
  platform::Vec2 WindowToPixels(float x, float y) const;
  InputGrab* ActiveGrab() const;

  DesktopControls& controls_;
  platform::Log& log_;
  std::vector<InputGrab*> grabs_;
  std::vector<_SDL_GameController*> pads_;
  bool started_ = false;
  bool grabbing_ = false;
  float scaleX_ = 1, scaleY_ = 1;
  int pixelWidth_ = 1280, pixelHeight_ = 720;
};

}  // namespace frontend
