#pragma once
// AlphaScript: fades the text and the image of its object to `AlphaValue` over `TimeInSec` after
// `Delay`. Callers set those fields and call AlphFade. A fade asked of a widget hidden since the
// scene loaded (not yet woken) still runs: it takes the text and image then, so the widget shows
// at its faded alpha when it is shown (the throttle lever: faded in at START, shown after the
// intro).
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class AlphaScript : public Component {
 public:
  static inline Ref<AlphaScript> myScript;

  float AlphaValue = 1;
  float TimeInSec = 0.5f;
  float Delay = 0;
  bool IsOnStart = false;
  bool IsNeedImageFalse = false;  // deactivate the object when an image fade ends
  bool IsText = false;            // scene setting, not read by the fade
  Color _textColor;               // scene setting, not read by the fade
  Ref<Image> img;
  Ref<Text> txt;

  void Awake() override;
  void Start() override;
  /// Starts the fades. A fade already running on this object is replaced by the new one.
  void AlphFade();

  // Tween callbacks.
  void SetTextAlpha(float alpha);
  void TextFadeComplete();
  void SetImageAlpha(float alpha);
  void ImageFadeComplete();

  static void describe(TypeInfo<AlphaScript>& t);

 private:
  void TakeGraphics();
  bool tookGraphics_ = false;
};

}  // namespace game
