/*
 * Copies a text to the SDL clipboard, then logs the outcome and, when there is a notice board,
 * posts a notice.
 */
#include "frontend/clipboard_share.h"

#include <SDL2/SDL.h>

#include "platform/core/log.h"

namespace frontend {

void ClipboardShare::Share(const std::string& subject, const std::string& text) {
  // The video check comes first, so SDL_SetClipboardText is not called while SDL video is down.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0) {
    log_.Write("Share: the clipboard cannot be reached (" + std::string(SDL_GetError()) + "); the text was: " + text);
    if (notices_) notices_->Post("Sharing is not available here");
    return;
  }
  log_.Write("Share: \"" + subject + "\" copied to the clipboard");
  if (notices_) notices_->Post(subject.empty() ? "Copied to the clipboard" : "Copied to the clipboard: " + subject);
}

}  // namespace frontend
