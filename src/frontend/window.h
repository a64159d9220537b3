#pragma once
// Window: the SDL2 window with its OpenGL 3.3 core context. Move-only in spirit: one per run.
#include <memory>
#include <string>

struct SDL_Window;

namespace frontend {

struct WindowSettings {
  std::string title = "Skyhop";
  int width = 1280;   // pixels (before any desktop scaling)
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  /// Sets the software rasteriser's thread count (LP_NUM_THREADS) unless the user did: changes
  /// the environment, so call it before starting any other thread. Open calls it too.
  static void SuggestRasterThreads();
  /// Opens the window and makes its context current; null with the reason in `error`.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Size of the drawable area in pixels (differs from the window size on high-density screens).
  void DrawableSize(int& width, int& height) const;
  /// Size of the window in screen coordinates (what mouse events are measured in).
  void WindowSize(int& width, int& height) const;
  void Swap();
  bool Fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  /// Whether the driver accepted a swap interval of 1.
  bool VsyncAccepted() const { return vsync_; }
  /// "renderer name, GL version" for the log.
  std::string Describe() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool sdlStarted_ = false;
};

}  // namespace frontend
