/*
 * Opens fonts by name and pixel size, renders glyphs into the UI atlas when first needed, and lays
 * out text as placed glyphs. Layout decodes the text with NextCodepoint, breaks it into lines, and
 * asks Find and Kerning about its characters; Find calls Draw on a miss. A font is handled as an
 * index into `fonts_`, which only grows until destruction, so indices stay good. Cached glyphs
 * hold atlas coordinates and are dropped whenever the atlas's generation changes.
 */
#include "frontend/glyph_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"

namespace frontend {

using platform::TextAlignment;
using platform::Vec2;

namespace {

constexpr std::string_view kDefaultFont = "DejaVuSans";
constexpr uint32_t kReplacement = 0xFFFD;

// A font name is a plain file name: letters, digits, '-' and '_' (never a path).
bool PlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

}  // namespace

// Decodes one UTF-8 character at `i`, which must be inside the text. At least one byte is consumed
// even for bad input, so a loop over the text ends.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return uint32_t(static_cast<unsigned char>(text[k])); };
  const uint32_t first = byte(i++);
  if (first < 0x80) return first;
  int extra = 0;
  // Lead bytes C0 and C1 could only begin overlong forms, and F5 upward lies beyond Unicode, so
  // both fall through to the replacement character.
  if (first >= 0xC2 && first < 0xE0) extra = 1;
  else if (first >= 0xE0 && first < 0xF0) extra = 2;
  else if (first >= 0xF0 && first < 0xF5) extra = 3;
  else return kReplacement;
  // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. For C3 A9, C3 gives
  // 3, and 3 << 6 | 0x29 is E9, "é".
  uint32_t cp = first & (0x7Fu >> (extra + 1));
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so C3 41 yields a replacement character and then "A".
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

GlyphCache::GlyphCache(UiAtlas& atlas, platform::Log& log, std::filesystem::path fontFolder)
    : atlas_(atlas), log_(log), folder_(std::move(fontFolder)), generation_(atlas.Generation()) {
  if (TTF_Init() != 0) {
    log_.Write(std::string("Text: the font library does not start: ") + TTF_GetError());
    return;
  }
  ready_ = true;
  // Opening the default font once at start shows whether text can be drawn at all.
  if (Font(kDefaultFont, 16) < 0) {
    log_.Write("Text: the default font " + FileFor(kDefaultFont).string() +
               " does not open; install fonts-dejavu-core. Text is not drawn");
    ready_ = false;
  }
}

GlyphCache::~GlyphCache() {
  // Fonts are closed before the library shuts down, as SDL_ttf requires.
  for (OpenFont& f : fonts_)
    if (f.font) TTF_CloseFont(f.font);
  if (TTF_WasInit() > 0) TTF_Quit();
}

std::filesystem::path GlyphCache::FileFor(std::string_view name) { return folder_ / (std::string(name) + ".ttf"); }

// Each pair of name and size has its own entry, since metrics and glyph pixels differ by size.
// Sizes are held to 1 … 512 before the search, so 0 and 1 share an entry.
int GlyphCache::Font(std::string_view name, int pixels) {
  if (TTF_WasInit() <= 0) return -1;
  pixels = std::clamp(pixels, 1, 512);
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i].pixels == pixels && fonts_[i].name == name) return fonts_[i].font ? int(i) : -1;
  OpenFont f;
  f.name = std::string(name);
  f.pixels = pixels;
  if (PlainName(name)) f.font = TTF_OpenFont(FileFor(name).c_str(), pixels);
  if (!f.font) {
    // Checked by name alone, so a missing font is logged once and not again for each size.
    if (std::find(reported_.begin(), reported_.end(), f.name) == reported_.end()) {
      reported_.push_back(f.name);
      if (name != kDefaultFont)
        log_.Write("Text: no font \"" + f.name + "\" (" + (PlainName(name) ? FileFor(name).string() : "not a font name") +
                   "); drawn with " + std::string(kDefaultFont) + " (fonts: DejaVuSans, DejaVuSans-Bold, …)");
    }
    fonts_.push_back(f);  // remembered, so the file is not looked for every frame
    return name == kDefaultFont ? -1 : Font(kDefaultFont, pixels);
  }
  f.ascent = TTF_FontAscent(f.font);
  f.descent = TTF_FontDescent(f.font);
  f.lineSkip = TTF_FontLineSkip(f.font);
  fonts_.push_back(f);
  return int(fonts_.size() - 1);
}

// Measures and renders one glyph and puts its inked part in the atlas. A width of -1 tells Find
// that the atlas had no room; a blank glyph keeps its advance, so spaces still move the pen.
Glyph GlyphCache::Draw(const OpenFont& font, uint32_t codepoint) {
  Glyph g;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font.font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return g;
  g.advance = float(advance);
  if (maxX <= minX || maxY <= minY) return g;  // blank: a space
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font.font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!surface) return g;
  // The surface is one line tall (its top at the ascent) and starts at the pen or at the glyph's
  // left edge when that lies left of the pen. Only the inked part goes into the atlas.
  const auto alphaAt = [&](int x, int y) {
    // Rows are stepped by the surface's pitch, which may include padding beyond four bytes a
    // pixel.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
    uint32_t pixel;
    std::memcpy(&pixel, row + size_t(x) * 4, 4);
    return uint8_t(pixel >> 24);  // ARGB8888
  };
  // Starts as an inside-out box, so x1 stays below x0 if no pixel has ink.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alphaAt(x, y) > 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= x0) {
    g.width = x1 - x0 + 1;
    g.height = y1 - y0 + 1;
    g.left = std::min(0, minX) + x0;
    // Surface rows count down, while glyph positions count up from the baseline: with an ascent of
    // 15, a last inked row of 14 gives 0 and one of 18 gives -4, a descender.
    g.bottom = font.ascent - (y1 + 1);
    std::vector<uint8_t> alpha(size_t(g.width) * size_t(g.height));
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) alpha[size_t(y) * size_t(g.width) + size_t(x)] = alphaAt(x0 + x, y0 + y);
    if (!atlas_.PlaceAlpha(g.width, g.height, alpha.data(), g.width, g.uv)) g.width = -1;  // no room
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return g;
}

// The pointer is good only until the glyphs are next cleared, which a later call can do.
const Glyph* GlyphCache::Find(int font, uint32_t codepoint) {
  if (font < 0 || size_t(font) >= fonts_.size() || !fonts_[size_t(font)].font) return nullptr;
  if (generation_ != atlas_.Generation()) {
    glyphs_.clear();
    generation_ = atlas_.Generation();
  }
  // Font in the high half, character in the low: font 2 with "A" (0x41) is 0x200000041.
  const uint64_t key = uint64_t(font) << 32 | codepoint;
  if (const auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  const OpenFont& f = fonts_[size_t(font)];
  // A character the font lacks is shown as "?", stored under its own key so that the next lookup
  // is direct. "?" itself skips this test, which ends the recursion.
  if (codepoint != '?' && !TTF_GlyphIsProvided32(f.font, codepoint)) {
    const Glyph* fallback = Find(font, '?');
    return fallback ? &glyphs_.emplace(key, *fallback).first->second : nullptr;
  }
  Glyph g = Draw(f, codepoint);
  if (g.width < 0) {
    // The glyph area is full: start it afresh (the caller's earlier glyphs are gone with it).
    atlas_.ClearGlyphs();
    glyphs_.clear();
    // Taken again after the clearing, or the next call would see a changed generation and throw
    // away the new glyphs.
    generation_ = atlas_.Generation();
    g = Draw(f, codepoint);
    // No room even in an emptied area: the glyph cannot be placed, and a further try would not
    // help.
    if (g.width < 0) return nullptr;
  }
  ++drawn_;
  return &glyphs_.emplace(key, g).first->second;
}

float GlyphCache::Kerning(int font, uint32_t left, uint32_t right) {
  if (font < 0 || size_t(font) >= fonts_.size() || !fonts_[size_t(font)].font) return 0;
  // Each character gets 21 bits of the key; a larger value would spill into its neighbour's.
  // Unicode ends at 10FFFF, which fits.
  if (left > 0x1FFFFF || right > 0x1FFFFF) return 0;
  const uint64_t key = uint64_t(font) << 42 | uint64_t(left) << 21 | right;
  if (const auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  const float k = float(TTF_GetFontKerningSizeGlyphs32(fonts_[size_t(font)].font, left, right));
  kerning_.emplace(key, k);
  return k;
}

// Places glyphs in pixels from the box's lower left corner, y upward. Line breaking comes first,
// because the vertical alignment needs the number of lines.
void GlyphCache::Layout(int font, std::string_view text, Vec2 box, TextAlignment alignment, std::vector<PlacedGlyph>& out) {
  out.clear();
  if (font < 0 || size_t(font) >= fonts_.size() || !fonts_[size_t(font)].font || text.empty()) return;
  codepoints_.clear();
  for (size_t i = 0; i < text.size();) codepoints_.push_back(NextCodepoint(text, i));
  const auto advance = [&](size_t i) {
    const Glyph* g = Find(font, codepoints_[i]);
    return g ? g->advance : 0.0f;
  };
  const auto kern = [&](size_t i) { return Kerning(font, codepoints_[i - 1], codepoints_[i]); };
  // Width of [first, last) without its trailing spaces.
  const auto measure = [&](size_t first, size_t last) {
    while (last > first && codepoints_[last - 1] == ' ') --last;
    float w = 0;
    for (size_t i = first; i < last; ++i) w += advance(i) + (i > first ? kern(i) : 0.0f);
    return w;
  };

  // Lines: paragraphs at '\n', broken after the last space that keeps a line within the width.
  lines_.clear();
  const float wrap = box.x;
  size_t start = 0;
  // Runs one step past the end so that the last paragraph is closed like the others; a final
  // newline therefore adds an empty line.
  for (size_t p = 0; p <= codepoints_.size(); ++p) {
    if (p < codepoints_.size() && codepoints_[p] != '\n') continue;
    size_t breakAt = SIZE_MAX;
    float pen = 0;
    for (size_t i = start; i < p; ++i) {
      pen += advance(i) + (i > start ? kern(i) : 0.0f);
      // A space never breaks a line itself, even past the width; it only marks where a later
      // character may.
      if (codepoints_[i] == ' ') {
        breakAt = i;
        continue;
      }
      // With glyphs 10 wide and a width of 55, "aa bb cc" reaches 70 at the first "c": the line
      // ends before the second space, 50 wide. A word with no space before it on its line runs
      // over, and a width of 0 or less turns wrapping off.
      if (wrap > 0 && pen > wrap && breakAt != SIZE_MAX) {
        lines_.push_back({start, breakAt, measure(start, breakAt)});
        start = breakAt + 1;
        breakAt = SIZE_MAX;
        // The characters since the break now belong to the new line, so the pen restarts at their
        // width.
        pen = measure(start, i + 1);
      }
    }
    lines_.push_back({start, p, measure(start, p)});
    start = p + 1;
  }

  const OpenFont& f = fonts_[size_t(font)];
  // The descent is negative, so subtracting it adds height. Three lines with skip 19, ascent 15
  // and descent -4 take 2 × 19 + 19 = 57.
  const float block = float(lines_.size() - 1) * float(f.lineSkip) + float(f.ascent - f.descent);
  float top = box.y;  // upper
  if (alignment == TextAlignment::MiddleLeft || alignment == TextAlignment::MiddleCenter || alignment == TextAlignment::MiddleRight)
    top = (box.y + block) * 0.5f;
  else if (alignment == TextAlignment::LowerLeft || alignment == TextAlignment::LowerCenter || alignment == TextAlignment::LowerRight)
    top = block;
  // Relies on the enum listing left, centre and right in turn within each row.
  const int column = int(alignment) % 3;  // 0 left, 1 centre, 2 right
  // Whole pixels keep the glyph bitmaps sharp. In a box 100 tall, the middle-aligned block of 57
  // has its top at 78.5 and, with ascent 15, its first baseline at 64.
  float baseline = std::round(top - float(f.ascent));
  for (const Line& line : lines_) {
    float x = column == 0 ? 0 : column == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
    x = std::round(x);
    for (size_t i = line.first; i < line.last; ++i) {
      if (i > line.first) x += kern(i);
      const Glyph* g = Find(font, codepoints_[i]);
      if (!g) continue;
      if (g->width > 0) out.push_back({*g, x + float(g->left), baseline + float(g->bottom)});
      x += g->advance;
    }
    baseline -= float(f.lineSkip);
  }
}

}  // namespace frontend
