#pragma once
// The pictures a UI Image may name in its `sprite` field. They are not image files: each is a
// recipe of shapes in content/sprites/ (platform/ui/sprite_recipe.h), drawn here on the CPU once,
// into the UI atlas. Icons are white with soft (antialiased) edges, so an image's colour tints
// them: an orange "button", a teal one, a gold "coin"; flags keep their own colours (draw them
// with a white colour). An empty sprite name, or "white", is a plain rectangle, which needs no
// recipe. A sprite whose recipe is missing or broken is drawn as a magenta and black checker.
//
// Sliced sprites (a recipe with a "border": rounded, pill, panel, button, button_pressed) keep
// their corners' size when stretched: their border is in canvas units, the rest stretches. Others
// stretch whole over the widget.
#include "frontend/procedural_textures.h"

namespace platform {
struct SpriteRecipe;
}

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

/// The picture a (parsed, usable) recipe describes.
SpriteArt DrawSprite(const platform::SpriteRecipe& recipe);
/// A small plain white picture: the empty sprite name.
SpriteArt PlainSprite();
/// Drawn in place of a sprite whose recipe is missing or broken: magenta and black squares.
SpriteArt MissingSpriteMark();

}  // namespace frontend
