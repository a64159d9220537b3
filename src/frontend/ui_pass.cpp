/*
 * Paints the world's UI on the CPU into one vertex list, then hands that list to the GPU. Prepare
 * rebuilds the list and returns a hash of it and the window size; Draw copies new atlas pixels
 * into the texture and draws the list Prepare left behind, so Prepare has to come first. Sprites
 * and glyphs share one atlas, and its generation number tells a paint whether the coordinates it
 * has already written still hold.
 */
#include "frontend/ui_pass.h"

#include <algorithm>

#include "frontend/value_hash.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/text.h"

namespace frontend {

using namespace platform;

// The members are built in their declared order: the glyph cache needs the atlas, and the painter
// needs the glyph cache.
UiCanvasPainter::UiCanvasPainter(Log& log, const SpriteLibrary& sprites)
    : log_(log), atlas_(sprites, log), glyphs_(atlas_, log), painter_(glyphs_) {}

const UiAtlas::Sprite& UiCanvasPainter::SpriteFor(const platform::Image& image) {
  if (const UiAtlas::Sprite* s = atlas_.FindSprite(image.sprite)) return *s;
  // A missing name is logged once, with the first image that used it, since every paint asks
  // again.
  if (std::find(reported_.begin(), reported_.end(), image.sprite) == reported_.end()) {
    reported_.push_back(image.sprite);
    log_.Write("UI: the image on \"" + image.GetTransform().Path() + "\" names the sprite \"" + image.sprite +
               "\", which has no recipe (content/sprites/<family>/" + image.sprite + ".json); drawn as the missing-sprite mark");
  }
  return atlas_.MissingMark();
}

void UiCanvasPainter::Paint(World& world, const std::vector<UiOverlay*>& overlays, int width, int height) {
  // Emptying the glyph area while painting loses the glyphs painted before: paint again, once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const uint64_t generation = atlas_.Generation();
    painter_.Clear();
    if (const UiSystem* ui = world.Get<UiSystem>()) {
      ui->CollectDrawList(items_);
      for (const UiDrawItem& item : items_) PaintItem(item);
    }
    for (UiOverlay* overlay : overlays) overlay->Paint(painter_, atlas_, width, height);
    // Overlays come before this check because they paint through the same glyphs and atlas, so
    // they too can change the generation.
    if (atlas_.Generation() == generation) return;
  }
}

void UiCanvasPainter::PaintItem(const UiDrawItem& item) {
  const GameObject& object = item.graphic->GetGameObject();
  if (item.text) {
    UiLayout layout;
    if (!item.canvas || !ResolveLayout(object, layout)) return;
    const platform::Text& t = *item.text;
    painter_.Text(t.text, t.font, float(t.fontSize), item.canvas->ScaleFactor(), item.screenQuad, layout.rect.Size(),
                  t.alignment, item.color);
  } else if (item.image) {
    const platform::Image& image = *item.image;
    const UiAtlas::Sprite& sprite = SpriteFor(image);
    if (image.imageType == ImageType::Filled) {
      painter_.Filled(sprite, item.screenQuad, item.color, image.fillMethod, image.fillOrigin, image.FillAmount(),
                      image.fillClockwise);
    } else if (sprite.border > 0 || sprite.hasShadow) {
      // Border and shadow are measured in widget units, so the real size is needed; the plain
      // sprite below stretches whole and gets by with 1 by 1.
      UiLayout layout;
      if (ResolveLayout(object, layout)) painter_.Sprite(sprite, item.screenQuad, layout.rect.Size(), item.color);
    } else {
      painter_.Sprite(sprite, item.screenQuad, {1, 1}, item.color);
    }
  }
  if (const auto* minimap = object.GetComponent<Minimap>(); minimap && minimap->IsActiveAndEnabled()) PaintBlips(*minimap, item);
}

void UiCanvasPainter::PaintBlips(const Minimap& minimap, const UiDrawItem& item) {
  minimap.Blips(blips_);
  const UiQuad& q = item.screenQuad;
  const Vec2 centre = (q[0] + q[2]) * 0.5f;
  const Vec2 ex = (q[3] - q[0]) * 0.5f, ey = (q[1] - q[0]) * 0.5f;  // the disc's radius along its axes
  // A disc 200 pixels wide has a radius of 100 and blips of 16; below a radius of 37.5 the floor
  // of 6 takes over.
  const float size = std::max(6.0f, glm::length(ex) * 0.16f);        // pixels across a blip
  const auto square = [&](Vec2 at, float across) {
    const Vec2 x = glm::normalize(ex) * across * 0.5f, y = glm::normalize(ey) * across * 0.5f;
    return UiQuad{at - x - y, at - x + y, at + x + y, at + x - y};
  };
  // This has to precede the first call of square, which normalises both axes and would divide by
  // zero on a collapsed quad.
  if (glm::length(ex) <= 0 || glm::length(ey) <= 0) return;
  for (const MinimapBlip& blip : blips_) {
    // A marker whose icon has no recipe (the default "destination") shows as a dot.
    const UiAtlas::Sprite* named = atlas_.FindSprite(blip.marker->icon);
    const UiAtlas::Sprite& icon = named ? *named : atlas_.SpriteOrMissingMark("circle");
    const Vec2 at = centre + ex * blip.position.x + ey * blip.position.y;
    painter_.Sprite(icon, square(at, blip.atEdge ? size * 0.8f : size), {1, 1}, blip.marker->color);
  }
  // The player, at the centre, heading up the disc.
  painter_.Sprite(atlas_.SpriteOrMissingMark("arrow_up"), square(centre, size * 1.2f), {1, 1}, Color{1, 1, 1, item.color.a});
}

UiPass::UiPass(Log& log, const SpriteLibrary& sprites) : canvas_(log, sprites), renderer_(log) {}

uint64_t UiPass::Prepare(World& world, int width, int height) {
  canvas_.Paint(world, overlays_, width, height);
  const std::vector<UiVertex>& v = canvas_.Vertices();
  ValueHash h;
  // The size is hashed as well, since the same vertices land elsewhere in clip space when the
  // window changes.
  h.I(width), h.I(height), h.U(v.size());
  const auto* words = reinterpret_cast<const uint32_t*>(v.data());
  // UiVertex is 16 bytes without padding, so a vertex gives four words and no stray bytes reach
  // the hash.
  for (size_t i = 0, n = v.size() * sizeof(UiVertex) / 4; i < n; ++i) h.W(words[i]);
  return h.h;
}

void UiPass::Draw(int width, int height, FrameStats& stats) {
  if (canvas_.Vertices().empty()) return;
  renderer_.Sync(canvas_.Atlas());
  renderer_.Draw(canvas_.Vertices(), width, height);
  stats.Draw(canvas_.Vertices().size());
}

}  // namespace frontend
