#pragma once
// The desktop game loop: a window, real time, the renderer, screenshots and frame pacing.
//
// Keys: F11 or Alt+Enter toggles full screen, F12 saves a screenshot; the keyboard, mouse, touches
// and gamepads otherwise play the game as a phone would (desktop_controls.h: tilt, throttle,
// brakes, the back key, F1 for the key help). Over the game's canvases the front end draws the key
// help, notices and the ad test network's adverts. The loop ends when the window is closed, when
// the game asks to quit (World::App().quitRequested) or after `frames` frames.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace platform {
class World;
}

namespace frontend {

class NoticeBoard;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  int fpsCap = 60;                      // frames per second at most; 0: no cap and no vsync
  int64_t frames = -1;                  // stop after this many frames (−1: until closed)
  std::filesystem::path screenshot;     // written after the last of `frames` frames
  std::filesystem::path screenshotDir;  // where F12 saves (empty: the user's pictures folder, else the data folder)
  std::filesystem::path dataDir;        // the data folder given on the command line (empty: the XDG one)
  double fixedFrameSeconds = 0;         // > 0: every frame advances the game by this (repeatable runs)
  bool redrawAlways = false;            // draw every frame even when the picture has not changed
  bool controlsHint = true;             // a notice "F1: controls" for the first seconds
  std::shared_ptr<NoticeBoard> notices; // shared with a ClipboardShare; null: the window's own
  /// Run on a second thread while the window opens and the renderer builds its shaders (the
  /// first scene's loading, which needs neither); false ends the run with 1. The world is
  /// touched by nothing else until it returns.
  std::function<bool()> load;
  /// When the program started, for the "first frame after … ms" line.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

/// Runs the world in a window until it ends; returns 0, or 1 when no window could be opened or
/// the requested screenshot could not be written (the reason is in the world's log).
int RunWindowed(platform::World& world, const WindowOptions& options);

}  // namespace frontend
