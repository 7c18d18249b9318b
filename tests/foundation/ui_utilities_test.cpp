// The screens' control utilities: the pager, centring a list item, the
// breathing scale and pictures from atlases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/assets/temp_assets.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/scroll_center_on_item.h"
#include "foundation/special_slider.h"
#include "foundation/sprite_atlas_loader.h"
#include "foundation/ui_breath.h"
#include "foundation/ui_utilities.h"
#include "support/input_helpers.h"
#include "support/ui_builders.h"

using namespace engine;

namespace {

// The default 1080 x 1920 screen: canvas units are pixels, the centre is (540, 960).
Vec2 Px(Vec2 units) { return {540 + units.x, 960 + units.y}; }

// A 400 x 400 view over four pages side by side (1600 wide): normalised x
// moves 1/3 for each 400 pixels. The arrow buttons sit below the view.
class PagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUIUtilityTypes();
    GameObject* root = &MakeCanvas()->gameObject();
    GameObject* view = GameObject::Create("Scroll View", root);
    PlaceRect(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = &PlaceRect(GameObject::Create("Content", view), {0, 1}, {0, 1}, {0, 0}, {1600, 400}, {0, 1});
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    world.GetService<EventSystem>().dragThreshold = 0;

    left = MakeUI<Button>("Left", root, {-300, -400}, {100, 100});
    right = MakeUI<Button>("Right", root, {300, -400}, {100, 100});
    slider = view->AddComponent<SpecialSlider>();
    slider->leftArrow = &left->gameObject();
    slider->rightArrow = &right->gameObject();
    left->onClick.AddListener([this] { slider->onLeftArrowClk(); });
    right->onClick.AddListener([this] { slider->onRightArrowClk(); });
    // As when the scene sets the arrows before the pager is enabled.
    slider->SetEnabled(false);
    slider->SetEnabled(true);
    world.Step(kInputStepSeconds);  // the slider takes its scroll view before its first frame
  }
  float position() const { return scroll->horizontalNormalizedPosition(); }
  bool leftShown() const { return left->gameObject().activeSelf(); }
  bool rightShown() const { return right->gameObject().activeSelf(); }
  // Drags the content left by `pixels` (negative: right) over `frames` frames.
  void DragContent(float pixels, int frames) { Drag(world, Px({100, 0}), Px({100 - pixels, 0}), frames); }
  void Settle() { world.Run(60, kInputStepSeconds); }

  World world;
  ScrollRect* scroll = nullptr;
  SpecialSlider* slider = nullptr;
  Button* left = nullptr;
  Button* right = nullptr;
};

TEST_F(PagerTest, StartsOnTheFirstPageWithOnlyTheRightArrow) {
  EXPECT_EQ(slider->rect.get(), scroll);
  EXPECT_FALSE(leftShown());
  EXPECT_TRUE(rightShown());
}

TEST_F(PagerTest, ASlowDragSettlesOnTheNearestPage) {
  struct Case {
    float endPosition, page;
  };
  for (Case c : {Case{0.2f, 1.0f / 3}, Case{0.1f, 0.0f}, Case{0.9f, 1.0f}, Case{0.5f, 1.0f / 3}}) {
    scroll->SetHorizontalNormalizedPosition(0);
    DragContent(c.endPosition * 1200, 90);  // a second and a half: below the swipe speed
    EXPECT_LE(std::fabs(slider->swipeSpeed()), SpecialSlider::kSwipeSpeed);
    EXPECT_NEAR(position(), c.endPosition, 0.02f);
    EXPECT_FLOAT_EQ(slider->targethorizontal, c.page) << c.endPosition;
    EXPECT_TRUE(slider->isLerp());
    Settle();  // half a second of easing at speed 2
    EXPECT_FALSE(slider->isLerp());
    EXPECT_NEAR(position(), c.page, 1e-4f) << c.endPosition;
  }
}

TEST_F(PagerTest, AFastSwipeStepsOnePageFromTheLastTarget) {
  DragContent(-300, 2);  // content flung right: the page before, not below the first
  EXPECT_GT(slider->swipeSpeed(), SpecialSlider::kSwipeSpeed);
  EXPECT_FLOAT_EQ(slider->targethorizontal, 0);

  DragContent(60, 2);  // a short fast fling left still steps a whole page
  EXPECT_LT(slider->swipeSpeed(), -SpecialSlider::kSwipeSpeed);
  EXPECT_FLOAT_EQ(slider->targethorizontal, 1.0f / 3);
  EXPECT_TRUE(leftShown());

  slider->targethorizontal = 1;
  DragContent(60, 2);
  EXPECT_FLOAT_EQ(slider->targethorizontal, 1);
  EXPECT_FALSE(rightShown());
}

TEST_F(PagerTest, ArrowsStepAPageAndShowWhereThereIsOne) {
  const float expected[] = {1.0f / 3, 2.0f / 3, 1.0f};
  for (float target : expected) {
    Tap(world, Px({300, -400}));
    EXPECT_NEAR(slider->targethorizontal, target, 1e-6f);
    EXPECT_TRUE(leftShown());
  }
  EXPECT_EQ(slider->targethorizontal, 1.0f);
  EXPECT_FALSE(rightShown());
  Settle();
  EXPECT_NEAR(position(), 1, 1e-4f);

  Tap(world, Px({-300, -400}));
  EXPECT_NEAR(slider->targethorizontal, 2.0f / 3, 1e-6f);
  EXPECT_TRUE(rightShown());
}

TEST_F(PagerTest, WithOnePageDragsDoNothingButArrowsStillMoveTheTarget) {
  slider->pageNum = 1;
  DragContent(240, 60);
  EXPECT_FALSE(slider->isDrag);
  EXPECT_FALSE(slider->isLerp());
  EXPECT_FLOAT_EQ(slider->targethorizontal, 0);
  const float dragged = position();

  slider->onRightArrowClk();
  EXPECT_NEAR(slider->targethorizontal, 1.0f / 3, 1e-6f);
  EXPECT_TRUE(leftShown());
  Settle();
  EXPECT_FLOAT_EQ(position(), dragged);  // no easing with one page
}

TEST_F(PagerTest, ADragPausesTheEasing) {
  slider->onRightArrowClk();
  world.Step(kInputStepSeconds);
  PressAndStep(world, Px({100, 0}));
  world.GetService<Input>().InjectPointerMove(Px({99, 0}));
  world.Step(kInputStepSeconds);
  ASSERT_TRUE(slider->isDrag);
  const float held = position();
  world.Run(10, kInputStepSeconds);
  EXPECT_FLOAT_EQ(position(), held);
  ReleaseAndStep(world, Px({99, 0}));
  EXPECT_TRUE(slider->isLerp());
}

// A horizontal list of eight 200-wide items under a 400-wide viewport.
class CenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* root = &MakeCanvas()->gameObject();
    GameObject* view = GameObject::Create("Scroll View", root);
    PlaceRect(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    GameObject* viewport = GameObject::Create("Viewport", view);
    PlaceRect(viewport, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    scroll->viewport = viewport->GetComponent<RectTransform>();
    GameObject* content = GameObject::Create("Content", viewport);
    scroll->content = &PlaceRect(content, {0, 1}, {0, 1}, {0, 0}, {1600, 400}, {0, 1});
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    for (int i = 0; i < 8; ++i) {
      GameObject* item = GameObject::Create("Item" + std::to_string(i), content);
      items.push_back(&PlaceRect(item, {0, 1}, {0, 1}, {i * 200.0f, 0}, {200, 400}, {0, 1}));
    }
    center = view->AddComponent<ScrollCenterOnItem>();
  }
  World world;
  ScrollRect* scroll = nullptr;
  ScrollCenterOnItem* center = nullptr;
  std::vector<RectTransform*> items;
};

TEST_F(CenterTest, TakesItsViewAndContentWhenCreated) {
  EXPECT_EQ(center->scrollRect.get(), scroll);
  EXPECT_EQ(center->contentTransform.get(), scroll->content.get());
  EXPECT_EQ(center->viewPointTransform.get(), scroll->viewport.get());
}

TEST_F(CenterTest, AnimatesSoTheItemSitsInTheMiddle) {
  scroll->SetHorizontalNormalizedPosition(0);
  // The fourth item's centre is 700 from the content's left edge: the edge
  // goes to 200 - 700 = -500 of the 1200 the content can travel.
  center->CenterOnItem(*items[3]);
  world.Run(3, 0.05f);
  const float partway = scroll->horizontalNormalizedPosition();
  EXPECT_GT(partway, 0);
  EXPECT_LT(partway, 500.0f / 1200);
  world.Run(10, 0.05f);  // past the 0.3 s
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 500.0f / 1200, 1e-4f);
  EXPECT_NEAR(ScrollCenterOnItem::WorldCenter(*items[3]).x, ScrollCenterOnItem::WorldCenter(*scroll->viewport).x,
              0.05f);
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);  // content no taller than the view stays

  // Ends of the list clamp: the first item from the middle goes back to 0, the last to 1.
  EXPECT_FLOAT_EQ(center->CenteredPosition(*items[0]).x, 0);
  EXPECT_FLOAT_EQ(center->CenteredPosition(*items[7]).x, 1);
}

TEST_F(CenterTest, TheFirstItemOfAListAtItsStartStaysThere) {
  scroll->SetHorizontalNormalizedPosition(0);
  center->CenterOnItem(*items[0]);  // the raw value is negative
  world.Run(10, 0.05f);
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST(UIBreathTest, BreathesBetweenItsScalesUntilCompletedFromOutside) {
  World world;
  RegisterUIUtilityTypes();
  GameObject* go = GameObject::Create("GiftBtn");
  auto* breath = go->AddComponent<Mirot_Tools::Mirot_UIBreath>();
  EXPECT_EQ(breath->startScale, 0.9f);
  EXPECT_EQ(breath->endScale, 1.1f);
  EXPECT_EQ(breath->breathDuration, 1.0f);

  // From the present scale 1 up to 1.1 and back to 1, over and over.
  float low = 1, high = 1;
  for (int frame = 0; frame < 100; ++frame) {
    world.Step(0.05f);
    low = std::min(low, go->transform().localScale().x);
    high = std::max(high, go->transform().localScale().z);
  }
  EXPECT_NEAR(high, 1.1f, 1e-3f);
  EXPECT_NEAR(low, 1.0f, 1e-3f);
  EXPECT_TRUE(breath->breathTween().IsActive());  // endless

  Tween t = breath->breathTween();
  t.Complete();
  EXPECT_EQ(go->transform().localScale(), (Vec3{0.9f, 0.9f, 1}));
}

TEST(SpriteAtlasLoaderTest, PicturesByAtlasAndName) {
  engine::testing::TempAssets assets;
  assets.Write("SpriteAtlas/LeftBtns.json",
               R"({"sprites": [{"name": "btn_rank", "rect": [0, 0, 8, 8], "color": [1, 0, 0, 1]}]})");
  World world(assets.config());
  LogCapture log;

  auto sprite = SpriteAtlasLoader::GetSprite("LeftBtns", "btn_rank");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "btn_rank");

  EXPECT_EQ(SpriteAtlasLoader::GetSprite("LeftBtns", "btn_gift"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "$LeftBtns 图集中 Sprite btn_gift不存在,请检查！"));

  EXPECT_EQ(SpriteAtlasLoader::GetSprite("Missing", "btn_rank"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "图集：Missing不存在,请检查！"));
}

}  // namespace
