#pragma once
// UiPass: the game's UI canvases, drawn over the scene, then the front end's own overlays (key
// help, notices, test adverts) on top. Every widget of the UI system's draw list becomes
// triangles over one atlas (sprites and glyphs), so a whole page or HUD is one draw call.
//
// Images: the sprite by name (sprites.h; empty: a plain rectangle; no usable recipe: the
// missing-sprite mark), sliced and shadowed as the sprite says, or filled part way (horizontal, vertical, radial). Texts: SDL2_ttf glyphs at the
// widget's font size × the canvas's scale, laid out and aligned in the widget's rectangle. A
// widget with a Minimap component also shows the minimap's blips on its disc.
#include <string>
#include <vector>

#include "frontend/glyph_cache.h"
#include "frontend/render_passes.h"
#include "frontend/ui_atlas.h"
#include "frontend/ui_painter.h"
#include "frontend/ui_renderer.h"
#include "platform/presentation/minimap.h"
#include "platform/ui/ui_system.h"

namespace platform {
class Log;
class SpriteLibrary;
}  // namespace platform

namespace frontend {

/// Something the front end paints over the game's canvases.
class UiOverlay {
 public:
  virtual ~UiOverlay() = default;
  /// Paints for a window of `width` × `height` pixels.
  virtual void Paint(UiPainter& painter, UiAtlas& atlas, int width, int height) = 0;
};

/// The CPU half of the UI pass: the atlas, the glyphs and the painting of a world's canvases.
class UiCanvasPainter {
 public:
  /// Draws the library's sprites into its atlas.
  UiCanvasPainter(platform::Log& log, const platform::SpriteLibrary& sprites);

  /// Paints every canvas of the world, then the overlays, for a window of `width` × `height`.
  void Paint(platform::World& world, const std::vector<UiOverlay*>& overlays, int width, int height);
  const std::vector<UiVertex>& Vertices() const { return painter_.Vertices(); }
  UiAtlas& Atlas() { return atlas_; }
  GlyphCache& Glyphs() { return glyphs_; }

 private:
  void PaintItem(const platform::UiDrawItem& item);
  void PaintBlips(const platform::Minimap& minimap, const platform::UiDrawItem& item);
  const UiAtlas::Sprite& SpriteFor(const platform::Image& image);

  platform::Log& log_;
  UiAtlas atlas_;
  GlyphCache glyphs_;
  UiPainter painter_;
  std::vector<platform::UiDrawItem> items_;
  std::vector<platform::MinimapBlip> blips_;
  std::vector<std::string> reported_;  // sprite names without a recipe already logged
};

class UiPass final : public OverlayPass {
 public:
  /// Needs a current GL context.
  UiPass(platform::Log& log, const platform::SpriteLibrary& sprites);

  /// Painted after the canvases, in the order added; the overlay must outlive the pass.
  void AddOverlay(UiOverlay& overlay) { overlays_.push_back(&overlay); }
  bool Ready() const { return renderer_.Ready(); }

  uint64_t Prepare(platform::World& world, int width, int height) override;
  void Draw(int width, int height, FrameStats& stats) override;

  UiCanvasPainter& Canvas() { return canvas_; }

 private:
  UiCanvasPainter canvas_;
  UiRenderer renderer_;
  std::vector<UiOverlay*> overlays_;
};

}  // namespace frontend
