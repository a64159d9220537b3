/*
 * Turns a JSON document into a SpriteRecipe, checking types, ranges and list lengths along the
 * way. ParseSpriteRecipe reads the top-level keys and hands nested values to the Read functions,
 * which build shapes, paints, layers and the shadow through a JsonObjectReader. All of them append
 * to one shared list of problems and mostly carry on after a fault, so one pass can report
 * several. A returned recipe may therefore be partly filled, and only an unchanged problem list
 * makes it usable.
 */
#include "platform/ui/sprite_recipe.h"

#include <cmath>
#include <initializer_list>
#include <memory>

#include "platform/core/codec.h"
#include "platform/core/json_object_reader.h"

namespace platform {
namespace {

constexpr int kMaxPixels = 256;        // per side: sprites share the UI atlas with the glyphs
constexpr double kFar = 10000;         // shape units: the largest coordinate or length
constexpr size_t kMaxShapes = 64;      // per outline
constexpr size_t kMaxLayers = 64;
constexpr size_t kMaxCorners = 64;     // per polygon
constexpr size_t kMaxStripes = 32;

// Serves both the key lookup in ReadShape and the list in its error message. A new kind needs a
// row here and a case in that function's switch.
constexpr std::pair<const char*, SpriteShapeKind> kKinds[] = {
    {"circle", SpriteShapeKind::Circle}, {"ring", SpriteShapeKind::Ring},       {"arc", SpriteShapeKind::Arc},
    {"box", SpriteShapeKind::Box},       {"segment", SpriteShapeKind::Segment}, {"polygon", SpriteShapeKind::Polygon},
    {"star", SpriteShapeKind::Star},     {"gear", SpriteShapeKind::Gear}};

std::string KindNames() {
  std::string names;
  for (const auto& [name, kind] : kKinds) names += std::string(names.empty() ? "" : ", ") + name;
  return names;
}

// Colours are plain values: nothing in them refers to objects or templates.
class NoReferences final : public ValueContext {
 public:
  GameObject* ResolveObject(const Json&) const override { return nullptr; }
  std::shared_ptr<const Template> LoadTemplate(const std::string&) const override { return nullptr; }
  void Warn(const std::string&) const override {}
};

bool ReadPoint(const Json& v, Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  const double x = v[0].get<double>(), y = v[1].get<double>();
  // Written as a negated "within" test so that NaN, which fails every comparison, is rejected as
  // well. out is only written once both coordinates have passed.
  if (!(std::fabs(x) <= kFar && std::fabs(y) <= kFar)) return false;
  out = {float(x), float(y)};
  return true;
}

/// A point [x, y]; reported when absent and `required`.
void Point(JsonObjectReader& r, const char* key, Vec2& out, bool required = false) {
  const Json* v = r.Find(key);
  if (!v) {
    if (required) r.Problem("", std::string("needs \"") + key + "\": [x, y]");
    return;
  }
  // A bad point leaves out at its default, so the caller can continue and the problem alone marks
  // the recipe unusable.
  if (!ReadPoint(*v, out)) r.Problem(key, "expects a point [x, y] within ±10000, got " + DescribeJson(*v));
}

/// A list of 2 … `most` points.
void Points(JsonObjectReader& r, const char* key, std::vector<Vec2>& out, size_t least, size_t most) {
  const Json* v = r.Find(key);
  // An absent key is a problem here too, unlike in Point, where it may be optional.
  if (!v || !v->is_array() || v->size() < least || v->size() > most) {
    r.Problem(key, "expects a list of " + std::to_string(least) + (least == most ? "" : " … " + std::to_string(most)) +
                       " points [x, y], got " + (v ? DescribeJson(*v) : "nothing"));
    return;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    Vec2 p;
    // Bad points are reported by index and skipped, so out can end up shorter than the list.
    if (ReadPoint((*v)[i], p)) out.push_back(p);
    else r.Problem(std::string(key) + "/" + std::to_string(i), "expects a point [x, y] within ±10000, got " + DescribeJson((*v)[i]));
  }
}

/// A number that the shape needs.
void Needed(JsonObjectReader& r, const char* key, float& out, double lo, double hi) {
  // Absence is reported against the whole object, as there is no value for a pointer to name.
  if (!r.Find(key)) r.Problem("", std::string("needs \"") + key + "\"");
  r.Number(key, out, lo, hi);
}

bool ReadColor(const Json& v, Color& out) {
  // The form is checked before the codec reads it; the 0 to 1 range, alpha included, is tested on
  // the result. When that test fails, out already holds the rejected colour, so callers must heed
  // the return value.
  if (!Codec<Color>::Check(v).empty()) return false;
  Codec<Color>::Read(v, out, NoReferences());
  for (const float c : {out.r, out.g, out.b, out.a})
    if (!(c >= 0 && c <= 1)) return false;
  return true;
}

/// A paint value at `at`: a grey level within lo … hi, a colour, or a gradient of either.
SpritePaint ReadPaint(const Json& v, const std::string& at, double lo, double hi, std::vector<std::string>& problems) {
  // The limits lo and hi apply to grey levels only; a colour is held to 0 to 1 by ReadColor even
  // in an "add" paint.
  SpritePaint paint;
  const std::string greys = "a grey level " + JsonObjectReader::Range(lo, hi);
  const auto grey = [&](const Json& g, Color& out, const std::string& where) {
    // A grey level fills three channels with full alpha: 0.5 becomes (0.5, 0.5, 0.5, 1). An "add"
    // paint passes lo as -1, so -0.25 is accepted there.
    if (g.is_number() && g.get<double>() >= lo && g.get<double>() <= hi) {
      const float f = g.get<float>();
      out = {f, f, f, 1};
    } else if (!(g.is_string() || g.is_array()) || !ReadColor(g, out)) {
      problems.push_back(where + ": expects " + greys + ", a colour \"#rrggbb\" or [r, g, b] of 0 … 1, got " +
                         DescribeJson(g));
    }
  };
  if (!v.is_object()) {
    grey(v, paint.from, at);
    // A flat paint has equal ends, so either one gives its colour.
    paint.to = paint.from;
    return paint;
  }
  JsonObjectReader r(v, at, problems);
  paint.gradient = true;
  Point(r, "from", paint.start, true);
  Point(r, "to", paint.end, true);
  const Json* g = r.Find("grey");
  const Json* c = r.Find("colour");
  const Json* ends = g ? g : c;
  // The first test is true when both keys or neither are present. It must stay first: ends is null
  // when neither is there, and the later tests dereference it.
  if ((g != nullptr) == (c != nullptr) || !ends->is_array() || ends->size() != 2) {
    r.Problem("", "a gradient has \"grey\": [a, b] or \"colour\": [c0, c1]");
  } else {
    const std::string key = g ? "grey" : "colour";
    grey((*ends)[0], paint.from, r.At(key) + "/0");
    grey((*ends)[1], paint.to, r.At(key) + "/1");
  }
  // Equal points give the gradient no direction. The defaults differ, (0, 0) and (0, 1), so
  // leaving out both points reports only the missing keys.
  if (paint.start == paint.end) r.Problem("to", "a gradient runs between two different points");
  r.Finish();
  return paint;
}

/// Reads the kind and the kind's fields of a shape (not "op", nor a layer's paint).
bool ReadShape(JsonObjectReader& r, SpriteShape& s) {
  // Returns false only when the kind is missing or ambiguous. Faults in the fields are recorded
  // but still return true, so the result says nothing about whether the shape is valid.
  const char* kindName = nullptr;
  for (const auto& [name, kind] : kKinds) {
    // The loop goes on after a match so that a second kind in the same object is noticed.
    if (!r.Find(name)) continue;
    if (kindName) {
      r.Problem("", std::string("a shape is one kind, got both \"") + kindName + "\" and \"" + name + "\"");
      return false;
    }
    kindName = name;
    s.kind = kind;
  }
  if (!kindName) {
    r.Problem("", "a shape names its kind (one of " + KindNames() + ")");
    return false;
  }
  using K = SpriteShapeKind;
  // Segments and polygons keep their geometry in points; for the other kinds the value under the
  // kind's key is the centre.
  if (s.kind == K::Segment) {
    Points(r, "segment", s.points, 2, 2);
  } else if (s.kind == K::Polygon) {
    Points(r, "polygon", s.points, 3, kMaxCorners);
  } else {
    Point(r, kindName, s.at);
  }
  switch (s.kind) {
    case K::Circle: Needed(r, "radius", s.radius, 0, kFar); break;
    case K::Ring:
      Needed(r, "radius", s.radius, 0, kFar);
      Needed(r, "width", s.width, 0, kFar);
      break;
    case K::Arc:
      Needed(r, "radius", s.radius, 0, kFar);
      Needed(r, "width", s.width, 0, kFar);
      Needed(r, "from", s.fromDegrees, -360, 360);
      Needed(r, "to", s.toDegrees, -360, 720);
      // An arc across 0° is written with an end beyond 360: from 350 to 370 is a 20° arc, while
      // 350 to 10 is rejected because 10 is not more than 350.
      if (!(s.toDegrees > s.fromDegrees && s.toDegrees <= s.fromDegrees + 360))
        r.Problem("to", "an arc runs anticlockwise: \"to\" is more than \"from\" and at most 360° beyond it");
      break;
    case K::Box: {
      const Json* size = r.Find("size");
      // ReadPoint accepts negative coordinates, so the signs of the size are checked separately.
      if (!size || !ReadPoint(*size, s.size) || s.size.x < 0 || s.size.y < 0)
        r.Problem(size ? "size" : "", "a box needs \"size\": [width, height] of 0 … 10000");
      r.Number("round", s.round, 0, kFar);
      // A box of 4 by 2 takes a rounding up to 1, where the corners of its short sides meet.
      if (s.round * 2 > std::min(s.size.x, s.size.y))
        r.Problem("round", "the rounding is at most half the box's smaller side");
      break;
    }
    case K::Segment: Needed(r, "width", s.width, 0, kFar); break;
    case K::Polygon: break;
    case K::Star:
      Needed(r, "outer", s.radius, 0, kFar);
      Needed(r, "inner", s.inner, 0, kFar);
      // The number of tips is optional and falls back to the 5 set in SpriteShape.
      r.Integer("points", s.count, 2, 32);
      break;
    case K::Gear:
      Needed(r, "radius", s.radius, 0, kFar);
      Needed(r, "depth", s.depth, 0, kFar);
      // Gears share count with stars, so without this check a gear lacking "teeth" would quietly
      // get the star's default of 5.
      if (!r.Find("teeth")) r.Problem("", "needs \"teeth\"");
      r.Integer("teeth", s.count, 1, 64);
      break;
  }
  r.Number("grow", s.grow, -kFar, kFar);
  return true;
}

std::vector<SpriteShape> ReadOutline(const Json& list, const std::string& at, std::vector<std::string>& problems) {
  std::vector<SpriteShape> shapes;
  // An empty list passes and leaves the outline empty, which the recipe treats as fully opaque.
  if (!list.is_array() || list.size() > kMaxShapes) {
    problems.push_back(at + ": expects a list of up to 64 shapes, got " + DescribeJson(list));
    return shapes;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    JsonObjectReader r(list[i], at + "/" + std::to_string(i), problems);
    if (!r.IsObject("a shape")) continue;
    SpriteShape s;
    // A shape without one clear kind is left out, its problem already recorded; shapes with only
    // bad fields are still added.
    if (!ReadShape(r, s)) continue;
    r.Choice<SpriteShapeOp>("op", s.op, {{"union", SpriteShapeOp::Union}, {"cut", SpriteShapeOp::Cut}});
    r.Finish();
    shapes.push_back(std::move(s));
  }
  return shapes;
}

// Returns a layer even after a fault, so positions in recipe.layers match those in the document.
SpriteLayer ReadLayer(const Json& j, const std::string& at, std::vector<std::string>& problems) {
  SpriteLayer layer;
  JsonObjectReader r(j, at, problems);
  if (!r.IsObject("a layer")) return layer;
  const Json* rows = r.Find("rows");
  const Json* columns = r.Find("columns");
  // Stripes are decided first and return early, so a striped layer never reaches the shape and
  // paint reading below. With both keys present the rows are read and the clash is reported.
  if (rows || columns) {
    layer.kind = rows ? SpriteLayer::Kind::Rows : SpriteLayer::Kind::Columns;
    const char* key = rows ? "rows" : "columns";
    const Json& list = rows ? *rows : *columns;
    if (rows && columns) r.Problem("", "a layer has \"rows\" or \"columns\", not both");
    if (!list.is_array() || list.empty() || list.size() > kMaxStripes) {
      r.Problem(key, "expects a list of 1 … 32 colours, got " + DescribeJson(list));
    } else {
      for (size_t i = 0; i < list.size(); ++i) {
        Color c;
        if (ReadColor(list[i], c)) layer.stripes.push_back(c);
        else r.Problem(std::string(key) + "/" + std::to_string(i), "expects a colour \"#rrggbb\" or [r, g, b], got " + DescribeJson(list[i]));
      }
    }
    r.Finish();
    return layer;
  }
  if (!ReadShape(r, layer.shape)) return layer;
  const Json* fill = r.Find("fill");
  const Json* add = r.Find("add");
  // Equal means both or neither were given; exactly one is required. The two differ in grey range:
  // 0 to 1 for "fill", -1 to 1 for "add".
  if ((fill != nullptr) == (add != nullptr)) r.Problem("", "a layer has a \"fill\" or an \"add\" paint");
  else if (fill) layer.paint = ReadPaint(*fill, r.At("fill"), 0, 1, problems);
  else layer.paint = ReadPaint(*add, r.At("add"), -1, 1, problems);
  layer.add = add != nullptr;
  r.Finish();
  return layer;
}

void ReadShadow(JsonObjectReader& parent, SpriteRecipe& recipe, std::vector<std::string>& problems) {
  const Json* v = parent.Find("shadow");
  if (!v) return;
  JsonObjectReader r(*v, parent.At("shadow"), problems);
  if (!r.IsObject("a shadow {\"spread\", \"blur\", \"alpha\", \"drop\"}")) return;
  // Set as soon as the value is known to be an object; fields left out keep the defaults of
  // SpriteShadow.
  recipe.hasShadow = true;
  SpriteShadow& s = recipe.shadow;
  r.Integer("spread", s.spreadPixels, 0, 64);
  // Zero is not allowed here, unlike the recipe's own "blur", where 0 stands for antialiasing over
  // one pixel.
  r.Number("blur", s.blur, 0.001, kFar);
  r.Number("alpha", s.alpha, 0, 1);
  r.Number("drop", s.dropUnits, -64, 64);
  r.Finish();
}

void ReadSize(JsonObjectReader& r, SpriteRecipe& recipe) {
  const Json* v = r.Find("size");
  const auto whole = [](const Json& n) {
    // Comparing with the floor accepts 64.0 as well as 64 but rejects 64.5, so converting to int
    // below loses nothing.
    return n.is_number() && std::floor(n.get<double>()) == n.get<double>() && n.get<double>() >= 1 &&
           n.get<double>() <= kMaxPixels;
  };
  if (v && whole(*v)) {
    recipe.width = recipe.height = v->get<int>();
  } else if (v && v->is_array() && v->size() == 2 && whole((*v)[0]) && whole((*v)[1])) {
    recipe.width = (*v)[0].get<int>();
    recipe.height = (*v)[1].get<int>();
  } else {
    r.Problem(v ? "size" : "", std::string(v ? "expects" : "a recipe needs") +
                                   " a \"size\" of 1 … 256 pixels or [width, height]" + (v ? ", got " + DescribeJson(*v) : ""));
  }
}

void ReadFrame(JsonObjectReader& r, SpriteRecipe& recipe) {
  // Needs the size read first: 128 by 64 gives an aspect of 2 and a default frame of -2 to 2
  // across and -1 to 1 up. After a rejected size the height is still 0, and 1 is used instead of
  // dividing by it.
  const float aspect = recipe.height > 0 ? float(recipe.width) / float(recipe.height) : 1.0f;
  recipe.frameMin = {-aspect, -1};
  recipe.frameMax = {aspect, 1};
  const Json* v = r.Find("frame");
  if (!v) return;
  Vec2 lo, hi;
  // The four numbers are regrouped into two points so that ReadPoint checks their type and range.
  // The length test has to come before the indexing.
  if (!v->is_array() || v->size() != 4 || !ReadPoint(Json::array({(*v)[0], (*v)[1]}), lo) ||
      !ReadPoint(Json::array({(*v)[2], (*v)[3]}), hi) || !(hi.x > lo.x && hi.y > lo.y)) {
    r.Problem("frame", "expects [left, bottom, right, top] with right > left and top > bottom, got " + v->dump());
    return;
  }
  recipe.frameMin = lo;
  recipe.frameMax = hi;
}

}  // namespace

SpriteRecipe ParseSpriteRecipe(const Json& document, std::vector<std::string>& problems) {
  SpriteRecipe recipe;
  JsonObjectReader r(document, "", problems);
  if (!r.IsObject("a sprite recipe")) return recipe;
  // Comes before the border and the frame, which both depend on the width and height.
  ReadSize(r, recipe);
  r.Integer("border", recipe.border, 0, kMaxPixels / 2);
  // A 32 by 16 picture allows a border of at most 8. The width test skips this check after a
  // rejected size, which would otherwise draw a second, misleading complaint.
  if (recipe.border * 2 > std::min(recipe.width, recipe.height) && recipe.width > 0)
    r.Problem("border", "the border is at most half the picture's smaller side");
  ReadFrame(r, recipe);
  r.Number("turn", recipe.turnDegrees, -360, 360);
  // The optional parts keep their defaults when absent: an empty outline, a white fill and no
  // layers.
  if (const Json* shape = r.Find("shape")) recipe.outline = ReadOutline(*shape, "/shape", problems);
  r.Number("blur", recipe.blur, 0, kFar);
  if (const Json* fill = r.Find("fill")) recipe.fill = ReadPaint(*fill, "/fill", 0, 1, problems);
  if (const Json* layers = r.Find("layers")) {
    if (!layers->is_array() || layers->size() > kMaxLayers) {
      r.Problem("layers", "expects a list of up to 64 layers, got " + DescribeJson(*layers));
    } else {
      for (size_t i = 0; i < layers->size(); ++i)
        recipe.layers.push_back(ReadLayer((*layers)[i], "/layers/" + std::to_string(i), problems));
    }
  }
  r.Integer("samples", recipe.samples, 1, 8);
  ReadShadow(r, recipe, problems);
  // Stays last, once each key that a recipe knows has been asked for.
  r.Finish();
  return recipe;
}

}  // namespace platform
