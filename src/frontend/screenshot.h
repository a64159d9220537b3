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

}  // namespace frontend
