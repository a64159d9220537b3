#pragma once
// Image: a sprite (a named picture from content; empty: plain colour) tinted by its colour, drawn
// whole or filled part way.
#include <string>

#include "platform/math/scalar.h"
#include "platform/ui/graphic.h"

namespace platform {

enum class ImageType { Simple, Filled };

enum class FillMethod {
  Horizontal,  // origin 0: from the left, 1: from the right
  Vertical,    // origin 0: from the bottom, 1: from the top
  Radial360,   // a sweep about the centre starting at origin 0: bottom, 1: right, 2: top, 3: left
};

class Image : public Graphic {
 public:
  std::string sprite;
  ImageType imageType = ImageType::Simple;  // content key "imageType" ("type" names the component)
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial sweeps

  /// How much is shown when filled, 0 … 1.
  float FillAmount() const { return Clamp01(fillAmount_); }
  void SetFillAmount(float amount);

  static void describe(TypeInfo<Image>& t);

 private:
  float fillAmount_ = 1;
};

}  // namespace platform
