#include "frontend/run_windowed.h"

#include <sys/resource.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <functional>
#include <thread>

#include "frontend/desktop_controls.h"
#include "frontend/desktop_overlays.h"
#include "frontend/effects_pass.h"
#include "frontend/frame_pacer.h"
#include "frontend/openal_backend.h"
#include "frontend/scene_renderer.h"
#include "frontend/screenshot.h"
#include "frontend/sdl_input.h"
#include "frontend/ui_pass.h"
#include "frontend/window.h"
#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/render/camera.h"
#include "platform/render/render_scene.h"
#include "platform/sound/audio_service.h"
#include "platform/sound/clip_library.h"
#include "platform/ui/sprite_library.h"

namespace frontend {

using namespace platform;

namespace {

// Draws at the frame loop's Render stage (after LateUpdate, before deferred destroys) while a
// window is open; does nothing otherwise.
class FrameDrawer : public Service {
 public:
  std::function<void(World&)> draw;
  void OnStage(FrameStage stage, World& world) override {
    if (stage == FrameStage::Render && draw) draw(world);
  }
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

long PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;  // kilobytes on Linux
}

}  // namespace

int RunWindowed(World& world, const WindowOptions& options) {
  Log& log = world.GetLog();
  // On two cores the loading and the graphics driver's own start (most of opening the window)
  // take about as long as each other: side by side, the first frame comes that much sooner.
  bool loaded = true;
  std::thread loader;
  Window::SuggestRasterThreads();  // before the second thread: setenv races with getenv
  StaticBatcher batches;  // the loader makes the first frame's static batches too
  if (options.load)
    loader = std::thread([&] {
      loaded = options.load();
      if (loaded) batches = PrepareStaticBatches(world);
    });
  struct Join {
    std::thread& t;
    ~Join() {
      if (t.joinable()) t.join();
    }
  } join{loader};

  WindowSettings settings;
  settings.width = options.width > 0 ? options.width : 1280;
  settings.height = options.height > 0 ? options.height : 720;
  settings.fullscreen = options.fullscreen;
  settings.vsync = options.fpsCap > 0;
  std::string error;
  auto window = Window::Open(settings, error);
  if (!window) {
    log.Write("Window: " + error);
    return 1;
  }
  log.Write("Window: " + window->Describe() + (window->VsyncAccepted() ? ", vsync on" : ", vsync off"));
  SceneRenderer renderer(log);
  if (loader.joinable()) loader.join();
  if (!loaded || !renderer.Ready()) return 1;
  if (options.load) renderer.Adopt(std::move(batches));

  AddRenderServices(world);
  // The UI's pictures; a world made without the engine's services reads them from its content.
  const SpriteLibrary* sprites = world.Get<SpriteLibrary>();
  if (!sprites) sprites = &world.AddService<SpriteLibrary>(*world.GetResources().Files(), "sprites", log);
  auto* drawer = world.Get<FrameDrawer>();
  if (!drawer) drawer = &world.AddService<FrameDrawer>();
  renderer.AddWorldPass(WorldStage::Transparent, std::make_unique<EffectsPass>(log, *sprites));

  // The desktop's controls, and what the front end draws over the game's canvases.
  DesktopControls controls(world);
  SdlInput input(controls, log);
  const std::shared_ptr<NoticeBoard> notices = options.notices ? options.notices : std::make_shared<NoticeBoard>();
  NoticeOverlay noticeOverlay(*notices);
  KeyHelpOverlay helpOverlay(controls);
  AdOverlayView adOverlay(world);
  input.AddGrab(adOverlay);
  auto ui = std::make_unique<UiPass>(log, *sprites);
  ui->AddOverlay(adOverlay);
  ui->AddOverlay(helpOverlay);
  ui->AddOverlay(noticeOverlay);
  renderer.AddOverlayPass(std::move(ui));
  if (options.controlsHint) notices->Post("F1: controls", 5);

  // Sound is heard from the main camera when the scene has no AudioListener.
  AudioService* audio = world.Get<AudioService>();
  OpenAlBackend* openAl = audio ? dynamic_cast<OpenAlBackend*>(&audio->Backend()) : nullptr;
  if (openAl)
    openAl->SetListenerFallback([&world](ListenerPose& pose) {
      const Camera* camera = Camera::Main(world);
      if (!camera) return false;
      const Transform& t = camera->GetTransform();
      pose.position = t.Position();
      pose.forward = t.Forward();
      pose.up = t.Up();
      return true;
    });
  struct UnhookListener {
    OpenAlBackend* backend;
    ~UnhookListener() {
      if (backend) backend->SetListenerFallback(nullptr);
    }
  } unhookListener{openAl};

  int width = settings.width, height = settings.height;
  bool wantShot = false, drew = false;
  int result = 0;
  int64_t presented = 0;
  drawer->draw = [&](World& w) { drew = renderer.Render(w, width, height); };
  // The drawer must not outlive the renderer: clear it however the loop ends.
  struct Unhook {
    FrameDrawer* d;
    ~Unhook() { d->draw = nullptr; }
  } unhook{drawer};

  FramePacer pacer(options.fpsCap, window->VsyncAccepted());
  const auto loopStart = FramePacer::Clock::now();
  auto last = loopStart;
  const double cpuAtStart = CpuSeconds();
  int64_t frames = 0;
  bool running = true, minimised = false;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: world.NotifyApplicationFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: world.NotifyApplicationFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            world.NotifyApplicationPause(true);
            if (audio) audio->Backend().SetAllPaused(true);  // as a phone silences a game in the background
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (minimised) {
              world.NotifyApplicationPause(false);
              if (audio) audio->Backend().SetAllPaused(audio->Paused());
            }
            minimised = false;
            renderer.Invalidate();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: renderer.Invalidate(); break;
          default: break;
        }
      }
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) controls.ReleaseAll();
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
          window->SetFullscreen(!window->Fullscreen());
          continue;
        }
        if (key == SDLK_F12) wantShot = true;
      }
      input.Handle(e);
    }
    if (!running || world.App().quitRequested) break;
    if (minimised) {
      // Nothing to show: wake now and then for events only.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = FramePacer::Clock::now();
      continue;
    }

    window->DrawableSize(width, height);
    int windowWidth = width, windowHeight = height;
    window->WindowSize(windowWidth, windowHeight);
    input.SetSizes(windowWidth, windowHeight, width, height);
    if (auto* device = world.Get<DeviceInput>()) device->SetScreenSize(width, height);
    const auto now = FramePacer::Clock::now();
    const double realSeconds = options.fixedFrameSeconds > 0 ? options.fixedFrameSeconds
                                                              : std::chrono::duration<double>(now - last).count();
    last = now;
    controls.BeforeFrame(float(realSeconds));
    notices->Step(realSeconds);
    const bool lastFrame = options.frames > 0 && frames + 1 >= options.frames;
    // A screenshot reads the back buffer, which holds nothing after a swap until drawn again.
    if (options.redrawAlways || wantShot || (lastFrame && !options.screenshot.empty())) renderer.Invalidate();
    drew = false;
    world.Frame(realSeconds);
    ++frames;

    // A screenshot reads the back buffer before the swap and is written after it, so writing a
    // file never holds a frame (the first one included) back from the screen.
    const bool shooting = wantShot || (lastFrame && !options.screenshot.empty());
    Image shot;
    if (shooting) shot = ReadFramebuffer(width, height);
    if (drew) {
      window->Swap();
      ++presented;
    }
    if (frames == 1) {
      const double ms = std::chrono::duration<double, std::milli>(FramePacer::Clock::now() - options.started).count();
      char line[96];
      std::snprintf(line, sizeof line, "Window: first frame after %.0f ms", ms);
      log.Write(line);
      // Sounds are made ahead only now: on two cores the worker making them took its share from
      // opening the window and loading the scene, and the first frame came some 25 ms (9 %) later.
      if (ClipLibrary* clips = world.Get<ClipLibrary>()) clips->MakeAllAhead();
    }
    if (shooting) {
      const bool requested = lastFrame && !options.screenshot.empty();  // --screenshot, not F12
      std::string problem;
      std::filesystem::path file = options.screenshot;
      if (!requested) {
        const std::filesystem::path folder = ScreenshotFolder(options.screenshotDir, options.dataDir, problem);
        if (!folder.empty()) file = NextScreenshotName(folder);
      }
      if (!file.empty() && WritePng(shot, file, problem)) {
        log.Write("Screenshot saved: " + file.string());
        if (!requested) notices->Post("Screenshot " + file.filename().string() + " saved in " + ShortPath(file.parent_path()), 4);
      } else {
        log.Write("Screenshot not saved: " + problem);
        if (!requested) notices->Post("Screenshot not saved: " + problem, 5);
        if (lastFrame) result = 1;
      }
      wantShot = false;
    }
    if (lastFrame) break;
    std::this_thread::sleep_until(pacer.AfterPresent(FramePacer::Clock::now()));
  }
  world.NotifyApplicationQuit();

  const double seconds = std::chrono::duration<double>(FramePacer::Clock::now() - loopStart).count();
  const double cpu = CpuSeconds() - cpuAtStart;
  char line[200];
  std::snprintf(line, sizeof line,
                "Window: %lld frames (%lld drawn) in %.2f s (%.1f fps), CPU %.2f s (%.2f cores), peak memory %ld MiB%s",
                static_cast<long long>(frames), static_cast<long long>(presented), seconds,
                seconds > 0 ? double(frames) / seconds : 0.0, cpu,
                seconds > 0 ? cpu / seconds : 0.0, PeakMemoryMiB(), pacer.Capping() ? ", frame cap" : "");
  log.Write(line);
  const FrameStats& drawn = renderer.LastFrame();
  std::snprintf(line, sizeof line, "Window: the last frame drew %zu triangles in %d draw calls (%zu static batches, %zu instances)",
                drawn.triangles, drawn.drawCalls, drawn.staticBatches, drawn.instances);
  log.Write(line);
  return result;
}

}  // namespace frontend
