#pragma once
// Screenshots: the framebuffer read back into an image and written as a PNG file.
#include <filesystem>
#include <string>

#include "frontend/procedural_textures.h"

namespace frontend {

/// The current read framebuffer (the back buffer before a swap), rows from the bottom up.
Image ReadFramebuffer(int width, int height);

/// Writes an image whose rows run from the bottom up as a PNG (top row first, as viewers expect).
/// Returns false with the reason in `error`.
bool WritePng(const Image& image, const std::filesystem::path& file, std::string& error);

/// A fresh name for a player's screenshot in `folder`: skyhop-YYYYMMDD-HHMMSS(-N).png.
std::filesystem::path NextScreenshotName(const std::filesystem::path& folder);

/// Where a player's screenshots go: `chosen` when given, else the user's pictures folder (XDG),
/// else the game's data folder (`dataDir`, or the XDG one when empty). Empty with the reason in
/// `error` when there is none.
std::filesystem::path ScreenshotFolder(const std::filesystem::path& chosen, const std::filesystem::path& dataDir,
                                       std::string& error);

/// `path` for a notice: the home folder shown as "~".
std::string ShortPath(const std::filesystem::path& path);

}  // namespace frontend
