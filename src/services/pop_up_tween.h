#pragma once
// The slide-in that the reward pages share: the page is shown, its pop-up panel is put in the
// middle and springs back there from a displaced local position over 0.4 s, and a close button
// grows from nothing after a delay, so the player cannot dismiss the page at once.
#include <string_view>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

/// Shows `page` and springs `panel` in from local `axis` ("x" or "y") = `from` (canvas units).
void SlideInPopUp(GameObject& page, const Ref<GameObject>& panel, std::string_view axis, float from);

/// Grows `button` from scale 0 in x and y (z kept) to full size over `seconds` after `delay`
/// seconds, with the spring ease. A growth still running from an earlier opening is stopped and
/// the button set to full size first: a new one would otherwise grow from 0 back to 0.
void GrowCloseButton(const Ref<GameObject>& button, float seconds, float delay);

}  // namespace game
