#pragma once
// Text: a label. The front end renders the string with the named font at `fontSize` canvas units,
// aligned inside the widget's rectangle.
#include <string>

#include "platform/ui/graphic.h"

namespace platform {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  std::string text;
  std::string font = "DejaVuSans";  // a font name the front end knows, e.g. "DejaVuSans-Bold"
  int fontSize = 24;                // canvas units
  TextAlignment alignment = TextAlignment::MiddleCenter;

  void SetText(std::string value) { text = std::move(value); }

  static void describe(TypeInfo<Text>& t);
};

}  // namespace platform
