#pragma once
// The outside services of a windowed run: sound through OpenAL (null when no audio device
// opens: the game then keeps the null backend), sharing to the clipboard with a notice, and
// addresses opened by the desktop's opener. The app gives the first three to the engine
// services and the notice board to RunWindowed.
#include <memory>

#include "platform/os/share_sink.h"
#include "platform/os/url_launcher.h"
#include "platform/sound/audio_backend.h"

namespace platform {
class Log;
}

namespace frontend {

class NoticeBoard;

struct DesktopServices {
  std::unique_ptr<platform::AudioBackend> audio;
  std::unique_ptr<platform::ShareSink> share;
  std::unique_ptr<platform::UrlLauncher> launcher;
  std::shared_ptr<NoticeBoard> notices;
};

DesktopServices MakeDesktopServices(platform::Log& log);

}  // namespace frontend
