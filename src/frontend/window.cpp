/*
 * Opens the SDL window with its OpenGL 3.3 core context and wraps the calls made on it afterwards.
 * Open works in stages (video system, window, context) and records each in its member at once, so
 * that an early return lets the destructor undo just the stages reached. The other instance
 * methods hand window_ straight to SDL or ask the current context, so they count on Open having
 * succeeded.
 */
#include "frontend/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "frontend/gl.h"
#include "frontend/parallel_for.h"

namespace frontend {

// Mesa's software rasteriser runs one thread per CPU it may use; one more than that lets the
// tiles of a frame share out evenly and keeps both cores busy while the main thread prepares
// the next frame (about 10 % more frames on two cores). A value set by the user stays.
void Window::SuggestRasterThreads() {
  if (std::getenv("LP_NUM_THREADS")) return;
  // Two usable cores give 3 threads; 32 give min(33, 16) = 16. The final 0 tells setenv to leave
  // an existing value alone.
  setenv("LP_NUM_THREADS", std::to_string(std::min(UsableCores() + 1, size_t(16))).c_str(), 0);
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  SuggestRasterThreads();
  // The constructor is private, which rules out std::make_unique here.
  std::unique_ptr<Window> w(new Window());
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  w->sdlStarted_ = true;
  // SDL applies these attributes to windows and contexts created later, so they must come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->fullscreen_ = settings.fullscreen;
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The swap interval belongs to the current context, hence the call after SDL_GL_MakeCurrent.
  // vsync_ is true only if it was both asked for and accepted.
  w->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

// Reverse order of creation: the context goes before its window, and both before SDL itself.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void Window::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::SetFullscreen(bool on) {
  // The flag changes only on success, so after a refusal Fullscreen() still reports the mode in
  // force.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

std::string Window::Describe() const {
  const auto text = [](GLenum what) {
    // glGetString may return null, from which a std::string must not be built.
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return std::string(s ? s : "?");
  };
  return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

}  // namespace frontend
