/*
 * Works out the colour a graphic is drawn with and registers the fields and methods of Graphic,
 * Text and Image by name. The tint is fetched from the Selectable at each call and leaves `color`
 * itself unchanged.
 */
#include "platform/ui/graphic.h"

#include "platform/math/scalar.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace platform {

Color Graphic::EffectiveColor() const {
  const Selectable* s = tintedBy_.Get();
  // The link back to the Selectable can outlast its choice of graphic, so the tint counts only
  // while its target is still this one.
  if (!s || s->TargetGraphic() != this) return color;
  const Color tint = s->Tint();
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

void Graphic::describe(TypeInfo<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Text::describe(TypeInfo<Text>& t) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Method("SetText", &Text::SetText);
}

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

// "fillAmount" is bound to the raw member and not to SetFillAmount, which is why FillAmount clamps
// again on reading.
void Image::describe(TypeInfo<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("fillClockwise", &Image::fillClockwise)
      .Method("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace platform
