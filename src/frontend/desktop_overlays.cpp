/*
 * Draws the desktop's notices, the key help and the test adverts straight in window pixels, with y
 * rising from the bottom edge. Each Paint derives a scale from the window size and multiplies its
 * layout numbers by it, so 1920 × 1080 gives 1.5. Notices are posted to a board, aged by Step and
 * read back when painted. The advert view keeps state between calls: Paint records where the close
 * button is, and Pointer tests presses against that rectangle.
 */
#include "frontend/desktop_overlays.h"

#include <algorithm>
#include <cmath>

#include "frontend/desktop_controls.h"
#include "platform/ads/ad_service.h"
#include "platform/core/world.h"

namespace frontend {

using namespace platform;

namespace {

constexpr Color kPanel{0.06f, 0.09f, 0.16f, 0.88f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSoftWhite{0.82f, 0.87f, 0.94f, 1};
constexpr Color kOrange{0.94f, 0.54f, 0.14f, 1};
constexpr Color kTeal{0.12f, 0.64f, 0.63f, 1};
constexpr const char* kBold = "DejaVuSans-Bold";
constexpr const char* kRegular = "DejaVuSans";

// Pixels per reference unit: the front end's pages are laid out for 1280 × 720, like the canvases.
float ScaleOf(int width, int height) { return std::max(0.25f, std::min(float(width) / 1280.0f, float(height) / 720.0f)); }

// A sprite over a pixel rectangle, its slices in reference units.
void Box(UiPainter& p, UiAtlas& atlas, const char* sprite, float x, float y, float w, float h, float scale, Color c) {
  p.Sprite(atlas.SpriteOrMissingMark(sprite), UiPainter::Rect(x, y, w, h), {w / scale, h / scale}, c);
}

// Callers pass the font size and the rectangle already scaled to pixels, unlike Box, which takes
// the scale and divides by it.
void Label(UiPainter& p, std::string_view text, const char* font, float pixels, float x, float y, float w, float h,
           TextAlignment align, Color c) {
  p.Text(text, font, pixels, 1, UiPainter::Rect(x, y, w, h), {w, h}, align, c);
}

}  // namespace

void NoticeBoard::Post(std::string text, double seconds) {
  // At most three notices are kept; a fourth pushes out the oldest, even if its time is not up.
  if (notices_.size() >= 3) notices_.erase(notices_.begin());
  notices_.push_back({std::move(text), seconds});
}

void NoticeBoard::Step(double realSeconds) {
  for (Notice& n : notices_) n.secondsLeft -= realSeconds;
  std::erase_if(notices_, [](const Notice& n) { return n.secondsLeft <= 0; });
}

void NoticeOverlay::Paint(UiPainter& p, UiAtlas& atlas, int width, int height) {
  const float s = ScaleOf(width, height);
  float y = 40 * s;
  // Walks from newest to oldest while y grows, so the newest notice sits lowest and older ones
  // stack above it.
  for (auto it = board_.Showing().rbegin(); it != board_.Showing().rend(); ++it) {
    const float fade = float(std::clamp(it->secondsLeft / 0.4, 0.0, 1.0));  // fades out in its last 0.4 s
    // The 64 units of padding exceed the label's two 24-unit insets by 16, which leaves the text
    // some slack. A long text is held to the window width less 40 units.
    const float w = std::min(float(width) - 40 * s, p.MeasureText(it->text, kRegular, 22 * s) + 64 * s);
    const float h = 52 * s, x = (float(width) - w) * 0.5f;
    // The panel's own alpha is multiplied by the fade: with 0.1 s left the fade is 0.25 and the
    // alpha 0.88 × 0.25 = 0.22.
    Box(p, atlas, "pill", x, y, w, h, s, {kPanel.r, kPanel.g, kPanel.b, kPanel.a * fade});
    Label(p, it->text, kRegular, 22 * s, x + 24 * s, y, w - 48 * s, h, TextAlignment::MiddleCenter, {1, 1, 1, fade});
    y += h + 12 * s;
  }
}

void KeyHelpOverlay::Paint(UiPainter& p, UiAtlas& atlas, int width, int height) {
  if (!controls_.HelpShown()) return;
  static constexpr const char* kRows[][2] = {
      {"Arrow keys, W A S D", "bank left / right, nose up / down"},
      {"Shift / Ctrl", "throttle lever up / down"},
      {"Page Up / Page Down", "throttle lever up / down"},
      {"Space", "brakes"},
      {"Escape, Backspace", "back"},
      {"Mouse", "clicks and drags the controls"},
      {"Gamepad", "stick steers, triggers: throttle"},
      {"F2", "recentre: the present lean is level"},
      {"F3 / F4", "steering less / more sensitive"},
      {"F5", "swap nose up and nose down"},
      {"F11, Alt+Enter", "full screen"},
      {"F12", "screenshot to your pictures folder"},
  };
  const float s = ScaleOf(width, height);
  // The 170 units are 90 above the rows for the title and 80 below for the two footer lines; the
  // twelve rows add 408, making 578 of the 720. A new row makes the panel taller by itself.
  const float w = 860 * s, rowHeight = 34 * s, h = (170 + 34 * float(std::size(kRows))) * s;
  const float x = (float(width) - w) * 0.5f, y = (float(height) - h) * 0.5f;
  Box(p, atlas, "panel", x, y, w, h, s, kPanel);
  Label(p, "Controls", kBold, 34 * s, x, y + h - 70 * s, w, 60 * s, TextAlignment::MiddleCenter, kWhite);
  // A label's y is its lower edge, so the first row starts one row height below the title area and
  // later rows step down.
  float row = y + h - 90 * s - rowHeight;
  for (const auto& [keys, action] : kRows) {
    Label(p, keys, kBold, 21 * s, x + 40 * s, row, 300 * s, rowHeight, TextAlignment::MiddleLeft, kOrange);
    Label(p, action, kRegular, 21 * s, x + 340 * s, row, w - 360 * s, rowHeight, TextAlignment::MiddleLeft, kWhite);
    row -= rowHeight;
  }
  Label(p, "Let go of the keys and the aeroplane levels its wings and nose", kRegular, 18 * s, x, y + 44 * s, w, 30 * s,
        TextAlignment::MiddleCenter, kSoftWhite);
  Label(p, "F1 closes this help", kRegular, 18 * s, x, y + 14 * s, w, 30 * s, TextAlignment::MiddleCenter, kSoftWhite);
}

bool AdOverlayView::Grabs() const {
  AdService* ads = world_.Get<AdService>();
  return ads && ads->Network().Overlay().has_value();
}

void AdOverlayView::Pointer(bool down, Vec2 pixels) {
  // An empty rectangle means the last Paint drew no close button, so nothing can be hit.
  const bool over = close_.Size().x > 0 && close_.Contains(pixels);
  if (down) {
    pressed_ = over;
    return;
  }
  // Closing takes a press and a release that both land on the button. A press made before the
  // button appeared, or one dragged off it, does nothing.
  if (pressed_ && over)
    if (AdService* ads = world_.Get<AdService>()) ads->Network().CloseOverlay();
  pressed_ = false;
}

void AdOverlayView::BackKey() {
  if (AdService* ads = world_.Get<AdService>()) ads->Network().CloseOverlay();  // refused until closing is allowed
}

void AdOverlayView::Paint(UiPainter& p, UiAtlas& atlas, int width, int height) {
  // Reset before the early returns below, so a button from an earlier frame cannot be clicked once
  // its advert is gone.
  close_ = {};
  AdService* ads = world_.Get<AdService>();
  if (!ads) return;
  AdNetwork& network = ads->Network();
  const float s = ScaleOf(width, height);
  const float W = float(width), H = float(height);

  // Banners: strips of their size in points (a point: 1/400 of the window's height).
  const float point = std::max(H / 400.0f, 1.0f);
  // Banners are painted first, so a full-window advert covers them. In a window 800 pixels high a
  // point is 2 pixels and a standard banner 640 × 100.
  for (const BannerView& b : network.VisibleBanners()) {
    const Vec2 size = b.size == BannerSize::Standard ? Vec2{320, 50} : b.size == BannerSize::Large ? Vec2{320, 100} : Vec2{300, 250};
    const float w = size.x * point, h = size.y * point, x = (W - w) * 0.5f;
    const float y = b.position == BannerPosition::Top ? H - h : 0;
    Box(p, atlas, "white", x, y, w, h, s, {0.96f, 0.97f, 0.99f, 1});
    // The orange line marks the edge facing the middle of the window: the lower edge of a top
    // banner, the upper edge of a bottom one.
    Box(p, atlas, "white", x, y + (b.position == BannerPosition::Top ? 0 : h - 2 * s), w, 2 * s, s, kOrange);
    Label(p, "Test banner", kBold, 16 * point, x, y + h * 0.45f, w, h * 0.5f, TextAlignment::MiddleCenter, {0.1f, 0.12f, 0.18f, 1});
    Label(p, b.unitId, kRegular, 11 * point, x, y + h * 0.05f, w, h * 0.4f, TextAlignment::MiddleCenter, {0.3f, 0.34f, 0.42f, 1});
  }

  const std::optional<AdOverlay> shown = network.Overlay();
  if (!shown) return;
  const AdOverlay& ad = *shown;
  Box(p, atlas, "white", 0, 0, W, H, s, {0.07f, 0.09f, 0.13f, 1});
  Box(p, atlas, "gradient_up", 0, 0, W, H * 0.6f, s, {kTeal.r, kTeal.g, kTeal.b, 0.35f});
  const float cw = 760 * s, ch = 420 * s, cx = (W - cw) * 0.5f, cy = (H - ch) * 0.5f;
  Box(p, atlas, "panel", cx, cy, cw, ch, s, {0.12f, 0.15f, 0.22f, 0.96f});
  Box(p, atlas, "pill", cx + (cw - 220 * s) * 0.5f, cy + ch - 70 * s, 220 * s, 44 * s, s, kOrange);
  Label(p, "TEST ADVERT", kBold, 20 * s, cx, cy + ch - 70 * s, cw, 44 * s, TextAlignment::MiddleCenter, kWhite);
  const bool rewarded = ad.kind == AdKind::RewardedVideo;
  Label(p, rewarded ? "Rewarded video" : "Interstitial", kBold, 44 * s, cx, cy + ch - 160 * s, cw, 70 * s,
        TextAlignment::MiddleCenter, kWhite);
  Label(p, "Ad unit " + ad.unitId, kRegular, 20 * s, cx, cy + ch - 205 * s, cw, 36 * s, TextAlignment::MiddleCenter, kSoftWhite);
  // Rounded up so the countdown reaches 0 only when the time is really over: 4.2 s shows 5, and
  // 0.1 s still shows 1.
  const int left = int(std::ceil(ad.secondsLeft));
  const std::string countdown = rewarded ? (left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned")
                                         : (left > 0 ? "Ends in " + std::to_string(left) + " s" : "Ending");
  Label(p, countdown, kBold, 30 * s, cx, cy + 120 * s, cw, 50 * s, TextAlignment::MiddleCenter, kWhite);
  // Shown only while closing is possible and the reward is still outstanding.
  if (rewarded && ad.canClose && left > 0)
    Label(p, "Closing now gives no reward", kRegular, 18 * s, cx, cy + 86 * s, cw, 30 * s, TextAlignment::MiddleCenter, kSoftWhite);
  // How far it has run.
  const float bw = cw - 120 * s, bx = cx + 60 * s, by = cy + 50 * s;
  Box(p, atlas, "pill", bx, by, bw, 18 * s, s, {1, 1, 1, 0.15f});
  // With 7.5 s left of 30 this is 0.75, which fills 480 of the bar's 640 units. A total of zero
  // counts as finished and avoids the division.
  const float done = ad.secondsTotal > 0 ? float(std::clamp(1 - ad.secondsLeft / ad.secondsTotal, 0.0, 1.0)) : 1.0f;
  // The filled part is never narrower than its height of 18 units, so the pill keeps its round
  // ends: at 0.01 it would otherwise be 6.4 wide.
  if (done > 0) Box(p, atlas, "pill", bx, by, std::max(bw * done, 18 * s), 18 * s, s, kTeal);

  if (ad.canClose) {
    const float size = 64 * s, x = W - size - 24 * s, y = H - size - 24 * s;
    Box(p, atlas, "circle", x, y, size, size, s, {1, 1, 1, 0.92f});
    Box(p, atlas, "close", x + size * 0.25f, y + size * 0.25f, size * 0.5f, size * 0.5f, s, {0.1f, 0.12f, 0.18f, 1});
    // Stored as lower left and upper right corners for Pointer. The whole square takes clicks,
    // including the corners outside the drawn circle.
    close_ = {{x, y}, {x + size, y + size}};
  }
}

}  // namespace frontend
