#pragma once
// ClipboardShare: the desktop's way to share a text. The text goes on the clipboard (through
// SDL, so the window must be open when something is shared) and a notice says so.
#include <memory>

#include "frontend/desktop_overlays.h"
#include "platform/os/share_sink.h"

namespace platform {
class Log;
}

namespace frontend {

class ClipboardShare final : public platform::ShareSink {
 public:
  ClipboardShare(std::shared_ptr<NoticeBoard> notices, platform::Log& log) : notices_(std::move(notices)), log_(log) {}
  void Share(const std::string& subject, const std::string& text) override;

 private:
  std::shared_ptr<NoticeBoard> notices_;
  platform::Log& log_;
};

}  // namespace frontend
