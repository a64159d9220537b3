// Where widgets lie on the canvas and the screen, in which order they draw, and in what colour.
#include <gtest/gtest.h>

#include "platform/core/resources.h"
#include "platform/math/rotation.h"
#include "ui_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// Compares with a small tolerance because the corners come out of float scaling and rotation. The
// text in what names the case that failed.
void ExpectRect(const UiRect& r, Vec2 min, Vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

using Layout = UiTest;

// The reference area is 1280 x 720. Expand uses the smaller of the two ratios, so the whole area
// fits and the canvas grows along the other side: 2400 x 1080 gives 1.875 and 1.5, so the scale is
// 1.5 and the canvas 2400 / 1.5 = 1600 wide. MatchWidth and MatchHeight take their own ratio
// regardless, which can leave the canvas smaller than the reference, as with 1080 / 1.875 = 576.
TEST_F(Layout, TheCanvasScalesTheReferenceAreaToTheScreen) {
  struct Case {
    int width, height;
    CanvasScaleMode mode;
    float scale;
    Vec2 size;
  } const cases[] = {
      {1280, 720, CanvasScaleMode::Expand, 1.0f, {1280, 720}},
      {2560, 1440, CanvasScaleMode::Expand, 2.0f, {1280, 720}},
      {2400, 1080, CanvasScaleMode::Expand, 1.5f, {1600, 720}},  // a long phone: wider canvas
      {1024, 768, CanvasScaleMode::Expand, 0.8f, {1280, 960}},   // a tablet: taller canvas
      {2400, 1080, CanvasScaleMode::MatchWidth, 1.875f, {1280, 576}},
      {2400, 1080, CanvasScaleMode::MatchHeight, 1.5f, {1600, 720}},
  };
  for (const Case& c : cases) {
    input.SetScreenSize(c.width, c.height);
    canvas.scaleMode = c.mode;
    const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale) << what;
    EXPECT_NEAR(canvas.Size().x, c.size.x, 1e-3f) << what;
    EXPECT_NEAR(canvas.Size().y, c.size.y, 1e-3f) << what;
    // The screen's corners are the canvas's corners; its centre is the origin.
    EXPECT_EQ(canvas.ScreenToCanvas({c.width * 0.5f, c.height * 0.5f}), Vec2(0, 0));
    // Screen pixel (0, 0) is the canvas's lowest x and y, so both systems count y in the same
    // direction and no flip is needed.
    const Vec2 corner = canvas.ScreenToCanvas({0, 0});
    EXPECT_NEAR(corner.x, -c.size.x / 2, 1e-3f) << what;
    EXPECT_NEAR(corner.y, -c.size.y / 2, 1e-3f) << what;
  }
}

// The anchors mark a span inside the parent, and size is added to that span. With anchors (0, 0)
// to (1, 1), a size of -40 makes a width of 1280 - 40 = 1240, from -620 to 620. With equal anchors
// the span is zero and size is the full extent. The pivot then says which point of the rectangle
// lies at the anchor plus position: the top bar's pivot y of 1 hangs its 80 units down from 360 to
// 280.
TEST_F(Layout, RectanglesFollowAnchorsPivotSizeAndPosition) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, size, position;
    Vec2 min, max;  // canvas units
  } const cases[] = {
      {"centred title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {-576, 0}, {-676, -50}, {-476, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-630, -340}, {-530, -290}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {-620, -340}, {620, 340}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {-640, 280}, {640, 360}},
      {"bottom bar moved down", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {600, 100}, {0, -200}, {-300, -560}, {300, -460}},
  };
  for (const Case& c : cases) {
    GameObject& o = Widget(c.name, c.position, c.size);
    auto& rt = *o.GetComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    ExpectRect(rt.CanvasBounds(), c.min, c.max, c.name);
    // Changing the anchors and the pivot moves the rectangle but must leave the stored position as
    // it was given.
    EXPECT_EQ(rt.AnchoredPosition(), c.position) << "the Transform keeps the position";
  }
  // Screen pixels on a screen twice as big: scaled about the screen's centre.
  input.SetScreenSize(2560, 1440);
  const auto& title = *world.Find("centred title")->GetComponent<RectTransform>();
  // The scale is now 2 and the screen's centre is (1280, 720). The canvas x of -676 becomes 1280 -
  // 1352 = -72, so the title starts off the left edge: bounds are not cut to the screen.
  ExpectRect(title.ScreenBounds(), {1280 - 1352, 720 - 100}, {1280 - 952, 720 + 100}, "title on screen");
}

// The panel covers x -100 to 300 and y -100 to 100. Its child is pinned by anchor and pivot to the
// top right corner, (300, 100), and reaches 40 left and 20 down from there.
TEST_F(Layout, ChildrenLieInTheirParentsRectangleAndFollowItsScaleAndTurn) {
  GameObject& panel = Widget("Panel", {100, 0}, {400, 200});
  GameObject& corner = Widget("Corner", {0, 0}, {40, 20}, &panel);
  auto& rt = *corner.GetComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = {1, 1};  // the panel's top right corner
  rt.pivot = {1, 1};
  ExpectRect(rt.CanvasBounds(), {260, 80}, {300, 100}, "corner");

  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});  // about the panel's pivot (its centre)
  // The half-size panel covers 0 to 200 and -50 to 50. The child shrinks with it to 20 x 10, so
  // its corner moves and its own size changes too.
  ExpectRect(rt.CanvasBounds(), {180, 40}, {200, 50}, "corner of the half-size panel");

  panel.GetTransform().SetLocalScale({1, 1, 1});
  panel.GetTransform().SetLocalRotation(Euler(0, 0, 90));  // a quarter turn (x toward y)
  // A quarter turn maps an offset (x, y) from the panel's centre to (-y, x). The corner at (200,
  // 100) goes to (-100, 200), which is (0, 200) on the canvas, and the opposite one at (160, 80)
  // goes to (20, 160). Width and height have changed places.
  ExpectRect(rt.CanvasBounds(), {0, 160}, {20, 200}, "corner of the turned panel");

  // A grouping object without a RectTransform covers its parent.
  GameObject& group = world.CreateObject("Group", &canvasObject.GetTransform());
  GameObject& inGroup = Widget("InGroup", {0, 0}, {0, 0}, &group);
  auto& stretched = *inGroup.GetComponent<RectTransform>();
  stretched.anchorMin = {0, 0};
  stretched.anchorMax = {1, 1};
  ExpectRect(stretched.CanvasBounds(), {-640, -360}, {640, 360}, "stretched in a group");

  // Not below a canvas: no layout.
  GameObject& loose = world.CreateObject("Loose");
  UiLayout layout;
  // Layout tells by its return value that there is no canvas above to measure against, so a caller
  // must check it before using the result.
  EXPECT_FALSE(loose.AddComponent<RectTransform>().Layout(layout));
}

// Canvases are sorted by sortOrder first, and within one canvas parents come before their children
// and siblings follow their order. Inactive objects drop out with everything below them, while a
// disabled Image drops out alone.
TEST_F(Layout, DrawOrderIsCanvasSortOrderThenHierarchy) {
  GameObject& hudObject = world.CreateObject("Hud");
  hudObject.AddComponent<Canvas>().sortOrder = 1;  // made first, drawn last
  canvas.sortOrder = 0;
  Widget("HudPanel", {0, 0}, {10, 10}, &hudObject);
  Widget("A", {0, 0}, {10, 10});
  GameObject& b = Widget("B", {0, 0}, {10, 10});
  // This object carries both an image and a text. It yields two items, with the image first so
  // that the text lies on top.
  Widget("B1", {0, 0}, {10, 10}, &b).AddComponent<Text>().text = "label";
  Widget("C", {0, 0}, {10, 10});
  GameObject& hidden = Widget("Hidden", {0, 0}, {10, 10});
  Widget("UnderHidden", {0, 0}, {10, 10}, &hidden);
  hidden.SetActive(false);
  Widget("Off", {0, 0}, {10, 10}).GetComponent<Image>()->SetEnabled(false);

  std::vector<UiDrawItem> items;
  ui.CollectDrawList(items);
  std::vector<std::string> order;
  for (const UiDrawItem& item : items) {
    order.push_back(item.graphic->GetGameObject().Name() + (item.text ? "(text)" : ""));
    // The stored order must equal the item's place in the list, counted from 0 across both
    // canvases.
    EXPECT_EQ(item.order, int(order.size()) - 1);
  }
  // Stops the test on a mismatch, since the lines below index into the list.
  ASSERT_EQ(order, (std::vector<std::string>{"A", "B", "B1", "B1(text)", "C", "HudPanel"}));
  EXPECT_EQ(items[0].image->sprite, "");
  EXPECT_EQ(items[3].text->text, "label");
}

// The state tint multiplies the image's own colour and does not replace it. Disabled turns (1,
// 0.5, 0, 0.8) into 0.78, 0.39, 0 and an alpha of 0.8 * 0.5 = 0.4.
TEST_F(Layout, AButtonTintsItsImageByItsState) {
  Button& button = MakeButton("Btn_Fly", {0, 0}, {100, 50});
  Image& image = *button.GetGameObject().GetComponent<Image>();
  image.color = {1, 0.5f, 0, 0.8f};
  // Collects a fresh draw list at every call, so it shows the tint of the moment. The button's
  // image is the first item because nothing else is on the canvas.
  auto drawn = [&] {
    std::vector<UiDrawItem> items;
    ui.CollectDrawList(items);
    return items.at(0).color;
  };
  EXPECT_EQ(drawn(), (Color{1, 0.5f, 0, 0.8f}));
  button.SetInteractable(false);
  const Color disabled = drawn();
  EXPECT_FLOAT_EQ(disabled.r, 0.78f);
  EXPECT_FLOAT_EQ(disabled.g, 0.39f);
  EXPECT_FLOAT_EQ(disabled.a, 0.4f);
  button.SetInteractable(true);
  Press({0, 0});
  EXPECT_FLOAT_EQ(drawn().r, 0.78f) << "pressed";
  Release();
  // The image's color field was not touched by the tint, so the drawn colour returns to it
  // exactly.
  EXPECT_EQ(drawn(), image.color);
  // Without a transition the button's state no longer affects the colour, even when it is
  // disabled.
  button.transition = SelectableTransition::None;
  button.SetInteractable(false);
  EXPECT_EQ(drawn(), image.color);
}

// Builds a page from JSON as content does, then reads the fields back from the live components and
// finally clicks the button, so parsing, layout and bindings are tested in one chain.
TEST_F(Layout, ContentBuildsWidgetsWithTheirBindings) {
  const Json doc = Json::parse(R"({
    "name": "Page", "components": [{"type": "Canvas", "sortOrder": 2}],
    "children": [
      {"name": "Panel", "position": [0, -200, 0],
       "components": [{"type": "RectTransform", "size": [600, 100], "anchorMin": [0.5, 0], "anchorMax": [0.5, 0]},
                      {"type": "Image", "sprite": "panel", "color": "#00808080", "imageType": "Filled",
                       "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 1.5}],
       "children": [
         {"name": "Btn", "components": [
           {"type": "RectTransform", "size": [120, 60]},
           {"type": "Image", "sprite": "button"},
           {"type": "Button", "onClick": [{"method": "Pick", "arg": 3}]}]},
         {"name": "Label", "components": [
           {"type": "RectTransform", "size": [300, 40]},
           {"type": "Text", "text": "Fly", "font": "DejaVuSans-Bold", "fontSize": 40, "alignment": "UpperLeft",
            "raycastTarget": false}]}]}]})");
  auto tmpl = world.GetResources().CompileTemplate(doc, "page");
  // An empty template or page ends the test here, because everything below dereferences them.
  ASSERT_TRUE(tmpl);
  GameObject* page = world.Instantiate(*tmpl);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(world.GetLog().Contains("page:")) << world.GetLog().Lines().back();

  const Image& panel = *page->GetTransform().Find("Panel")->GetGameObject().GetComponent<Image>();
  EXPECT_EQ(panel.imageType, ImageType::Filled);
  EXPECT_EQ(panel.fillMethod, FillMethod::Radial360);
  EXPECT_EQ(panel.fillOrigin, 2);
  // The content asks for 1.5, and the fill is clamped to 1.
  EXPECT_EQ(panel.FillAmount(), 1.0f);
  // Alpha is the last pair of digits, 80 in hex or 128. Read from the front it would be 0.
  EXPECT_NEAR(panel.color.a, 128.0f / 255.0f, 1e-6f);
  const Text& label = *page->GetTransform().Find("Panel/Label")->GetGameObject().GetComponent<Text>();
  EXPECT_EQ(label.font, "DejaVuSans-Bold");
  EXPECT_EQ(label.alignment, TextAlignment::UpperLeft);
  // The anchor is the middle of the bottom edge at y -360. The position takes 200 off, giving
  // -560, and half the height of 100 goes each way.
  ExpectRect(panel.GetGameObject().GetComponent<RectTransform>()->CanvasBounds(), {-300, -610}, {300, -510},
             "panel from content");

  // The binding's target lives outside the page: point it at the receiver and click.
  Button& button = *page->GetTransform().Find("Panel/Btn")->GetGameObject().GetComponent<Button>();
  ASSERT_EQ(button.onClick.size(), 1u);
  EXPECT_EQ(button.onClick[0].method, "Pick");
  button.onClick[0].target = &receiver.GetGameObject();
  // The panel's centre at y -560 is below the canvas's bottom edge of -360, where no tap can land.
  // Adding 260 brings the button to -300.
  button.GetGameObject().GetTransform().SetLocalPosition({0, 260, 0});  // up into view, centred at y −300
  Tap({0, -300});
  EXPECT_EQ(receiver.log, (std::vector<std::string>{"Pick 3"}));
}

}  // namespace
