// Toggles, sliders, scroll views, texts and images, and building them from data.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/input.h"
#include "engine/assets/serialize.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_types.h"
#include "support/input_helpers.h"
#include "support/ui_builders.h"

using namespace engine;

namespace {

// The default 1080 x 1920 screen: canvas units are pixels, the centre is (540, 960).
class ControlsTest : public ::testing::Test {
 protected:
  // Declared before the canvas, so that the world exists when MakeCanvas runs.
  World world;
  Canvas* canvas = MakeCanvas();
  GameObject* root = &canvas->gameObject();
  // Turns an offset from the screen centre into a screen position, so tests can tap with the same
  // numbers they use to place controls: (400, 0) becomes (940, 960).
  static Vec2 Px(Vec2 units) { return {540 + units.x, 960 + units.y}; }
};

// ---- toggles ----

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
  GameObject* g = GameObject::Create("Group", root);
  auto* group = g->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> events;
  for (int i = 0; i < 3; ++i) {
    // 200 apart and 100 wide, so the toggles do not overlap and each tap hits one of them.
    Toggle* t = MakeUI<Toggle>("T" + std::to_string(i), g, {i * 200.0f, 0}, {100, 100});
    t->SetGroup(group);
    // The index is copied because the loop variable is gone by the time a listener runs; events
    // outlives the taps and is taken by reference.
    t->onValueChanged.AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  world.Step(1.0f / 60);  // the group's start puts its first toggle on
  EXPECT_TRUE(toggles[0]->isOn());

  Tap(world, Px({400, 0}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
  Tap(world, Px({400, 0}));  // the last one on cannot be switched off
  EXPECT_TRUE(toggles[2]->isOn());
  // The toggle that loses goes off before the new one reports on. The second tap on toggle 2
  // leaves no entry, since its state did not change.
  EXPECT_EQ(events, (std::vector<std::string>{"0+", "0-", "2+"}));

  // With this set the group may be empty, but it still allows no more than one on, also when
  // toggles are set from code: turning on 1 and then 0 leaves just 0.
  group->allowSwitchOff = true;
  Tap(world, Px({400, 0}));
  EXPECT_FALSE(group->AnyTogglesOn());
  toggles[1]->SetIsOn(true);
  toggles[0]->SetIsOn(true);
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[0]}));
}

TEST_F(ControlsTest, ToggleShowsItsCheckmarkAndSkipsNotifyWhenAsked) {
  Toggle* t = MakeUI<Toggle>("Sound", root, {0, 0}, {100, 100});
  Image* tick = MakeUI<Image>("Tick", &t->gameObject(), {0, 0}, {50, 50});
  t->checkmark = tick;
  int changes = 0;
  t->onValueChanged.AddListener([&](bool) { ++changes; });
  Tap(world, Px({0, 0}));
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(tick->enabled());
  // The quiet setter still has to update the checkmark. Only the listeners are skipped, so the
  // count stays at 1 from the tap.
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(tick->enabled());
  EXPECT_EQ(changes, 1);
}

// ---- sliders ----

TEST_F(ControlsTest, SliderClampsAndRounds) {
  struct Case {
    float min, max;
    bool whole;
    float set, want;
  };
  const Case cases[] = {
      {0, 1, false, 1.5f, 1},  {0, 1, false, -2, 0},   {0, 1, false, 0.25f, 0.25f},
      {0, 10, true, 3.4f, 3},  {0, 10, true, 3.6f, 4}, {0, 10, true, 12, 10},
      {5, 10, false, 7, 7},    {5, 10, false, 2, 5},
  };
  // Limits and rounding are set before the value, as SetValue applies those in force at that
  // moment: with 5..10, setting 2 gives 5, and with whole numbers 3.6 gives 4.
  for (const Case& c : cases) {
    Slider* s = MakeUI<Slider>("S", root, {0, 0}, {400, 40});
    s->SetMinValue(c.min);
    s->SetMaxValue(c.max);
    s->SetWholeNumbers(c.whole);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.want) << c.min << ".." << c.max << " set " << c.set;
    // Removed at once, so the sliders of successive cases do not pile up in the same place.
    DestroyImmediate(&s->gameObject());
  }
}

TEST_F(ControlsTest, SliderTapSetsValueAndMovesItsFill) {
  Slider* s = MakeUI<Slider>("Volume", root, {0, 0}, {400, 40});
  GameObject* fill = GameObject::Create("Fill", &s->gameObject());
  // Anchored over the whole slider with no extra size, so the fill's width follows from its
  // anchors alone. The slider moves the right anchor to the value's share of the range: 8 of 0..10
  // gives 0.8.
  s->fillRect = &PlaceRect(fill, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  s->SetMaxValue(10);
  s->SetWholeNumbers(true);
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Tap(world, Px({100, 0}));  // three quarters along: 7.5 rounds to 8
  EXPECT_FLOAT_EQ(s->value(), 8);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 0.8f);
  s->SetValue(8);  // no change, no event
  EXPECT_EQ(seen, (std::vector<float>{8}));

  auto* filled = fill->AddComponent<Image>();
  filled->type = Image::Type::Filled;
  // Once the fill carries an Image of type Filled, the slider drives its fill amount, here 5 / 10.
  // The image was added after the slider had already used this rectangle, so it has to be found on
  // a later change.
  s->SetValue(5);
  EXPECT_FLOAT_EQ(filled->fillAmount(), 0.5f);
}

// ---- scroll views ----

class ScrollTest : public ControlsTest {
 protected:
  // A 400 x 400 view over a list 1000 high (vertical) and 1200 wide.
  void SetUp() override {
    GameObject* view = GameObject::Create("Scroll View", root);
    PlaceRect(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    GameObject* c = GameObject::Create("Content", view);
    // Anchor and pivot are both top left, so an anchored position of (0, 0) is the resting place.
    // What can scroll is content minus view: 1200 - 400 = 800 across and 1000 - 400 = 600 down.
    // The numbers in the tests below rest on these two.
    content = &PlaceRect(c, {0, 1}, {0, 1}, {0, 0}, {1200, 1000}, {0, 1});
    scroll->content = content;
    // Clamped and without inertia, content stops exactly where the pointer leaves it or at an end.
    // Tests about springing back or gliding switch these on themselves.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    world.GetService<EventSystem>().dragThreshold = 0;  // the content follows the pointer from the press
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, StartsAtTheTopLeft) {
  // The vertical scale runs upwards: 1 is the top and 0 the bottom. The horizontal one runs from 0
  // at the left.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, DraggingMovesTheNormalizedPosition) {
  scroll->horizontal = false;
  // Dragging up by 300 moves the content up by 300 of its 600 units, which is 0.5. The pointer
  // ends outside the 400-unit view, and the drag still follows it.
  Drag(world, Px({0, 0}), Px({0, 300}));
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
  EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 300}));
  Drag(world, Px({0, 0}), Px({0, 900}));  // clamped at the bottom end
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollTest, DragListenersAndOtherHandlersOnTheObjectHearTheDrag) {
  // Sits on the same object as the ScrollRect and implements the same drag interfaces. It shows
  // that the scroll view does not keep the events from other components there.
  struct PagerProbe : Component, BeginDragHandler, EndDragHandler {
    std::vector<Vec2> at;
    void OnBeginDrag(PointerEventData& e) override { at.push_back(e.position); }
    void OnEndDrag(PointerEventData& e) override { at.push_back(e.position); }
  };
  auto* probe = scroll->gameObject().AddComponent<PagerProbe>();
  std::vector<std::string> seen;
  scroll->onBeginDrag.AddListener([&](const PointerEventData& e) { seen.push_back("begin"); });
  scroll->onDrag.AddListener([&](const PointerEventData&) {
    // A drag raises several move events, and repeats are folded into one entry. Reading back()
    // needs an entry already present, so this relies on onBeginDrag having run first.
    if (seen.back() != "drag") seen.push_back("drag");
  });
  scroll->onEndDrag.AddListener([&](const PointerEventData& e) {
    seen.push_back("end");
    // The press position stays where the pointer went down, even at the end of the drag.
    EXPECT_EQ(e.pressPosition, Px({100, 0}));
  });
  Drag(world, Px({100, 0}), Px({-200, 0}));
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag", "end"}));
  EXPECT_EQ(probe->at, (std::vector<Vec2>{Px({100, 0}), Px({-200, 0})}));
  // Moving left by 300 of 800 scrollable units gives 0.375.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 300.0f / 800, 1e-4f);
}

TEST_F(ScrollTest, SettingTheNormalizedPositionMovesTheContent) {
  std::vector<Vec2> seen;
  scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p); });
  scroll->SetHorizontalNormalizedPosition(0.5f);
  // Scrolling right moves the content left, so half of 800 gives x = -400. Below, {1, 0} means far
  // right and bottom: -800 across and 600 up.
  EXPECT_EQ(content->anchoredPosition(), (Vec2{-400, 0}));
  scroll->SetNormalizedPosition({1, 0});
  EXPECT_EQ(content->anchoredPosition(), (Vec2{-800, 600}));
  EXPECT_NEAR(scroll->normalizedPosition().x, 1, 1e-4f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
  // The total over both setter calls is three notifications, not one per call.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAfterAnOverscroll) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  scroll->horizontal = false;
  Drag(world, Px({0, 0}), Px({0, -200}));  // pull the top down past its end
  float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0);
  // The two bounds together say that the content did pass its end, but with resistance. Fully
  // rigid content would stay at 0, and a free one would reach -200.
  EXPECT_GT(pulled, -200) << "an overscroll gives way less than the pointer moved";
  world.Run(120);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
}

TEST_F(ScrollTest, InertiaCarriesAFlickOn) {
  scroll->inertia = true;
  scroll->horizontal = false;
  // Ends at 200 of the 600 units, which leaves room for the content to glide on after the release.
  Drag(world, Px({0, 0}), Px({0, 200}), 4);
  float released = content->anchoredPosition().y;
  world.Run(10);
  EXPECT_GT(content->anchoredPosition().y, released);
  world.Run(600);
  // Compared exactly, so the slowing speed has to be cut to zero at some point. A speed that
  // merely shrinks by a factor each frame would not pass.
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
}

// ---- texts and images ----

TEST(RichTextTest, StripsKnownTagsAndKeepsTheRest) {
  // A known tag is removed even when it is never closed, and a colour may be a name or hex digits
  // with or without alpha. Anything else stays as written: a tag with an invalid colour keeps its
  // closer too, a closer without an opener remains, and a lone "<" is plain text.
  const std::pair<const char*, const char*> cases[] = {
      {"<color=#FF0000>3</color>/5", "3/5"},
      {"第<color=#FFD700>12</color>关\n加油", "第12关\n加油"},
      {"<b>Bold</b> <i>it</i> <size=40>big</size>", "Bold it big"},
      {"<color=red>红</color><color=#00FF0080>绿</color>", "红绿"},
      {"<color=#00FF00>unclosed", "unclosed"},
      {"a < b > c", "a < b > c"},
      {"<color=nope>x</color>", "<color=nope>x</color>"},
      {"stray </b> closer", "stray </b> closer"},
      {"<", "<"},
      {"", ""},
  };
  for (auto& [in, want] : cases) EXPECT_EQ(Text::StripRichText(in), want) << in;
}

TEST(RichTextTest, RunsCarryColourAndStyle) {
  Color white = Color::White(), red{1, 0, 0, 1};
  auto runs = Text::ParseRichText("a<color=#FF0000>b<b>c</b></color>d", white);
  // Nested tags add up: "c" takes red from the outer tag and bold from the inner one. Text after
  // the closers returns to the base colour, and two closers in a row do not leave an empty run
  // between them.
  std::vector<TextRun> want = {{"a", white}, {"b", red}, {"c", red, true}, {"d", white}};
  EXPECT_EQ(runs, want);
}

TEST_F(ControlsTest, TextKeepsItsRawText) {
  Text* t = MakeUI<Text>("Tip", root, {0, 0}, {300, 50});
  t->SetText("超过<color=#FFD700>80%</color>的玩家");
  EXPECT_EQ(t->text(), "超过<color=#FFD700>80%</color>的玩家");
  EXPECT_EQ(t->displayText(), "超过80%的玩家");
  // Set directly on the field with no new SetText, so displayText has to look at the flag when it
  // is called.
  t->richText = false;
  EXPECT_EQ(t->displayText(), t->text());
}

TEST_F(ControlsTest, ImageFillClampsAndNativeSizeFollowsTheSprite) {
  Image* img = MakeUI<Image>("Bar", root, {0, 0}, {10, 10});
  img->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  img->SetFillAmount(-1);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);
  auto sprite = std::make_shared<Sprite>();
  // The native size is the size of the sprite's rectangle, 64 by 32, which replaces the 10 by 10
  // the image was built with.
  sprite->rect = {0, 0, 64, 32};
  img->SetSprite(sprite);
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform().sizeDelta(), (Vec2{64, 32}));
  EXPECT_EQ(img->sprite(), sprite.get());
  // GetMaterial gives the image a material that later shows up in its material field, so a value
  // set here is read back there. Property names must match in full: "_SliderX" is not found just
  // because "_Slider" exists.
  img->GetMaterial().SetFloat("_Slider", 84.85f);
  EXPECT_FLOAT_EQ(img->material->GetFloat("_Slider"), 84.85f);
  EXPECT_FALSE(img->material->HasProperty("_SliderX"));
}

// ---- building from data ----

// Reads fields from a flat name -> value table, as a template file would give them.
class TableReader : public FieldVisitor {
 public:
  using Entry = std::variant<int, float, bool, std::string, Vec2, Color>;
  // The transparent comparator std::less<> lets find take a string_view directly, without building
  // a std::string for each lookup.
  explicit TableReader(std::map<std::string, Entry, std::less<>> t) : table_(std::move(t)) {}
  void Value(std::string_view n, int& v) override { Get(n, v); }
  void Value(std::string_view n, float& v) override { Get(n, v); }
  void Value(std::string_view n, bool& v) override { Get(n, v); }
  void Value(std::string_view n, std::string& v) override { Get(n, v); }
  void Value(std::string_view n, Vec2& v) override { Get(n, v); }
  // The kinds with empty bodies are not in the table's variant. Doing nothing leaves the
  // component's own value in place.
  void Value(std::string_view, Vec3&) override {}
  void Value(std::string_view, Vec4&) override {}
  void Value(std::string_view n, Color& v) override { Get(n, v); }
  void Value(std::string_view, Quat&) override {}
  void ObjectRef(std::string_view, std::function<void(GameObject*)>) override {}
  // Reports that there is no nested record, and BeginList below reports no elements: the table is
  // flat and has nothing to offer for either.
  bool BeginRecord(std::string_view) override { return false; }
  void EndRecord() override {}
  int BeginList(std::string_view, int) override { return 0; }
  void BeginElement(int) override {}
  void EndElement() override {}
  void EndList() override {}
  // Tells Serialize that it is loading, so values flow from the table into the component.
  bool reading() const override { return true; }

 private:
  template <class T>
  void Get(std::string_view n, T& v) {
    // Changes v only when the name exists and the stored type is exactly T. A missing name keeps
    // the default, and so does a mismatch: an entry of 1 is an int and would not reach a float
    // field, which is why the tables write 1.0f.
    auto it = table_.find(n);
    if (it != table_.end())
      if (auto* p = std::get_if<T>(&it->second)) v = *p;
  }
  std::map<std::string, Entry, std::less<>> table_;
};

// ---- rows and columns ----

// A row of three 200-unit buttons, 20 apart, in a 1000-unit group at the
// canvas centre: whatever is hidden, what shows closes up and stays centred,
// and a tap lands on the button drawn there.
TEST_F(ControlsTest, ARowClosesUpAndCentresWhatShows) {
  struct Case {
    std::vector<bool> shown;
    std::vector<float> centres;  // x of each shown button, in order
  };
  // Widths and gaps decide the centres. Three shown take 3 * 200 + 2 * 20 = 640, so the row starts
  // at -320 and the centres are -220, 0 and 220. Two take 420, start at -210 and centre at -110
  // and 110, whichever button is hidden. One sits at 0.
  const Case cases[] = {
      {{true, true, true}, {-220, 0, 220}},
      {{true, false, true}, {-110, 110}},
      {{false, true, true}, {-110, 110}},
      {{true, false, false}, {0}},
      {{false, false, false}, {}},
  };
  for (const Case& c : cases) {
    GameObject* g = GameObject::Create("Row", root);
    PlaceRect(g, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 160});
    auto* row = g->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    std::vector<Button*> buttons;
    std::vector<int> clicks(3, 0);
    // Buttons are created at (500, 300). The row replaces the x but keeps the y, so later checks
    // and taps expect 300.
    for (int i = 0; i < 3; ++i) {
      // Pivots off centre: the layout places the rectangles, not their pivots.
      Button* b = MakeUI<Button>("B" + std::to_string(i), g, {500, 300}, {200, 100});
      // Pivots of 0, 0.5 and 1 put each button's origin at its left edge, middle and right edge.
      b->GetComponent<RectTransform>()->SetPivot({i * 0.5f, 0.5f});
      b->onClick.AddListener([&clicks, i] { ++clicks[static_cast<size_t>(i)]; });
      buttons.push_back(b);
    }
    // Lays out the full row first, so the changes that follow act on a row already in place.
    world.Step(1.0f / 60);
    for (int i = 0; i < 3; ++i) buttons[static_cast<size_t>(i)]->gameObject().SetActive(c.shown[static_cast<size_t>(i)]);
    // No frame in between: a button shown or hidden is laid out at once.
    size_t k = 0;
    for (int i = 0; i < 3; ++i) {
      if (!c.shown[static_cast<size_t>(i)]) continue;
      const Rect r = buttons[static_cast<size_t>(i)]->GetComponent<RectTransform>()->rect();
      // The local position is that of the pivot. Adding the rectangle's centre, measured from the
      // pivot, gives the drawn middle: for a pivot at the left edge that adds 100.
      const float x = buttons[static_cast<size_t>(i)]->transform().localPosition().x + r.center().x;
      EXPECT_FLOAT_EQ(x, c.centres[k]) << "button " << i;
      EXPECT_FLOAT_EQ(buttons[static_cast<size_t>(i)]->transform().localPosition().y, 300) << "the other axis is the child's";
      Tap(world, Px({c.centres[k], 300}));
      EXPECT_EQ(clicks[static_cast<size_t>(i)], 1) << "button " << i;
      ++k;
    }
    // Confirms that as many buttons were checked as the case lists, which matters for the empty
    // row, where the loop checks none.
    EXPECT_EQ(k, c.centres.size());
    Destroy(g);
    // Destroy takes effect at the end of a frame, so this step removes the row before the next
    // case builds its own in the same place, and before clicks, which the listeners refer to, goes
    // out of scope.
    world.Step(1.0f / 60);
  }
}

// A dialog's column fits its height to what shows, padding included; a row
// inside it with nothing shown takes no room.
TEST_F(ControlsTest, AColumnFitsItsHeightAndSkipsAnEmptyRow) {
  // Creating components by name needs the types registered first.
  RegisterUITypes();
  auto made = std::dynamic_pointer_cast<VerticalLayoutGroup>(MakeComponent("VerticalLayoutGroup"));
  // An ASSERT and not an EXPECT, as the lines below use the pointer.
  ASSERT_NE(made, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<HorizontalLayoutGroup>(MakeComponent("HorizontalLayoutGroup")), nullptr);
  // For a column, the start padding is above the first child and the end padding below the last.
  // With fitSize on, the height of 1000 given to the dialog below is replaced by what the children
  // need.
  TableReader fields({{"spacing", 10.0f}, {"paddingStart", 40.0f}, {"paddingEnd", 60.0f}, {"fitSize", true}});
  made->Serialize(fields);
  GameObject* g = GameObject::Create("Dialog", root);
  PlaceRect(g, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1000});
  g->AddComponentShared(made);
  Image* title = MakeUI("Title", g, {0, 0}, {600, 140});
  GameObject* buttons = GameObject::Create("Buttons", g);
  PlaceRect(buttons, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 120});
  buttons->AddComponent<HorizontalLayoutGroup>();
  Image* restart = MakeUI("Restart", buttons, {0, 0}, {360, 120});
  Image* close = MakeUI("Close", g, {0, 0}, {360, 100});
  world.Step(1.0f / 60);
  auto* dialog = g->GetComponent<RectTransform>();
  // Distance above the canvas centre, which lies at y = 960. The dialog is centred there, so its
  // top is at plus half its height.
  auto y = [](Image* i) { return i->transform().position().y - 960; };
  // The sum is 480, half of it 240. From the top, the title's middle is at 240 - 40 - 70 = 130 and
  // the button row's at -10. From the bottom, the close button's is at -130.
  EXPECT_FLOAT_EQ(dialog->rect().height, 40 + 140 + 10 + 120 + 10 + 100 + 60);
  EXPECT_FLOAT_EQ(y(title), 240 - 40 - 70);
  EXPECT_FLOAT_EQ(y(restart), 240 - 40 - 140 - 10 - 60);
  EXPECT_FLOAT_EQ(y(close), -240 + 60 + 50);

  // Hides the button but leaves its row active. The column must drop the row's 120 and also one
  // gap of 10, giving 350 with a half height of 175, so the title moves to 65 and the close button
  // to -65.
  restart->gameObject().SetActive(false);
  world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(dialog->rect().height, 40 + 140 + 10 + 100 + 60);
  EXPECT_FLOAT_EQ(y(title), 175 - 40 - 70);
  EXPECT_FLOAT_EQ(y(close), -175 + 60 + 50);
}

TEST(UITypesTest, EveryControlIsRegisteredUnderItsClassName) {
  RegisterUITypes();
  RegisterUITypes();  // idempotent
  const char* names[] = {"Canvas", "CanvasGroup", "RectMask2D", "RectTransform", "Image", "RawImage",
                         "Text",   "Button",      "Toggle",     "ToggleGroup",   "Slider", "ScrollRect",
                         "HorizontalLayoutGroup", "VerticalLayoutGroup"};
  for (const char* n : names) {
    EXPECT_TRUE(IsComponentTypeRegistered(n)) << n;
    EXPECT_NE(MakeComponent(n), nullptr) << n;
  }
  // The loop above accepts any component that is not null. These casts check that a name leads to
  // its own class.
  EXPECT_NE(std::dynamic_pointer_cast<Button>(MakeComponent("Button")), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<Text>(MakeComponent("Text")), nullptr);
}

TEST_F(ControlsTest, ControlsReadTheirFieldsFromData) {
  RegisterUITypes();
  // A rectangle read before it is on an object keeps its place until it is.
  auto rt = MakeComponent("RectTransform");
  TableReader rect({{"anchorMin", Vec2{0, 1}}, {"anchorMax", Vec2{0, 1}}, {"pivot", Vec2{0, 1}},
                    {"sizeDelta", Vec2{200, 100}}, {"anchoredPosition", Vec2{20, -30}}});
  // Runs while the component has no object or parent, so the values are held until
  // AddComponentShared puts it in place.
  rt->Serialize(rect);
  GameObject* g = GameObject::Create("FromData", root);
  g->AddComponentShared(rt);
  auto* placed = g->GetComponent<RectTransform>();
  EXPECT_EQ(placed->anchoredPosition(), (Vec2{20, -30}));
  Vec3 c[4];
  placed->GetWorldCorners(c);
  // Corner 1 is the top left. The rectangle hangs from the canvas's top left corner at (0, 1920),
  // and its pivot is its own top left, so the offset (20, -30) gives x = 20 and y = 1890.
  EXPECT_EQ(c[1], (Vec3{20, 1890, 0}));

  auto slider = std::dynamic_pointer_cast<Slider>(MakeComponent("Slider"));
  TableReader sv({{"minValue", 1.0f}, {"maxValue", 5.0f}, {"wholeNumbers", true}, {"value", 9.0f},
                  {"interactable", false}});
  slider->Serialize(sv);
  // The 9 from the table is limited by the maximum of 5 from the same table, so loaded values obey
  // the same limits as SetValue.
  EXPECT_FLOAT_EQ(slider->value(), 5);
  EXPECT_FALSE(slider->interactable());

  auto image = std::dynamic_pointer_cast<Image>(MakeComponent("Image"));
  // The image type is stored as a plain number, and 3 stands for Filled. Renumbering the enum
  // would change what existing data means.
  TableReader iv({{"fillAmount", 0.3f}, {"imageType", 3}, {"raycastTarget", false}, {"color", Color{1, 0, 0, 1}}});
  image->Serialize(iv);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
  EXPECT_EQ(image->type, Image::Type::Filled);
  EXPECT_FALSE(image->raycastTarget);

  auto text = std::dynamic_pointer_cast<Text>(MakeComponent("Text"));
  // The explicit std::string picks the variant's string alternative beyond doubt, as a bare
  // literal can also convert to bool.
  TableReader tv({{"text", std::string("已领取")}, {"fontSize", 30}});
  text->Serialize(tv);
  EXPECT_EQ(text->text(), "已领取");
  EXPECT_EQ(text->fontSize, 30);
}

}  // namespace
