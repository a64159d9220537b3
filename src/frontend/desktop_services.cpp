/*
 * Builds the bundle in an order that matters: the notice board exists before the clipboard share,
 * which is handed that same board.
 */
#include "frontend/desktop_services.h"

#include "frontend/clipboard_share.h"
#include "frontend/desktop_overlays.h"
#include "frontend/openal_backend.h"

namespace frontend {

DesktopServices MakeDesktopServices(platform::Log& log) {
  DesktopServices s;
  s.audio = OpenAlBackend::Open(log);
  s.notices = std::make_shared<NoticeBoard>();
  s.share = std::make_unique<ClipboardShare>(s.notices, log);
  s.launcher = std::make_unique<platform::SpawnLauncher>();
  return s;
}

}  // namespace frontend
