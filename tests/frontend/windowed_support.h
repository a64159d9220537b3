#pragma once
// What the windowed tests share: a private Xvfb when there is no display, and the pixels of a
// screenshot.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <stb/stb_image.h>

#include "frontend/run_windowed.h"
#include "platform/core/world.h"

namespace testing_support {

// The system's GL driver, desktop bus and sound library keep a few allocations until the process
// ends; a windowed test program tells the leak checker of sanitizer builds to ignore those (and
// only those) libraries, by defining
//   extern "C" const char* __lsan_default_suppressions() { return kDriverLeakSuppressions; }
inline constexpr const char* kDriverLeakSuppressions =
    "leak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libX11.so\n"
    "leak:libopenal.so\nleak:libasound.so\n";

// Starts a private Xvfb for this test program when no display is set; it learns its display
// number through -displayfd, so parallel test programs never collide.
class VirtualDisplay {
 public:
  static VirtualDisplay& Get() {
    static VirtualDisplay display;
    return display;
  }
  bool Ready() const { return ready_; }
  const std::string& Why() const { return why_; }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  VirtualDisplay() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
      // A local display ":N" must have its socket; a stale setting falls through to Xvfb.
      const std::string display = d;
      const auto dot = display.find('.');
      const bool local = display[0] == ':';
      if (!local || std::filesystem::exists("/tmp/.X11-unix/X" + display.substr(1, dot == std::string::npos ? std::string::npos : dot - 1))) {
        ready_ = true;
        return;
      }
    }
    std::string xvfb;
    for (const char* candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
      if (access(candidate, X_OK) == 0) xvfb = candidate;
    if (xvfb.empty()) {
      why_ = "no X display (DISPLAY is not set) and no Xvfb to make one; install xvfb to run windowed tests";
      return;
    }
    // Keep the driver loaded until exit, so leak reports can name it (see the suppressions above).
    for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    int fds[2];
    if (pipe(fds) != 0) {
      why_ = "cannot make a pipe for Xvfb";
      return;
    }
    const std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
      // The display goes when this test program goes, however it ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 2);
      execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      why_ = "cannot start " + xvfb;
      return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      why_ = "Xvfb did not start within 10 s";
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    ready_ = true;
  }
  pid_t pid_ = -1;
  bool ready_ = false;
  std::string why_;
};

struct Rgb {
  int r, g, b;
};

class Picture;
/// Shows `world` in a window (`width` × `height` pixels) for a few frames of 1/60 s and reads back
/// the last one, written to `file`; null when no window could be opened or the picture cannot be read.
std::unique_ptr<Picture> ShootWindow(platform::World& world, const std::filesystem::path& file, int width = 1280,
                                     int height = 720);

class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) {
    int n = 0;
    data_ = stbi_load(file.string().c_str(), &width, &height, &n, 3);
  }
  ~Picture() { stbi_image_free(data_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool Loaded() const { return data_ != nullptr; }
  /// Pixels of a rectangle (from the top left, x1 and y1 excluded) for which `test` holds.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  /// Pixel at x, y from the top-left, as a player sees the picture.
  Rgb At(int x, int y) const {
    const unsigned char* p = data_ + (size_t(y) * size_t(width) + size_t(x)) * 3;
    return {p[0], p[1], p[2]};
  }
  int width = 0, height = 0;

 private:
  unsigned char* data_ = nullptr;
};


inline std::unique_ptr<Picture> ShootWindow(platform::World& world, const std::filesystem::path& file, int width,
                                            int height) {
  frontend::WindowOptions options;
  options.width = width;
  options.height = height;
  options.frames = 3;
  options.fpsCap = 0;
  options.controlsHint = false;
  options.fixedFrameSeconds = 1.0 / 60.0;
  options.screenshot = file;
  if (frontend::RunWindowed(world, options) != 0) return nullptr;
  auto picture = std::make_unique<Picture>(file);
  return picture->Loaded() ? std::move(picture) : nullptr;
}

/// ShootWindow into `folder`/`name`.png; with SKYHOP_KEEP_SHOTS naming a folder the picture is
/// copied there too, to look at.
inline std::unique_ptr<Picture> ShootAndKeep(platform::World& world, const std::filesystem::path& folder,
                                             const std::string& name, int width = 1280, int height = 720) {
  const auto file = folder / (name + ".png");
  auto picture = ShootWindow(world, file, width, height);
  if (const char* keep = std::getenv("SKYHOP_KEEP_SHOTS"); keep && picture)
    std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  return picture;
}

/// Whether every channel is less than `tolerance` from the wanted colour's.
inline bool Near(Rgb c, Rgb want, int tolerance) {
  return std::abs(c.r - want.r) < tolerance && std::abs(c.g - want.g) < tolerance && std::abs(c.b - want.b) < tolerance;
}

inline bool Dominant(Rgb c, char channel) {
  const int v = channel == 'r' ? c.r : channel == 'g' ? c.g : c.b;
  const int others = channel == 'r' ? std::max(c.g, c.b) : channel == 'g' ? std::max(c.r, c.b) : std::max(c.r, c.g);
  return v > others + 40;
}

}  // namespace testing_support
