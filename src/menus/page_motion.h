#pragma once
// How the menu pages move: elements slide to a local x or y over 0.5 s with a sine ease-out, fade
// through their fade component (AlphaScript) and are shown or hidden. A missing element is
// skipped, so one absent part never stops the rest of a page.
#include <optional>

#include "platform/core/engine.h"

namespace game {

/// Slides an element to local x (canvas units) after `delay` seconds.
void SlideX(const platform::Ref<platform::GameObject>& element, float x, float delay = 0, float seconds = 0.5f);
/// Slides an element to local y (canvas units) after `delay` seconds.
void SlideY(const platform::Ref<platform::GameObject>& element, float y, float delay = 0, float seconds = 0.5f);
/// Fades an element to `alpha` over `seconds`, after `delay` when given (else its own Delay).
void Fade(const platform::Ref<platform::GameObject>& element, float alpha, float seconds,
          std::optional<float> delay = std::nullopt);
/// Shows or hides an element.
void Show(const platform::Ref<platform::GameObject>& element, bool shown);

}  // namespace game
