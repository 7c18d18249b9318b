// Rectangles on scaled canvases, the UI ray cast and pointer events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "support/input_helpers.h"
#include "support/ui_builders.h"

using namespace engine;

namespace {

// Checks layout, hit testing and pointer dispatch against a running World, with numbers that can
// be worked out by hand. The layout tests place rectangles in canvas units and compare their
// corners in screen pixels, which also serve as world space. The pointer tests build buttons under
// a canvas, inject presses, moves and releases in pixels, and compare the names that the click
// listeners append to a shared list. On the 540 x 960 screen of both fixtures a canvas unit is
// half a pixel, so sizes and offsets halve on their way to the expected corners.
void ExpectNear(Vec3 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// GetWorldCorners fills the array clockwise from the bottom left. Checking all four corners, not
// just the two given, also catches a wrong order or an unexpected rotation.
void ExpectCorners(const RectTransform& rt, Vec2 bottomLeft, Vec2 topRight) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  ExpectNear(c[0], bottomLeft, "bottom-left");
  ExpectNear(c[1], {bottomLeft.x, topRight.y}, "top-left");
  ExpectNear(c[2], topRight, "top-right");
  ExpectNear(c[3], {topRight.x, bottomLeft.y}, "bottom-right");
}

// ---- layout ----

class HalfScreenTest : public ::testing::Test {
 protected:
  // The 1080 x 1920 design shown on a 540 x 960 screen: one canvas unit is half a pixel.
  World world{EngineConfig{.screenWidth = 540, .screenHeight = 960}};
  // Members are built in declaration order, so the world already exists when MakeCanvas runs,
  // which gets no world passed to it. Keep this below world.
  Canvas* canvas = MakeCanvas();
};

// The scale is 540 / 1080 = 0.5. rect() answers in canvas units and so stays at the design size,
// while the world corners come out in pixels.
TEST_F(HalfScreenTest, CanvasCoversTheScreenInReferenceUnits) {
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  Rect r = canvas->rectTransform().rect();
  EXPECT_FLOAT_EQ(r.width, 1080);
  EXPECT_FLOAT_EQ(r.height, 1920);
  ExpectCorners(canvas->rectTransform(), {0, 0}, {540, 960});
}

// For the centred rect the anchor is the screen centre (270, 480). The position (100, 200) adds
// (50, 100) pixels, which puts the pivot at (320, 580), and half of the 100 x 50 pixel size on
// either side gives the corners.
TEST_F(HalfScreenTest, CornersOfCentredAndCornerAnchoredRects) {
  GameObject* a = GameObject::Create("Centred", &canvas->gameObject());
  ExpectCorners(PlaceRect(a, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {200, 100}), {270, 555}, {370, 605});

  // Pinned 20 units in from the right and 30 down from the top.
  GameObject* b = GameObject::Create("TopRight", &canvas->gameObject());
  // The anchor is (540, 960) and the offset (-10, -15) pixels. With the pivot at the rect's own
  // top right, (530, 945) is that corner and the 50 pixel size extends left and down from it.
  ExpectCorners(PlaceRect(b, {1, 1}, {1, 1}, {-20, -30}, {100, 100}, {1, 1}), {480, 895}, {530, 945});

  // Left-top anchor with a top-left pivot: a zero-size marker at a point.
  GameObject* c = GameObject::Create("Marker", &canvas->gameObject());
  ExpectCorners(PlaceRect(c, {0, 1}, {0, 1}, {20, -30}, {0, 0}, {0, 1}), {10, 945}, {10, 945});
}

// Local points are measured from the pivot, here the rect's centre at pixel (320, 580). The
// top-right corner lies (50, 25) pixels away, and dividing by the scale 0.5 gives (100, 50) units.
TEST_F(HalfScreenTest, ScreenPointsConvertToLocalAndWorldPoints) {
  GameObject* a = GameObject::Create("Panel", &canvas->gameObject());
  RectTransform& rt = PlaceRect(a, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {200, 100});
  Vec2 local;
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rt, {320, 580}, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rt, {370, 605}, local));
  EXPECT_NEAR(local.x, 100, 1e-3f) << "pixels become canvas units";
  EXPECT_NEAR(local.y, 50, 1e-3f);
  Vec3 world3;
  ASSERT_TRUE(RectTransform::ScreenPointToWorldPointInRectangle(rt, {300, 590}, world3));
  ExpectNear(world3, {300, 590}, "world space is screen pixels");
  // The rect ends at x = 370 and y = 605, so the two points lie one pixel inside the corner and
  // one pixel beyond the right edge.
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rt, {369, 604}));
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {371, 580}));
}

// The pivot sits at the screen centre (270, 480), so a point 40 pixels above it has local x = 40
// and y = 0.
TEST_F(HalfScreenTest, RotationAndScaleComeFromTheTransform) {
  GameObject* a = GameObject::Create("Dial", &canvas->gameObject());
  RectTransform& rt = PlaceRect(a, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  a->transform().SetLocalEulerAngles({0, 0, 90});
  a->transform().SetLocalScale({2, 2, 1});
  // Local +x now points up the screen; one local unit is 0.5 * 2 = 1 pixel.
  Vec2 local;
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rt, {270, 520}, local));
  EXPECT_NEAR(local.x, 40, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // The corners turn with it: the local bottom-left now lies lower right.
  Vec3 c[4];
  rt.GetWorldCorners(c);
  // A quarter turn maps (x, y) to (-y, x). The local bottom-left (-100, -50) becomes (50, -100),
  // and added to (270, 480) that is (320, 380). The array index stays with the local corner,
  // wherever it lands on the screen.
  ExpectNear(c[0], {320, 380}, "bottom-left");
  ExpectNear(c[1], {220, 380}, "top-left");
  ExpectNear(c[2], {220, 580}, "top-right");
  ExpectNear(c[3], {320, 580}, "bottom-right");
}

// The panel covers pixels 0 to 200 both ways. The child's anchor (1, 1) means the panel's top
// right, not the canvas's, so its 40 units end at 200 and start at 180.
TEST_F(HalfScreenTest, NestedRectsUseTheirParentsRectangle) {
  GameObject* panel = GameObject::Create("Panel", &canvas->gameObject());
  PlaceRect(panel, {0, 0}, {0, 0}, {0, 0}, {400, 400}, {0, 0});
  GameObject* child = GameObject::Create("Child", panel);
  RectTransform& rt = PlaceRect(child, {1, 1}, {1, 1}, {0, 0}, {40, 40}, {1, 1});
  ExpectCorners(rt, {180, 180}, {200, 200});
  EXPECT_EQ(rt.canvas(), canvas);
  EXPECT_EQ(rt.parentRect(), panel->GetComponent<RectTransform>());
}

// One screen and what the canvas should make of it. canvasSize is the screen size divided by
// scale, in canvas units.
struct ScaleCase {
  int screenW, screenH;
  float match;
  float scale;
  Vec2 canvasSize;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleBlendsWidthAndHeightRatios) {
  const ScaleCase& c = GetParam();
  World world{EngineConfig{.screenWidth = c.screenW, .screenHeight = c.screenH}};
  Canvas* canvas = MakeCanvas("Canvas", c.match);
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
  Rect r = canvas->rectTransform().rect();
  // The tolerance is wider than for the scale because the expected sizes are rounded, such as 1080
  // / 1.118034 = 965.98.
  EXPECT_NEAR(r.width, c.canvasSize.x, 0.05f);
  EXPECT_NEAR(r.height, c.canvasSize.y, 0.05f);
  ExpectCorners(canvas->rectTransform(), {0, 0}, {static_cast<float>(c.screenW), static_cast<float>(c.screenH)});
}

// A match of 0 takes the width ratio and 1 the height ratio. In between they blend geometrically:
// for 1080 x 2400 at 0.5 the ratios 1 and 1.25 give sqrt(1.25) = 1.118034, not the plain average
// 1.125.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1, {1080, 1920}},
                                           ScaleCase{540, 960, 1, 0.5f, {1080, 1920}},
                                           ScaleCase{1080, 2400, 0, 1, {1080, 2400}},       // tall phone, width wins
                                           ScaleCase{1080, 2400, 1, 1.25f, {864, 1920}},    // height wins
                                           ScaleCase{1080, 2400, 0.5f, 1.118034f, {965.98f, 2146.6f}},
                                           ScaleCase{1536, 2048, 0, 1.422222f, {1080, 1440}}));  // tablet

// Expand keeps the whole reference area on screen, Shrink fills the screen with it.
TEST(CanvasScaleFitTest, ExpandAndShrinkTakeTheSmallerAndTheLargerRatio) {
  using Fit = Canvas::ScreenMatchMode;
  struct Case {
    Fit fit;
    Vec2 screen;
    float scale;
  };
  const Vec2 reference{1080, 1920};
  // On 1920 x 1080 the width ratio is 1920 / 1080 = 1.7778 and the height ratio 1080 / 1920 =
  // 0.5625. Expand takes the smaller and Shrink the larger, while MatchWidthOrHeight with match 0
  // takes the width ratio, which happens to be the larger one here.
  for (const Case& c : {Case{Fit::Expand, {1920, 1080}, 0.5625f}, Case{Fit::Expand, {1536, 2048}, 1.0666667f},
                        Case{Fit::Expand, {1080, 2400}, 1}, Case{Fit::Expand, {1440, 2560}, 1.3333333f},
                        Case{Fit::Shrink, {1920, 1080}, 1.7777778f}, Case{Fit::MatchWidthOrHeight, {1920, 1080}, 1.7777778f}}) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    EXPECT_NEAR(Canvas::ComputeScaleFactor(Canvas::ScaleMode::ScaleWithScreenSize, c.fit, reference, 0, 1, c.screen),
                c.scale, 1e-4f);
  }
  // With ConstantPixelSize the fixed factor 2 comes back as it is; reference, fit and screen play
  // no part in the result.
  EXPECT_EQ(Canvas::ComputeScaleFactor(Canvas::ScaleMode::ConstantPixelSize, Fit::Expand, reference, 0, 2, {1920, 1080}),
            2);
}

// With anchors at opposite corners, sizeDelta is added to the parent's size: -40 around a centred
// pivot leaves an inset of 20 on each side. The title hangs from the background's top edge, so its
// top is at 1900 - 100 = 1800 at first and at 2380 - 100 = 2280 on the taller screen.
TEST(CanvasLayoutTest, StretchedRectsFollowAScreenChangeAndKeepTheirInsets) {
  World world;
  Canvas* canvas = MakeCanvas();
  GameObject* bg = GameObject::Create("Background", &canvas->gameObject());
  RectTransform& stretched = PlaceRect(bg, {0, 0}, {1, 1}, {0, 0}, {-40, -40});
  GameObject* title = GameObject::Create("Title", bg);
  RectTransform& top = PlaceRect(title, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 80}, {0.5f, 1});
  ExpectCorners(stretched, {20, 20}, {1060, 1900});
  ExpectCorners(top, {390, 1720}, {690, 1800});

  world.GetService<Screen>().SetSize(1080, 2400);  // a taller screen
  world.Step(1.0f / 60);

  EXPECT_FLOAT_EQ(stretched.rect().height, 2360);
  EXPECT_EQ(stretched.offsetMin(), (Vec2{20, 20}));
  EXPECT_EQ(stretched.offsetMax(), (Vec2{-20, -20}));
  ExpectCorners(stretched, {20, 20}, {1060, 2380});
  EXPECT_EQ(top.anchoredPosition(), (Vec2{0, -100}));
  ExpectCorners(top, {390, 2200}, {690, 2280});
}

TEST(CanvasLayoutTest, OffsetsAndSizeWithCurrentAnchors) {
  World world;
  Canvas* canvas = MakeCanvas();
  GameObject* g = GameObject::Create("Bar", &canvas->gameObject());
  RectTransform& rt = PlaceRect(g, {0, 0}, {1, 0}, {0, 50}, {0, 100});
  // Offsets run from the anchors to the rect's corners. The anchors span the bottom edge from x =
  // 0 to 1080, so 10 and -30 put the sides at 10 and 1050.
  rt.SetOffsetMin({10, 0});
  rt.SetOffsetMax({-30, 100});
  ExpectCorners(rt, {10, 0}, {1050, 100});
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  EXPECT_FLOAT_EQ(rt.rect().width, 500);
  // The anchors stay stretched over 1080 units, so a width of 500 has to be stored as 500 - 1080 =
  // -580.
  EXPECT_FLOAT_EQ(rt.sizeDelta().x, -580);
}

// ---- ray cast and pointer events ----

class PointerTest : public ::testing::Test {
 protected:
  World world{EngineConfig{.screenWidth = 540, .screenHeight = 960}};
  // The order of these members matters: root reads canvas, and both need the world above them.
  Canvas* canvas = MakeCanvas();
  GameObject* root = &canvas->gameObject();
  EventSystem& events = world.GetService<EventSystem>();

  // A button counting its clicks; pos and size in canvas units from the centre.
  Button* MakeButton(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    Button* b = MakeUI<Button>(name, parent ? parent : root, pos, size);
    // The name is captured by value because the parameter is a reference that may be gone by the
    // time of the click.
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // Canvas units from the centre to screen pixels.
  static Vec2 Px(Vec2 units) { return {270 + units.x / 2, 480 + units.y / 2}; }

  std::vector<std::string> clicks;
};

// The three further frames would show a click that is repeated after the release.
TEST_F(PointerTest, TapClicksOnceThroughInjectedInput) {
  MakeButton("Start", {0, 0}, {200, 100});
  Tap(world, Px({0, 0}));
  world.Run(3);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Start"}));
}

TEST_F(PointerTest, ButtonsThatMustNotClick) {
  struct Case {
    const char* what;
    std::function<void(Button&)> spoil;
  };
  std::vector<Case> cases = {
      {"not interactable", [](Button& b) { b.SetInteractable(false); }},
      {"group not interactable",
       [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->interactable = false; }},
      {"group blocks no raycasts",
       [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"graphic is no raycast target", [](Button& b) { b.GetComponent<Image>()->raycastTarget = false; }},
      {"graphic disabled", [](Button& b) { b.GetComponent<Image>()->SetEnabled(false); }},
      {"object inactive", [](Button& b) { b.gameObject().SetActive(false); }},
      {"button disabled", [](Button& b) { b.SetEnabled(false); }},
  };
  // Each button takes the same spot, so the last one is destroyed at once and cannot influence the
  // next case. Clearing the list keeps a failed case from failing the ones after it.
  for (auto& c : cases) {
    Button* b = MakeButton(c.what, {0, 0}, {200, 100});
    c.spoil(*b);
    Tap(world, Px({0, 0}));
    EXPECT_TRUE(clicks.empty()) << c.what;
    DestroyImmediate(&b->gameObject());
    clicks.clear();
  }
}

// The group sits on the overlay, not on the button, so this also shows that blocksRaycasts reaches
// down to children. Both buttons cover the tapped point.
TEST_F(PointerTest, AGroupThatBlocksNoRaycastsLetsThePressThrough) {
  MakeButton("Below", {0, 0}, {400, 400});
  GameObject* overlay = GameObject::Create("Overlay", root);
  PlaceRect(overlay, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  overlay->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  MakeButton("Above", {0, 0}, {200, 200}, overlay);
  Tap(world, Px({0, 0}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

// In units from the centre, First spans x from -150 to 150 and Second from -100 to 200. So 0 lies
// in both and -120 in First alone. RaycastAll lists its hits front to back.
TEST_F(PointerTest, OnlyTheTopMostOfOverlappingButtonsClicks) {
  MakeButton("First", {0, 0}, {300, 300});
  MakeButton("Second", {50, 0}, {300, 300});  // a later sibling draws on top
  Tap(world, Px({0, 0}));
  Tap(world, Px({-120, 0}));  // only the first lies here
  EXPECT_EQ(clicks, (std::vector<std::string>{"Second", "First"}));

  auto hits = events.RaycastAll(Px({0, 0}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "Second");
  EXPECT_EQ(hits[1].gameObject->name(), "First");
}

// Popup is created before Hud, so by hierarchy alone Hud would be on top; order 10 against 0 turns
// that round. The nested canvas then wins with 20, although its root canvas is the fixture's. It
// still reports that root's scale of 0.5.
TEST_F(PointerTest, CanvasSortingOrderBeatsHierarchyOrder) {
  Canvas* popup = MakeCanvas("Popup", 0, 10);  // a later root, but drawn above
  Canvas* hud = MakeCanvas("Hud", 0, 0);
  MakeButton("PopupButton", {0, 0}, {200, 200}, &popup->gameObject());
  MakeButton("HudButton", {0, 0}, {200, 200}, &hud->gameObject());
  Tap(world, Px({0, 0}));
  // A nested canvas overriding its order lifts its subtree above both.
  GameObject* nested = GameObject::Create("Nested", root);
  PlaceRect(nested, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* nc = nested->AddComponent<Canvas>();
  nc->overrideSorting = true;
  nc->sortingOrder = 20;
  MakeButton("NestedButton", {0, 0}, {200, 200}, nested);
  Tap(world, Px({0, 0}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"PopupButton", "NestedButton"}));
  EXPECT_FLOAT_EQ(nc->scaleFactor(), 0.5f);
  EXPECT_EQ(nc->rootCanvas(), canvas);
}

// A move counts at once, without a Step. The button reaches 100 units sideways and 50 up and down,
// so (90, 40) is inside and (0, 300) hits nothing, as the bare canvas is no hit itself.
TEST_F(PointerTest, PointerOverUI) {
  MakeButton("Setting", {0, 0}, {200, 100});
  Input& input = world.GetService<Input>();
  input.InjectPointerMove(Px({0, 0}));
  EXPECT_TRUE(events.IsPointerOverUI());
  input.InjectPointerMove(Px({0, 300}));
  EXPECT_FALSE(events.IsPointerOverUI());
  EXPECT_TRUE(events.IsPointerOverUI(Px({90, 40})));
  EXPECT_EQ(events.FirstHit(Px({0, 0}))->name(), "Setting");
  EXPECT_EQ(events.FirstHit(Px({0, 300})), nullptr);
}

// Press and release fall in separate frames and on different buttons, and neither of the two may
// report a click.
TEST_F(PointerTest, ReleasingOverAnotherButtonIsNoClick) {
  MakeButton("A", {-200, 0}, {100, 100});
  MakeButton("B", {200, 0}, {100, 100});
  world.GetService<Input>().InjectPointerDown(Px({-200, 0}));
  world.Step(1.0f / 60);
  world.GetService<Input>().InjectPointerUp(Px({200, 0}));
  world.Step(1.0f / 60);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, AClickThatChangesSceneEndsThePressCleanly) {
  Button* b = MakeButton("Home", {0, 0}, {200, 100});
  // This listener replaces the scene while the click is still being delivered, so the event system
  // has to finish the press although the button's scene is being replaced. From here on the test
  // goes through world and events and no longer uses b or root.
  b->onClick.AddListener([this] { world.ReplaceActiveScene("LoadScene"); });
  Tap(world, Px({0, 0}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Home"}));
  EXPECT_EQ(world.activeScene().name(), "LoadScene");
  EXPECT_FALSE(events.IsPointerOverUI(Px({0, 0})));
  Tap(world, Px({0, 0}));  // nothing left to hit
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerTest, PressedLookWhileHeld) {
  Button* b = MakeButton("Hold", {0, 0}, {200, 100});
  Image* img = b->GetComponent<Image>();
  world.GetService<Input>().InjectPointerDown(Px({0, 0}));
  world.Step(1.0f / 60);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(img->drawColor(), b->pressedColor);
  world.GetService<Input>().InjectPointerUp(Px({0, 0}));
  world.Step(1.0f / 60);
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(img->drawColor(), Color::White());
  // The disabled colour shows without another Step.
  b->SetInteractable(false);
  EXPECT_EQ(img->drawColor(), b->disabledColor);
}

// The first tap reaches both listeners, the second only the one from MakeButton, and the third
// none. That makes one count in extra and two entries in clicks.
TEST_F(PointerTest, ListenersAreRemovedById) {
  Button* b = MakeButton("Btn", {0, 0}, {200, 100});
  int extra = 0;
  int id = b->onClick.AddListener([&] { ++extra; });
  Tap(world, Px({0, 0}));
  b->onClick.RemoveListener(id);
  Tap(world, Px({0, 0}));
  b->onClick.RemoveAllListeners();
  Tap(world, Px({0, 0}));
  EXPECT_EQ(extra, 1);
  EXPECT_EQ(clicks.size(), 2u);
}

// The image's own alpha is multiplied by each group's: 0.8 * 0.5 * 0.5 = 0.2. Once the inner group
// ignores its parents, the outer factor drops out and 0.8 * 0.5 = 0.4 remains.
TEST_F(PointerTest, CanvasGroupAlphaMultipliesThroughParents) {
  GameObject* outer = GameObject::Create("Outer", root);
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* img = MakeUI<Image>("Img", outer, {0, 0}, {10, 10});
  img->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  img->color = {1, 1, 1, 0.8f};
  EXPECT_FLOAT_EQ(img->drawColor().a, 0.2f);
  img->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(img->drawColor().a, 0.4f);
}

// Records which events reached it.
struct Recorder : Component, PointerDownHandler, PointerUpHandler, PointerClickHandler {
  // Kept in order of arrival, so a test can check the sequence as well as the set of events.
  std::vector<std::string> seen;
  void OnPointerDown(PointerEventData& e) override { seen.push_back("down"); }
  void OnPointerUp(PointerEventData& e) override { seen.push_back("up"); }
  void OnPointerClick(PointerEventData& e) override { seen.push_back("click"); }
};

TEST_F(PointerTest, PressesOffTheUIGoToTheWorldPicker) {
  MakeButton("Hud", {0, 0}, {200, 200});
  GameObject* figure = GameObject::Create("Figure");
  GameObject* body = GameObject::Create("Body", figure);  // the collider sits on a child
  auto* rec = figure->AddComponent<Recorder>();
  std::vector<Vec2> asked;
  // The picker returns the child, which has no handler. The events must climb from there to the
  // Recorder on the parent.
  events.SetWorldPicker([&](Vec2 p) -> GameObject* {
    asked.push_back(p);
    return body;
  });
  Tap(world, Px({0, 0}));  // over the button: the world is not asked
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(rec->seen.empty());
  // 500 units above the centre is well outside the button, which ends at 100. Press and release
  // pick the same object, so a click follows the up event.
  Tap(world, Px({0, 500}));
  ASSERT_EQ(asked.size(), 2u) << "asked at the press and at the release";
  EXPECT_EQ(asked[0], Px({0, 500}));
  EXPECT_EQ(rec->seen, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Hud"}));
}

// The label lies in front of the button's graphic and is hit first, but it handles no clicks, so
// the click climbs to the button.
TEST_F(PointerTest, EventsBubbleToTheFirstParentWithAHandler) {
  Button* b = MakeButton("Btn", {0, 0}, {300, 100});
  Text* label = MakeUI<Text>("Label", &b->gameObject(), {0, 0}, {200, 80});
  label->SetText("开始");
  auto hits = events.RaycastAll(Px({0, 0}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.get(), &label->gameObject());
  Tap(world, Px({0, 0}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Btn"}));
}

// The view reaches from -100 to 100 vertically and the row from 30 to 130. A tap at 115 is inside
// the row but cut off by the mask; one at 60 is inside both.
TEST_F(PointerTest, ClippedRowsTakeNoTaps) {
  GameObject* view = GameObject::Create("Viewport", root);
  PlaceRect(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  view->AddComponent<RectMask2D>();
  MakeButton("Row", {0, 80}, {400, 100}, view);  // its top 30 units stick out of the view
  Tap(world, Px({0, 115}));
  EXPECT_TRUE(clicks.empty());
  Tap(world, Px({0, 60}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Row"}));
}

TEST_F(PointerTest, DraggingAListCancelsTheButtonPressUnderIt) {
  GameObject* view = GameObject::Create("Scroll", root);
  PlaceRect(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("Content", view);
  // Anchored to the view's top edge with a top pivot, the content is as wide as the view and 1000
  // units high against the view's 400, which leaves room to scroll.
  scroll->content = &PlaceRect(content, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
  scroll->horizontal = false;
  Button* row = MakeButton("Row", {0, -100}, {400, 100}, content);
  // Measured from the content's top, the position -100 puts the row's centre 100 units above the
  // view's centre, exactly where the drag starts.
  row->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  Vec2 at = Px({0, 100});
  // The 60 pixels of this drag are 120 canvas units. The press begins on the row, yet the drag
  // goes to the list, so the row must neither click nor stay pressed.
  Drag(world, at, at + Vec2{0, 60});
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(row->isPressed());
  // This point is at pixel y = 590, just above the view's top edge at 580. The row can still be
  // tapped there because this view has no RectMask2D.
  Tap(world, Px({0, 100}) + Vec2{0, 60});  // the row moved up with the content
  EXPECT_EQ(clicks, (std::vector<std::string>{"Row"}));
}

}  // namespace
