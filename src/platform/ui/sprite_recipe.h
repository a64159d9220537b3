#pragma once
// Sprite recipes: how one UI picture is drawn, read from content/sprites/<family>/<name>.json.
// The picture is made of shapes described by signed distance, so edges are antialiased at any
// size; the front end rasterises it once into the UI atlas.
//
// A recipe is an object:
//   "size"     pixels, 1 … 256: a number (square) or [width, height] (required)
//   "border"   pixels kept unstretched at each edge when the sprite is sliced (0: stretched whole)
//   "frame"    [left, bottom, right, top]: the picture's edges in shape units, y up (default: the
//              height spans −1 … 1 and the width is in proportion, so a square icon is −1 … 1)
//   "turn"     degrees anticlockwise every shape is turned about the frame's origin (0)
//   "shape"    the outline: a list of shapes, each added to or cut from those before it; the
//              outline's inside is opaque, antialiased over one pixel (default: all opaque)
//   "blur"     instead of one pixel, the outline fades over ± this many shape units (0)
//   "fill"     the paint of the picture (default 1: white, which the image's colour tints)
//   "layers"   regions painted over the fill, in order (see below); sharp-edged, sampled
//              "samples" × "samples" times per pixel (1 … 8, default 1)
//   "shadow"   a soft shadow of the outline drawn under the sprite: {"spread": pixels beyond the
//              picture on each side, "blur": shape units, "alpha": 0 … 1, "drop": canvas units}
//
// A shape is an object named by its kind, the kind's value placing it:
//   {"circle": [x, y], "radius": r}
//   {"ring": [x, y], "radius": r, "width": w}            a circle's outline, w wide
//   {"arc": [x, y], "radius": r, "width": w, "from": degrees, "to": degrees}
//                                                         part of a ring, anticlockwise, flat ends
//   {"box": [x, y], "size": [w, h], "round": r}           corners rounded by r (0)
//   {"segment": [[x, y], [x, y]], "width": w}             a line with round ends
//   {"polygon": [[x, y], …]}                              3 … 64 corners, either winding
//   {"star": [x, y], "outer": r, "inner": r, "points": n} n tips (5), the first straight up
//   {"gear": [x, y], "radius": r, "depth": d, "teeth": n} a disc of radius r with n teeth d high
// and may add "op": "union" (default) or "cut", and "grow": shape units pushed outward
// (negative: drawn in).
//
// Paint is a grey level 0 … 1, a colour ("#rrggbb" or [r, g, b]), or a gradient
// {"from": [x, y], "to": [x, y], "grey": [a, b]} (or "colour": [c0, c1]) that runs from a at
// "from" to b at "to" and holds beyond them.
//
// A layer is a shape with "fill": paint (painted over what is there) or "add": paint (added to
// it, grey levels −1 … 1); or stripes across the whole picture: {"rows": [colours]} from the top
// down or {"columns": [colours]} from the left, equal shares.
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/math/types.h"

namespace platform {

enum class SpriteShapeKind { Circle, Ring, Arc, Box, Segment, Polygon, Star, Gear };
enum class SpriteShapeOp { Union, Cut };

/// One shape; each kind reads the fields its line above names.
struct SpriteShape {
  SpriteShapeKind kind = SpriteShapeKind::Circle;
  SpriteShapeOp op = SpriteShapeOp::Union;
  Vec2 at{0, 0};               // centre; shape units
  float radius = 0;            // circle, ring, arc, gear; the star's tips
  float inner = 0;             // the star's inner corners
  float width = 0;             // ring, arc, segment
  Vec2 size{0, 0};             // box
  float round = 0;             // box
  float fromDegrees = 0;       // arc
  float toDegrees = 360;       // arc; more than fromDegrees, at most 360 beyond it
  int count = 5;               // star tips, gear teeth
  float depth = 0;             // gear teeth
  std::vector<Vec2> points;    // polygon corners; the segment's two ends
  float grow = 0;              // shape units pushed outward
};

struct SpritePaint {
  Color from{1, 1, 1, 1};      // the paint, or the gradient's start
  Color to{1, 1, 1, 1};        // the gradient's end
  bool gradient = false;
  Vec2 start{0, 0}, end{0, 1}; // where the gradient runs; shape units
};

struct SpriteLayer {
  enum class Kind { Shape, Rows, Columns };
  Kind kind = Kind::Shape;
  SpriteShape shape;
  SpritePaint paint;
  bool add = false;             // added to what is there instead of painted over it
  std::vector<Color> stripes;   // rows from the top, columns from the left
};

struct SpriteShadow {
  int spreadPixels = 0;         // the shadow's picture is this much larger on each side
  float blur = 4;               // the edge fades over ± this many shape units
  float alpha = 0.4f;           // darkness inside
  float dropUnits = 0;          // canvas units down when drawn
};

struct SpriteRecipe {
  int width = 0, height = 0;    // pixels
  int border = 0;               // pixels
  Vec2 frameMin{-1, -1}, frameMax{1, 1};
  float turnDegrees = 0;
  std::vector<SpriteShape> outline;  // empty: the whole picture is opaque
  float blur = 0;               // shape units; 0: antialiased over one pixel
  SpritePaint fill;
  std::vector<SpriteLayer> layers;
  int samples = 1;
  bool hasShadow = false;
  SpriteShadow shadow;
};

/// Reads a recipe document. Problems go to `problems` as "<pointer>: what is wrong"; the recipe
/// is usable only when `problems` gained no entry. Unknown keys are reported too.
SpriteRecipe ParseSpriteRecipe(const Json& document, std::vector<std::string>& problems);

}  // namespace platform
