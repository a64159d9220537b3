/*
 * Reads the framebuffer into an image, writes it as a PNG, and works out the folder, the file name
 * and a short form of the path. ReadFramebuffer keeps GL's order, bottom row first, and WritePng
 * turns the rows over, so the two belong together.
 */
#include "frontend/screenshot.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "frontend/gl.h"
#include "platform/settings/data_folder.h"
#include "platform/settings/pictures_folder.h"
#include "platform/settings/settings.h"

namespace frontend {

Image ReadFramebuffer(int width, int height) {
  Image image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Reads the framebuffer bound for reading; a double-buffered window's back buffer is undefined
  // after the swap, so call this before it.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // an opaque picture
  return image;
}

bool WritePng(const Image& image, const std::filesystem::path& file, std::string& error) {
  if (image.Empty()) {
    error = "the picture is empty";
    return false;
  }
  const size_t stride = size_t(image.width) * 4;
  std::vector<uint8_t> topDown(image.rgba.size());
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&topDown[size_t(y) * stride], &image.rgba[size_t(image.height - 1 - y) * stride], stride);
  if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, topDown.data(), int(stride))) {
    std::error_code ec;
    const auto parent = file.parent_path();
    // The error_code form does not throw. A bare file name has no parent and gets the general
    // message.
    error = !parent.empty() && !std::filesystem::is_directory(parent, ec)
                ? "the folder " + parent.string() + " does not exist"
                : "cannot write " + file.string();
    return false;
  }
  return true;
}

std::filesystem::path NextScreenshotName(const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path file = folder / (std::string("skyhop-") + stamp + ".png");
  std::error_code ec;
  // A second picture within the same second gets "-2". If exists fails it returns false, which
  // ends the search. The name is only chosen, not reserved.
  for (int n = 2; std::filesystem::exists(file, ec); ++n)
    file = folder / (std::string("skyhop-") + stamp + "-" + std::to_string(n) + ".png");
  return file;
}

std::filesystem::path ScreenshotFolder(const std::filesystem::path& chosen, const std::filesystem::path& dataDir,
                                       std::string& error) {
  if (!chosen.empty()) return chosen;
  if (std::filesystem::path pictures = platform::FindPicturesFolder(); !pictures.empty()) return pictures;
  const platform::DataFolderResult data = platform::FindDataFolder(platform::kProductName, dataDir);
  // `error` is written only on this last path; the earlier returns leave it as it was.
  error = data.error;
  return data.folder;
}

std::string ShortPath(const std::filesystem::path& path) {
  const char* home = std::getenv("HOME");
  const std::string text = path.string();
  const std::string prefix = home && *home ? std::filesystem::path(home).lexically_normal().string() : std::string();
  // The match must end at a separator: with a home of /home/a, /home/ab/x stays whole. A home of
  // "/" is passed over, as it would match every absolute path.
  if (!prefix.empty() && prefix != "/" && text.compare(0, prefix.size(), prefix) == 0 &&
      (text.size() == prefix.size() || text[prefix.size()] == '/'))
    return "~" + text.substr(prefix.size());
  return text;
}

}  // namespace frontend
