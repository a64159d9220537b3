// The UI's triangles before they reach OpenGL: fills covering their share of a widget, sliced
// sprites keeping their corners, text laid out, wrapped and aligned in its rectangle, glyphs drawn
// once and found again after the atlas is emptied, minimap blips, and the front end's own pages
// (test advert, notices). No window: UiCanvasPainter is pure CPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "atlas_picture.h"
#include "frontend/clipboard_share.h"
#include "frontend/desktop_overlays.h"
#include "frontend/ui_pass.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/test_ad_network.h"
#include "platform/math/rotation.h"
#include "platform/presentation/presentation_service.h"
#include "platform/presentation/register.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/ui_fixture.h"

using namespace platform;
using namespace frontend;
using namespace testing_support;

namespace {

struct Box2 {
  Vec2 min{1e9f}, max{-1e9f};
  void Add(Vec2 p) { min = glm::min(min, p), max = glm::max(max, p); }
};

class Paint : public UiTest {
 protected:
  Paint() : sprites(std::filesystem::path(SKYHOP_CONTENT_DIR) / "sprites", world.GetLog()), painter(world.GetLog(), sprites) {}
  const std::vector<UiVertex>& Painted(const std::vector<UiOverlay*>& overlays = {}) {
    painter.Paint(world, overlays, 1280, 720);
    return painter.Vertices();
  }
  static Box2 Bounds(const std::vector<UiVertex>& v, size_t first = 0, size_t last = SIZE_MAX) {
    Box2 b;
    for (size_t i = first; i < std::min(last, v.size()); ++i) b.Add({v[i].x, v[i].y});
    return b;
  }
  static float Area(const std::vector<UiVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
      const Vec2 a{v[i].x, v[i].y}, b{v[i + 1].x, v[i + 1].y}, c{v[i + 2].x, v[i + 2].y};
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
  }
  // The colour at a screen point of everything painted, blended in order over `behind`, the
  // atlas sampled at its nearest pixel.
  Vec3 Composite(const std::vector<UiVertex>& v, Vec2 p, Vec3 behind) {
    const frontend::Image& atlas = picture.Of(painter.Atlas());
    const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
      const Vec2 a{v[i].x, v[i].y}, b{v[i + 1].x, v[i + 1].y}, c{v[i + 2].x, v[i + 2].y};
      const float whole = cross(b - a, c - a), wb = cross(p - a, c - a) / whole, wc = cross(b - a, p - a) / whole;
      if (wb < 0 || wc < 0 || wb + wc > 1) continue;
      const float wa = 1 - wb - wc;
      const float u = (wa * v[i].u + wb * v[i + 1].u + wc * v[i + 2].u) / 65535.0f;
      const float t = (wa * v[i].v + wb * v[i + 1].v + wc * v[i + 2].v) / 65535.0f;
      const uint8_t* texel = atlas.Pixel(int(u * float(atlas.width)), int(t * float(atlas.height)));
      const uint32_t k = v[i].color;
      const Vec3 colour = Vec3(texel[0] * float(k & 255), texel[1] * float(k >> 8 & 255), texel[2] * float(k >> 16 & 255)) / 65025.0f;
      const float alpha = texel[3] * float(k >> 24) / 65025.0f;
      behind = colour * alpha + behind * (1 - alpha);
    }
    return behind;
  }
  Text& Label(const std::string& name, Vec2 position, Vec2 size, const std::string& text, int fontSize = 24) {
    GameObject& o = Widget(name, position, size, nullptr, false);
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = {1, 0, 0, 1};
    return t;
  }
  SpriteLibrary sprites;
  UiCanvasPainter painter;
  testing_support::AtlasPicture picture;
};

}  // namespace

TEST_F(Paint, FillsCoverTheirShareOfTheWidgetFromTheirOrigin) {
  // A 200 × 100 image centred on the screen: pixels 540 … 740 across, 310 … 410 up.
  platform::Image& image = *Widget("Fill", {0, 0}, {200, 100}).GetComponent<platform::Image>();
  image.imageType = ImageType::Filled;
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    Vec2 min, max;  // where the filled part lies, pixels
    float share = -1;  // of the widget's area (the amount where the sweep ends on a corner)
  } const cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, true, {540, 310}, {590, 410}},
      {FillMethod::Horizontal, 1, 0.25f, true, {690, 310}, {740, 410}},
      {FillMethod::Vertical, 0, 0.5f, true, {540, 310}, {740, 360}},
      {FillMethod::Vertical, 1, 0.3f, true, {540, 380}, {740, 410}},
      {FillMethod::Radial360, 2, 0.25f, true, {640, 360}, {740, 410}},   // from the top, clockwise: top right
      {FillMethod::Radial360, 0, 0.25f, false, {640, 310}, {740, 360}},  // from the bottom, anticlockwise: bottom right
      {FillMethod::Radial360, 3, 0.5f, true, {540, 360}, {740, 410}},    // from the left, clockwise: the top half
      {FillMethod::Radial360, 1, 0.125f, true, {640, 310}, {740, 360}},  // from the right, an eighth: toward the bottom corner
      {FillMethod::Radial360, 0, 0.875f, true, {540, 310}, {740, 410}},
      // A sixth from the bottom, clockwise: 60° toward the left edge, which it meets 21.13 % up.
      {FillMethod::Radial360, 0, 1.0f / 6, true, {540, 310}, {640, 360}, 0.125f + 0.5f * 0.2113f * 0.5f},
      {FillMethod::Radial360, 0, 1.0f, true, {540, 310}, {740, 410}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount);
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    const auto& v = Painted();
    const Box2 b = Bounds(v);
    EXPECT_NEAR(b.min.x, c.min.x, 0.01f);
    EXPECT_NEAR(b.min.y, c.min.y, 0.01f);
    EXPECT_NEAR(b.max.x, c.max.x, 0.01f);
    EXPECT_NEAR(b.max.y, c.max.y, 0.01f);
    EXPECT_NEAR(Area(v), 200 * 100 * (c.share < 0 ? c.amount : c.share), 1.0f) << "covers exactly its share";
  }
  image.SetFillAmount(0);
  EXPECT_TRUE(Painted().empty());
}

TEST_F(Paint, SlicedSpritesKeepTheirCornersAndShadowsGoUnderneath) {
  GameObject& o = Widget("Button", {0, 0}, {300, 80});
  platform::Image& image = *o.GetComponent<platform::Image>();
  image.sprite = "rounded";  // 20-unit corners, no shadow
  const auto& v = Painted();
  ASSERT_EQ(v.size(), 9u * 6) << "nine patches";
  std::vector<float> xs;
  for (const UiVertex& p : v) xs.push_back(p.x);
  for (const float x : {490.0f, 510.0f, 770.0f, 790.0f})
    EXPECT_NE(std::find(xs.begin(), xs.end(), x), xs.end()) << "an edge at " << x;

  // A widget smaller than two corners: they shrink together and stay inside it.
  o.GetComponent<RectTransform>()->size = {30, 30};
  const Box2 small = Bounds(Painted());
  EXPECT_EQ(small.min, Vec2(625, 345));
  EXPECT_EQ(small.max, Vec2(655, 375));

  // A translucent panel over its soft shadow: the shadow is black, first, and fades with the
  // image; where the panel's opaque middle covers the shadow's even middle the two are one patch
  // that composites as the two layers would, so those pixels are blended once.
  o.GetComponent<RectTransform>()->size = {300, 80};
  image.sprite = "panel";
  image.color = {0.2f, 0.4f, 0.6f, 0.5f};
  const auto& shadowed = Painted();
  EXPECT_EQ(shadowed.front().color, PackRgba({0, 0, 0, 0.5f}));
  EXPECT_EQ(shadowed.back().color, PackRgba(image.color));
  const Box2 shadow = Bounds(shadowed, 0, 54), all = Bounds(shadowed);
  EXPECT_LT(shadow.min.y, 310 - 5) << "dropped below";
  EXPECT_GT(all.max.x, 790) << "and spread beyond";
  const UiAtlas::Sprite& panel = *painter.Atlas().FindSprite("panel");
  const float spread = float(panel.shadowSpread), middle = (300 - 44) * (80 - 44 - panel.shadowDrop);
  EXPECT_NEAR(Area(shadowed), (300 + 2 * spread) * (80 + 2 * spread) + 300 * 80 - middle, 1.0f) << "the middle once";
  const Vec3 behind{0.9f, 0.8f, 0.1f};
  const float s = picture.Of(painter.Atlas()).Pixel(int(std::lround((panel.shadowUv.u0 + panel.shadowUv.u1) * UiAtlas::kWidth / 2)),
                                                 int(std::lround((panel.shadowUv.v0 + panel.shadowUv.v1) * UiAtlas::kHeight / 2)))[3] / 255.0f;
  const Vec3 twoLayers = Vec3(0.2f, 0.4f, 0.6f) * 0.5f + behind * (1 - 0.5f * s) * 0.5f;
  for (const Vec2 at : {Vec2{640, 350}, Vec2{520, 340}, Vec2{760, 370}}) {
    const Vec3 seen = Composite(shadowed, at, behind);
    EXPECT_NEAR(glm::distance(seen, twoLayers), 0, 2.5f / 255) << "at " << at.x << ", " << at.y;
  }

  image.sprite = "no_such_picture";
  EXPECT_EQ(Painted().size(), 6u) << "the missing-sprite mark, stretched whole";
  Painted();
  size_t reports = 0;
  for (const std::string& line : world.GetLog().Lines()) reports += line.find("\"no_such_picture\"") != std::string::npos;
  EXPECT_EQ(reports, 1u) << "reported once";
  EXPECT_TRUE(world.GetLog().Contains("Canvas/Button"));
}

TEST_F(Paint, TextIsLaidOutInsideItsRectangleWrappedAndAligned) {
  Text& text = Label("Task", {0, 0}, {300, 200}, "Take off, fly through six rings and land at the harbour airfield.");
  struct Case {
    TextAlignment alignment;
    int column, row;  // 0 left / bottom, 1 centre, 2 right / top
  } const cases[] = {
      {TextAlignment::UpperLeft, 0, 2},   {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::LowerRight, 2, 0},
      {TextAlignment::UpperRight, 2, 2},  {TextAlignment::LowerLeft, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.alignment));
    text.alignment = c.alignment;
    const auto& v = Painted();
    ASSERT_FALSE(v.empty());
    const Box2 b = Bounds(v);
    EXPECT_GE(b.min.x, 490 - 2);
    EXPECT_LE(b.max.x, 790 + 1) << "wrapped within the width";
    EXPECT_GT(b.max.y - b.min.y, 60) << "over several lines";
    const float left = b.min.x - 490, right = 790 - b.max.x, bottom = b.min.y - 260, top = 460 - b.max.y;
    // Against the aligned edges the ink sits within a bearing (or a line's ascent or descent).
    if (c.column != 1) EXPECT_LT(c.column == 0 ? left : right, 3.0f) << "left " << left << " right " << right;
    else EXPECT_NEAR(left, right, 3.0f);
    if (c.row != 1) EXPECT_LT(c.row == 0 ? bottom : top, 12.0f) << "bottom " << bottom << " top " << top;
    else EXPECT_NEAR(top, bottom, 8.0f);
    for (const UiVertex& p : v) ASSERT_EQ(p.color, PackRgba({1, 0, 0, 1}));
  }

  // "\n" breaks a line; a word longer than the width stays whole.
  text.alignment = TextAlignment::UpperLeft;
  text.text = "A\nB";
  const auto& two = Painted();
  ASSERT_EQ(two.size(), 12u);
  EXPECT_GT(two[0].y - two[6].y, 20) << "B is a line below A";
  text.text = "Supercalifragilisticexpialidocious";
  EXPECT_GT(Bounds(Painted()).max.x, 790) << "overflows rather than breaking the word";

  // A turned label turns its glyphs with it; a scaled one scales them.
  text.text = "HUD";
  text.alignment = TextAlignment::MiddleCenter;
  const Box2 upright = Bounds(Painted());
  text.GetTransform().SetLocalRotation(Euler({0, 0, 90}));
  const Box2 turned = Bounds(Painted());
  EXPECT_NEAR(turned.max.y - turned.min.y, upright.max.x - upright.min.x, 1.5f);
  EXPECT_NEAR(turned.max.x - turned.min.x, upright.max.y - upright.min.y, 1.5f);
  text.GetTransform().SetLocalRotation(kIdentity);
  text.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  const Box2 half = Bounds(Painted());
  EXPECT_NEAR(half.max.x - half.min.x, (upright.max.x - upright.min.x) * 0.5f, 1.0f);
}

TEST_F(Paint, GlyphsAreDrawnOnceAndFoundAgainAfterTheAtlasEmpties) {
  Text& speed = Label("Speed", {0, 0}, {400, 60}, "Speed 0 m/s", 32);
  for (int i = 0; i < 200; ++i) {
    speed.text = "Speed " + std::to_string(i * 7) + " m/s";
    Painted();
  }
  const size_t drawn = painter.Glyphs().GlyphsDrawn();
  EXPECT_LE(drawn, 20u) << "digits, letters and the slash, each once";
  const size_t vertices = Painted().size();
  for (int i = 0; i < 50; ++i) Painted();
  EXPECT_EQ(painter.Glyphs().GlyphsDrawn(), drawn);
  EXPECT_EQ(Painted().size(), vertices);

  // Many sizes of a long text fill the glyph area; it is emptied and the page painted again, so
  // every glyph quad still samples ink.
  const uint64_t generation = painter.Atlas().Generation();
  speed.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int size = 20; size < 120 && painter.Atlas().Generation() == generation; size += 3) {
    speed.fontSize = size;
    Painted();
  }
  ASSERT_GT(painter.Atlas().Generation(), generation);
  const auto& v = Painted();
  const frontend::Image& atlas = picture.Of(painter.Atlas());
  for (size_t i = 0; i < v.size(); i += 6) {
    const float u = (float(v[i].u) + float(v[i + 2].u)) / 2 / 65535, t = (float(v[i].v) + float(v[i + 2].v)) / 2 / 65535;
    int ink = 0;  // some pixel of the glyph's box has ink
    for (float du = -0.4f; du <= 0.4f; du += 0.1f)
      for (float dv = -0.4f; dv <= 0.4f; dv += 0.1f) {
        const float gu = u + du * float(std::abs(v[i + 2].u - v[i].u)) / 65535, gv = t + dv * float(std::abs(v[i + 2].v - v[i].v)) / 65535;
        ink += atlas.Pixel(int(gu * float(UiAtlas::kWidth)), int(gv * float(UiAtlas::kHeight)))[3] > 0;
      }
    ASSERT_GT(ink, 0) << "glyph quad " << i / 6 << " samples an empty part of the atlas";
    // The clear frame round the glyph, which filtering reads, came with it: no ink of a glyph
    // that had that place before the area was emptied.
    int x0 = UiAtlas::kWidth, y0 = UiAtlas::kHeight, x1 = 0, y1 = 0;  // the glyph's pixels [x0, x1) × [y0, y1)
    for (size_t k = i; k < i + 6; ++k) {
      const int x = int(std::lround(float(v[k].u) / 65535 * float(UiAtlas::kWidth)));
      const int y = int(std::lround(float(v[k].v) / 65535 * float(UiAtlas::kHeight)));
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    for (int y = y0 - 1; y <= y1; ++y)
      for (int x = x0 - 1; x <= x1; ++x)
        if (x < x0 || x >= x1 || y < y0 || y >= y1) {
          ASSERT_EQ(atlas.Pixel(x, y)[3], 0) << "glyph quad " << i / 6 << ", frame pixel " << x << ", " << y;
        }
  }
}

TEST_F(Paint, TheMinimapShowsItsMarkersOnItsDisc) {
  RegisterPresentationTypes();
  world.AddService<PresentationService>();
  GameObject& player = world.CreateObject("Player");
  GameObject& ahead = world.CreateObject("Ahead");
  ahead.GetTransform().SetPosition({0, 0, 750});  // half the range straight ahead
  MinimapMarker& marker = ahead.AddComponent<MinimapMarker>();
  marker.icon = "star";
  marker.color = {0, 1, 0, 1};
  GameObject& disc = Widget("Radar", {0, 0}, {200, 200});
  disc.GetComponent<platform::Image>()->sprite = "circle";
  Minimap& minimap = disc.AddComponent<Minimap>();
  minimap.range = 1500;
  minimap.SetPlayer(&player.GetTransform());
  Frames(1);
  const auto& v = Painted();
  Box2 blip;
  for (const UiVertex& p : v)
    if (p.color == PackRgba(marker.color)) blip.Add({p.x, p.y});
  ASSERT_LT(blip.min.x, blip.max.x) << "the marker is drawn";
  EXPECT_NEAR((blip.min.x + blip.max.x) / 2, 640, 0.5f);
  EXPECT_NEAR((blip.min.y + blip.max.y) / 2, 360 + 50, 0.5f) << "half way up the disc's radius";
}

TEST_F(Paint, TheTestAdvertTakesThePointerAndClosesOnlyWhenAllowedAndARewardNeedsTheWholeVideo) {
  auto made = std::make_unique<TestAdNetwork>(
      TestAdOptions{.loadLatencySeconds = 1, .rewardedSeconds = 15, .closeAfterSeconds = 2, .manualClock = true}, world.GetLog());
  TestAdNetwork& network = *made;
  world.AddService<AdService>(std::move(made));
  network.Initialize("test-app");
  AdOverlayView view(world);
  std::string events;
  RewardedVideoAd& video = network.RewardedVideo();
  video.onRewarded = [&](const AdReward&) { events += "rewarded "; };
  video.onClosed = [&] { events += "closed "; };
  const auto after = [&](double seconds) {
    network.AdvanceClock(seconds);
    Frames(1);
  };
  const auto click = [&](Vec2 at) {
    view.Pointer(true, at);
    view.Pointer(false, at);
    after(0);
  };

  for (const bool watchToTheEnd : {false, true}) {
    SCOPED_TRACE(watchToTheEnd ? "watched to the end" : "closed early");
    events.clear();
    video.Load("unit-video");
    after(1);
    ASSERT_TRUE(video.IsLoaded());
    EXPECT_FALSE(view.Grabs());
    video.Show();
    after(0);
    ASSERT_TRUE(view.Grabs());
    const size_t bare = Painted().size();
    Painted({&view});
    EXPECT_GT(Painted({&view}).size(), bare) << "the advert page is painted";
    EXPECT_EQ(view.CloseButton().Size().x, 0) << "no close button at first";
    view.BackKey();
    after(0.5);
    EXPECT_TRUE(view.Grabs()) << "the back key cannot close it yet";

    after(2);
    Painted({&view});
    const UiRect close = view.CloseButton();
    ASSERT_GT(close.Size().x, 0);
    EXPECT_GT(close.min.x, 1100) << "top right";
    EXPECT_GT(close.min.y, 560);
    click({100, 100});  // beside the button
    EXPECT_TRUE(view.Grabs());
    view.Pointer(true, {100, 100});
    view.Pointer(false, close.Center());  // released on it after pressing elsewhere
    after(0);
    EXPECT_TRUE(view.Grabs());
    if (watchToTheEnd) after(13);
    else click(close.Center());
    EXPECT_FALSE(view.Grabs());
    Painted({&view});
    EXPECT_EQ(view.CloseButton().Size().x, 0);
    EXPECT_EQ(events, watchToTheEnd ? "rewarded closed " : "closed ");
  }
}

TEST_F(Paint, NoticesShowForTheirTimeAndAShareWithoutAWindowSaysSo) {
  auto board = std::make_shared<NoticeBoard>();
  NoticeOverlay overlay(*board);
  EXPECT_TRUE(Painted({&overlay}).empty());
  ClipboardShare share(board, world.GetLog());
  share.Share("Skyhop", "Fly with me: https://example.org/skyhop");
  ASSERT_EQ(board->Showing().size(), 1u);
  EXPECT_EQ(board->Showing()[0].text, "Sharing is not available here") << "no video system in this test";
  EXPECT_TRUE(world.GetLog().Contains("Fly with me: https://example.org/skyhop")) << "the text is not lost";
  const size_t one = Painted({&overlay}).size();
  EXPECT_GT(one, 0u);
  for (int i = 0; i < 4; ++i) board->Post("Notice " + std::to_string(i), 1);
  EXPECT_EQ(board->Showing().size(), 3u) << "three at most";
  board->Step(0.8);
  const uint32_t opaque = PackRgba({1, 1, 1, 1});
  const auto& fading = Painted({&overlay});
  EXPECT_TRUE(std::none_of(fading.begin(), fading.end(), [&](const UiVertex& p) { return p.color == opaque; }))
      << "in their last moments they fade";
  board->Step(0.25);
  EXPECT_TRUE(board->Showing().empty());
  EXPECT_TRUE(Painted({&overlay}).empty());
}
