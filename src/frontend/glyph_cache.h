#pragma once
// GlyphCache: text through SDL2_ttf. Fonts are opened once per pixel size; each glyph is drawn
// once into the UI atlas the first time it is needed and then only looked up, so labels that
// change every frame (speed, countdown) cost no drawing and no allocation after the first
// frames. LayoutText places the glyphs of a string in a box: lines broken at '\n' and between
// words that would pass the box's width, aligned as a Text widget asks.
//
// Font names are the file names of the DejaVu fonts without ".ttf" ("DejaVuSans",
// "DejaVuSans-Bold" …), found in /usr/share/fonts/truetype/dejavu; an unknown name is reported
// once and drawn with DejaVuSans.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frontend/ui_atlas.h"
#include "platform/math/types.h"
#include "platform/ui/text.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {
class Log;
}

namespace frontend {

struct Glyph {
  float advance = 0;       // pixels to the next pen position
  int left = 0, bottom = 0;  // the bitmap's bottom left corner from the pen on the baseline, pixels
  int width = 0, height = 0; // bitmap pixels; 0 for blank glyphs (spaces)
  UvRect uv;
};

/// One glyph of a laid-out text: its bitmap's bottom left corner in the box (pixels, y up, origin
/// at the box's bottom left).
struct PlacedGlyph {
  Glyph glyph;
  float x, y;
};

class GlyphCache {
 public:
  /// `fontFolder`: where the .ttf files are.
  GlyphCache(UiAtlas& atlas, platform::Log& log,
             std::filesystem::path fontFolder = "/usr/share/fonts/truetype/dejavu");
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  /// Whether the text library started and the default font opens.
  bool Ready() const { return ready_; }

  /// A font at a size in pixels (1 … 512), opened on first use; −1 when it cannot be opened.
  int Font(std::string_view name, int pixels);
  int Ascent(int font) const { return fonts_[size_t(font)].ascent; }
  int Descent(int font) const { return fonts_[size_t(font)].descent; }  // negative: below the baseline
  int LineSkip(int font) const { return fonts_[size_t(font)].lineSkip; }

  /// A glyph of a font, drawn into the atlas on first use; a character the font lacks is drawn
  /// as '?'. When the atlas is full its glyph area is emptied first (the atlas's Generation()
  /// changes: glyphs found before then must be found again). Null only when even an empty glyph
  /// area cannot take it.
  const Glyph* Find(int font, uint32_t codepoint);
  /// Kerning between two characters, pixels.
  float Kerning(int font, uint32_t left, uint32_t right);

  /// Lays out `text` in a box of `box` pixels (wrapping at width box.x; 0: no wrapping). Glyph
  /// positions go to `out` (replaced).
  void Layout(int font, std::string_view text, platform::Vec2 box, platform::TextAlignment alignment,
              std::vector<PlacedGlyph>& out);

  /// Glyphs drawn so far (for tests and statistics).
  size_t GlyphsDrawn() const { return drawn_; }

 private:
  struct OpenFont {
    std::string name;
    int pixels = 0;
    TTF_Font* font = nullptr;
    int ascent = 0, descent = 0, lineSkip = 0;
  };
  Glyph Draw(const OpenFont& font, uint32_t codepoint);
  std::filesystem::path FileFor(std::string_view name);

  UiAtlas& atlas_;
  platform::Log& log_;
  std::filesystem::path folder_;
  bool ready_ = false;
  std::vector<OpenFont> fonts_;
  std::unordered_map<uint64_t, Glyph> glyphs_;     // by font << 32 | codepoint
  std::unordered_map<uint64_t, float> kerning_;    // by font << 42 | left << 21 | right
  uint64_t generation_ = 0;
  std::vector<std::string> reported_;              // font names already reported missing
  size_t drawn_ = 0;
  struct Line {
    size_t first, last;  // codepoints [first, last)
    float width;
  };
  std::vector<uint32_t> codepoints_;  // scratch of Layout
  std::vector<Line> lines_;
};

/// The next Unicode character of UTF-8 text at `i` (advanced past it); U+FFFD for a broken byte.
uint32_t NextCodepoint(std::string_view text, size_t& i);


}  // namespace frontend
