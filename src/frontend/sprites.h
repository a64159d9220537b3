#pragma once
// The pictures a UI Image may name in its `sprite` field. They are not image files: each one is
// drawn here on the CPU, once, into the UI atlas. Shapes are white with soft (antialiased) edges,
// so an image's colour tints them: an orange "button", a teal one, a gold "coin". Flags keep
// their own colours (draw them with a white colour). An empty sprite name is a plain rectangle.
//
//   white                       a plain rectangle
//   rounded, pill               a rounded rectangle; a bar with round ends
//   panel                       a rounded rectangle with a soft drop shadow (pages, pop-ups)
//   button                      a rounded rectangle lit from above, with a soft drop shadow
//   button_pressed              the same pushed in (a switch that is on): shaded from above, no shadow
//   circle, ring, soft_dot      a disc; a circle outline; a disc fading out to its rim (glows)
//   gradient_up                 white at the bottom fading to clear at the top (shades, vignettes)
//   star, coin, lock, gear, speaker, speaker_off, plane, home, retry
//   arrow_left, arrow_right, arrow_up, arrow_down, back, close, check, play, pause
//   flag_Germany, flag_France, flag_Uk, flag_Italy, flag_Spain, flag_Switzerland,
//   flag_Greece, flag_Poland, flag_Netherlands, flag_Sweden
//
// Sliced sprites (rounded, pill, panel, button, button_pressed) keep their corners' size when stretched: their
// `border` is in canvas units, the rest stretches. Others stretch whole over the widget.
#include <string_view>
#include <vector>

#include "frontend/procedural_textures.h"

namespace frontend {

struct SpriteArt {
  Image image;             // rows from the bottom up; white shapes or a flag's colours
  int border = 0;          // pixels (canvas units when drawn) kept unstretched at each edge; 0: none
  // A soft shadow under the image: alpha in `shadow` (drawn in black), reaching `shadowSpread`
  // pixels beyond the image on every side and dropped `shadowDrop` canvas units down.
  Image shadow;
  int shadowSpread = 0;
  float shadowDrop = 0;
};

/// Every sprite name, in the order they are placed in the atlas.
const std::vector<std::string_view>& SpriteNames();

/// The picture of a sprite; an empty image for an unknown name.
SpriteArt DrawSprite(std::string_view name);

}  // namespace frontend
