#pragma once
// The UI atlas's picture as the renderer's texture holds it: the uploads the atlas hands over,
// copied in the order given into a picture of the atlas's size that starts clear.
#include <algorithm>
#include <cstddef>

#include "frontend/ui_atlas.h"

namespace testing_support {

class AtlasPicture {
 public:
  /// Takes the atlas's uploads since the last call and returns the picture with them copied in.
  const frontend::Image& Of(frontend::UiAtlas& atlas) {
    for (const frontend::UiAtlas::Upload& up : atlas.TakeUploads())
      for (int y = 0; y < up.pixels.height; ++y)
        std::copy_n(&up.pixels.rgba[size_t(y) * size_t(up.pixels.width) * 4], size_t(up.pixels.width) * 4,
                    &picture_.rgba[(size_t(up.y + y) * kWidth + size_t(up.x)) * 4]);
    return picture_;
  }

 private:
  static constexpr size_t kWidth = frontend::UiAtlas::kWidth, kHeight = frontend::UiAtlas::kHeight;
  frontend::Image picture_{int(kWidth), int(kHeight), std::vector<uint8_t>(kWidth * kHeight * 4, 0)};
};

}  // namespace testing_support
