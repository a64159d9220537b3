/*
 * Gives the user interface's enums and component types the names by which content refers to them.
 * RegisterUiTypes names the enums first and then the components, several of which have fields of
 * those enums, such as ScrollRect's movementType.
 */
#include "platform/ui/register.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_feeds.h"
#include "platform/ui/input_shortcuts.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace platform {

void RegisterUiTypes() {
  // Each name is paired with its enumerator by hand, so an enumerator added to the enum stays
  // unnamed until it gets an entry here.
  RegisterEnum<CanvasScaleMode>({{"Expand", CanvasScaleMode::Expand},
                                 {"MatchWidth", CanvasScaleMode::MatchWidth},
                                 {"MatchHeight", CanvasScaleMode::MatchHeight}});
  RegisterEnum<TextAlignment>({{"UpperLeft", TextAlignment::UpperLeft},
                               {"UpperCenter", TextAlignment::UpperCenter},
                               {"UpperRight", TextAlignment::UpperRight},
                               {"MiddleLeft", TextAlignment::MiddleLeft},
                               {"MiddleCenter", TextAlignment::MiddleCenter},
                               {"MiddleRight", TextAlignment::MiddleRight},
                               {"LowerLeft", TextAlignment::LowerLeft},
                               {"LowerCenter", TextAlignment::LowerCenter},
                               {"LowerRight", TextAlignment::LowerRight}});
  RegisterEnum<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                            {"Vertical", FillMethod::Vertical},
                            {"Radial360", FillMethod::Radial360}});
  // The type of Selectable's `transition` field. Scrollbar takes that field over through
  // t.Base<Selectable>() in its describe; Selectable has a protected constructor and no entry of
  // its own below.
  RegisterEnum<SelectableTransition>(
      {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});
  // Slide directions settle both the axis and which end counts as 0, hence four names for two
  // axes.
  RegisterEnum<SlideDirection>({{"LeftToRight", SlideDirection::LeftToRight},
                                {"RightToLeft", SlideDirection::RightToLeft},
                                {"BottomToTop", SlideDirection::BottomToTop},
                                {"TopToBottom", SlideDirection::TopToBottom}});
  RegisterEnum<ScrollMovement>({{"Unrestricted", ScrollMovement::Unrestricted},
                                {"Elastic", ScrollMovement::Elastic},
                                {"Clamped", ScrollMovement::Clamped}});

  // These strings are spelled out rather than derived from the classes, so renaming a class need
  // not disturb content, while changing a string breaks content that uses the old one.
  RegisterType<Canvas>("Canvas");
  RegisterType<RectTransform>("RectTransform");
  RegisterType<Text>("Text");
  RegisterType<Image>("Image");
  RegisterType<Button>("Button");
  RegisterType<Slider>("Slider");
  RegisterType<Scrollbar>("Scrollbar");
  RegisterType<ScrollRect>("ScrollRect");
  // These two act on a Button or Scrollbar on their own object, so content has to place them
  // beside that widget.
  RegisterType<ButtonShortcut>("ButtonShortcut");
  RegisterType<ScrollbarAxis>("ScrollbarAxis");
  RegisterType<HeldButtonInput>("HeldButtonInput");
  RegisterType<WidgetValueAxis>("WidgetValueAxis");
}

}  // namespace platform
