// The province screens in the menu scene as the game ships it, driven
// through the input path: the ranking panel, the picker reached by Locate;
// and the screens nothing opens yet, built in the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/net/web.h"
#include "engine/net/web_fake.h"
#include "foundation/game_types.h"
#include "ranking/challenge_ranking_canvas_panel.h"
#include "ranking/host_rank_remnants.h"
#include "ranking/prov_panel.h"
#include "ranking/ranking_canvas_panel.h"
#include "ranking/ranking_data_access.h"
#include "ranking/ranking_types.h"
#include "ranking/select_province_canvas_panel.h"
#include "ranking/tromble_camera_controller.h"
#include "screens/tromble_main_scene_panel.h"
#include "support/input_helpers.h"
#include "support/temp_folder.h"
#include "support/ui_builders.h"

using namespace engine;
using GameUI::RankingCanvasPanel;
using GameUI::RankingUIItem;

namespace {

// Runs the ranking screens in a real engine world with a fake rank server, mostly by tapping
// controls at their place on the canvas. ProvinceScreensTest loads the menu through StartMenu,
// which needs preferences and scripted replies in place beforehand. UnopenedScreensTest reuses
// that world but skips the menu and assembles its panels by hand on a canvas of its own. Screen
// contents are turned into short strings, so a whole list can be compared at once.
constexpr float kDt = 1.0f / 60.0f;

class ProvinceScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    ASSERT_FALSE(folder_.path().empty());
    EngineConfig config;
    config.dataDir = folder_.path();
    config.randomSeed = 5;
    world_ = std::make_unique<World>(config);
    RegisterGameTypes();
    // The static ranking data would otherwise still hold the standings of the test before.
    RankingDataAccess::SetRankingUserData(nullptr, nullptr);
    world_->GetService<WebRequests>().settings().rankServer = "https://rank.test:8443";
    fake_ = &InstallFakeWebTransport(*world_);
    fake_->SetDefault(WebResponse::Reply(200, "null"));
  }
  void TearDown() override {
    world_.reset();
  }
  // Scripts the answer to a standings request. Called again later in a test, it supplies what the
  // next pull will receive.
  void Standings(const std::string& json) { fake_->Script("getScoreForAllProvinces", WebResponse::Reply(200, json)); }
  // Preferences are written before the scene loads, so the menu finds them as it starts. An empty
  // province leaves its key unset, which is the state of a player who has not chosen yet. The ten
  // frames carry the game from the loading scene into the menu.
  void StartMenu(const std::string& province = "") {
    PreferenceStore& prefs = world_->GetService<PreferenceStore>();
    prefs.SetInt("LevelInfo", 3);
    prefs.SetString("UUID_USER", "u1");
    if (!province.empty()) prefs.SetString("PROVINCE_USER", province);
    world_->GetService<SceneManager>().LoadScene("LoadScene");
    world_->Run(10, kDt);
  }
  // A missing control or RectTransform is reported as a failure instead of crashing, but the
  // assertion leaves only this helper, and the calling test goes on. Corners 0 and 2 lie
  // diagonally opposite, so their average is the middle of the control.
  void TapAt(GameObject* control) {
    auto* rect = control ? control->GetComponent<RectTransform>() : nullptr;
    ASSERT_NE(rect, nullptr);
    Vec3 c[4];
    rect->GetWorldCorners(c);
    Tap(*world_, {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    world_->Run(3, kDt);
  }
  void TapMenu(const std::string& path) {
    GameUI::TrombleMainScenePanel* menu = GameUI::TrombleMainScenePanel::Panel();
    ASSERT_NE(menu, nullptr);
    TapAt(menu->gameObject().Find(path));
  }
  // "medal 2", "4" or "" for a row.
  static std::string Place(const RankingUIItem& row) {
    // The medal is recognised by comparing sprite pointers with the row's own icons, where icon 0
    // is first place. A visible icon that matches none of them reads "medal ?", so a wrong sprite
    // shows up in the comparison.
    if (row.numberIcon->gameObject().activeSelf()) {
      for (size_t i = 0; i < row.icons.size(); ++i)
        if (row.numberIcon->sprite() == row.icons[i].get()) return "medal " + std::to_string(i + 1);
      return "medal ?";
    }
    return row.numberText->gameObject().activeSelf() ? row.numberText->text() : "";
  }
  static std::string Line(const RankingUIItem& row) {
    // A row without a place leaves two spaces between name and score, as in "未知  0".
    return row.nameText->text() + " " + Place(row) + " " + row.scoreText->text();
  }
  // The panel holds more rows than it needs and hides the rest, so only active rows count as
  // shown.
  std::vector<std::string> Rows(const RankingCanvasPanel& panel) {
    std::vector<std::string> out;
    for (auto& r : panel._dict)
      if (r && r->gameObject().activeSelf()) out.push_back(Line(*r));
    return out;
  }

  test_support::TempFolder folder_;  // declared first: it goes after the World
  std::unique_ptr<World> world_;
  FakeWebTransport* fake_ = nullptr;
};

TEST_F(ProvinceScreensTest, TheRankButtonShowsEveryProvinceHighestFirstAndThePlayersOwnRow) {
  // 江西 and 上海 tie at 30 and keep the order of the reply, ahead of 北京 with 12. 四川 with 0 points is
  // still listed, and as fourth it gets a number instead of a medal.
  Standings(R"([{"id":1,"name":"北京","totalScore":12},{"id":2,"name":"江西","totalScore":30},)"
            R"({"id":3,"name":"上海","totalScore":30},{"id":4,"name":"四川","totalScore":0}])");
  StartMenu("四川");
  TapMenu("ProvinceRankButton");
  RankingCanvasPanel* panel = RankingCanvasPanel::Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->gameObject().activeSelf());
  // Forty row objects exist although only four provinces are shown.
  EXPECT_EQ(panel->_dict.size(), 40u);
  EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"江西 medal 1 30", "上海 medal 2 30", "北京 medal 3 12", "四川 4 0"}));
  EXPECT_EQ(Line(*panel->myRankingUIItem), "四川 4 0");
  // The content is 100 high for each row shown, so four rows give 400. The next test sees 0 for an
  // empty list.
  EXPECT_EQ(panel->contextRect->sizeDelta().y, 400);
  TrombleCameraController* camera = TrombleCameraController::Instance();
  ASSERT_NE(camera, nullptr) << "the menu's camera";
  // The camera is told that a panel covers the parade; closing the panel has to clear the flag
  // again.
  EXPECT_TRUE(camera->isPanelShowing);

  // Closed, it stays closed when the next standings arrive.
  TapAt(panel->gameObject().Find("Context/CloseBtn"));
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(camera->isPanelShowing);
  Standings(R"([{"id":5,"name":"<b>江西</b>","totalScore":90}])");
  // A second pull publishes new standings while the panel is closed, and the redraw must not bring
  // it back up.
  RankingDataAccess::GetRankingUserData()->TromblePullAllProvincesData();
  world_->Run(3, kDt);
  EXPECT_FALSE(panel->gameObject().activeSelf());

  // Reopened: the name with markup reads as written, at the top.
  TapMenu("ProvinceRankButton");
  ASSERT_TRUE(panel->gameObject().activeSelf());
  // The second reply holds a single province with a new id, yet five rows appear: it joins the
  // four already known instead of replacing them.
  ASSERT_EQ(Rows(*panel).size(), 5u);
  EXPECT_EQ(Rows(*panel)[0], "<b>江西</b> medal 1 90");
  // With rich text on, the tags would be taken as formatting and vanish from the name.
  EXPECT_FALSE(panel->_dict[0]->nameText->richText);
}

TEST_F(ProvinceScreensTest, WithoutStandingsTheOwnRowIsUnknownAndAPublishedListRedrawsTheOpenPanel) {
  fake_->Script("getScoreForAllProvinces", WebResponse::Reply(200, "null"));
  StartMenu();
  // Counted after the menu has started, so the check below sees only requests caused by opening
  // the panel.
  const size_t pullsBefore = fake_->sent().size();
  TapMenu("ProvinceRankButton");
  RankingCanvasPanel* panel = RankingCanvasPanel::Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Rows(*panel).empty());
  // With no province stored the row shows a placeholder name, no place and a score of 0.
  EXPECT_EQ(Line(*panel->myRankingUIItem), "未知  0");
  EXPECT_EQ(panel->contextRect->sizeDelta().y, 0);
  ASSERT_GT(fake_->sent().size(), pullsBefore) << "an empty list asks for the standings";
  EXPECT_NE(fake_->sent().back().request.url.find("getScoreForAllProvinces"), std::string::npos);

  Standings(R"([{"id":1,"name":"福建","totalScore":3}])");
  RankingDataAccess::GetRankingUserData()->TromblePullAllProvincesData();
  // The panel is not reopened here: the arrival of the list alone has to fill it.
  world_->Run(3, kDt);
  EXPECT_EQ(Rows(*panel), std::vector<std::string>{"福建 medal 1 3"});
}

TEST_F(ProvinceScreensTest, TheMenuHoldsTheChallengeRankingWithItsRowsAndThePlayersCups) {
  PreferenceStore& prefs = world_->GetService<PreferenceStore>();
  // The cups are stored before the menu starts, so they are there when the panel reads them.
  prefs.SetInt("AchievementCup_Black", 2);
  prefs.SetInt("AchievementCup_BusFive", 1);
  Standings("[]");
  StartMenu();
  auto* panel = GameUI::ChallengeRankingCanvasPanel::Panel();
  ASSERT_NE(panel, nullptr) << "registered with the menu's panels";
  EXPECT_FALSE(panel->gameObject().activeSelf()) << "nothing opens it";
  GameUI::ChallengeRankingCanvasPanel::ShowPanel({});  // made as it first shows
  world_->Run(2, kDt);
  EXPECT_TRUE(panel->GetLoadingImg()->gameObject().activeInHierarchy());
  // Each cup has a fixed position: Black with 2 is at index 1 and BusFive with 1 is at index 4.
  // Cups never stored count as 0.
  EXPECT_EQ(panel->cupArry, (std::array<int, 5>{0, 2, 0, 0, 1}));
  ASSERT_EQ(panel->rankingChallengeUIItem.size(), 20u);
  for (size_t i = 1; i < 20; ++i) {
    // Rows are laid out downwards, so y falls by one row height from each row to the next. A gap
    // or an overlap breaks the equality.
    auto y = [&](size_t k) { return panel->rankingChallengeUIItem[k]->GetComponent<RectTransform>()->anchoredPosition().y; };
    EXPECT_FLOAT_EQ(y(i - 1) - y(i), GameUI::ChallengeRankingCanvasPanel::kRowHeight) << i;
  }
  // One cell for each entry of the cup array.
  for (auto& row : panel->rankingChallengeUIItem) EXPECT_EQ(row->items.size(), 5u);
  TapAt(&panel->BackBtnBtn->gameObject());
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

// Goes through the picker twice: a choice dropped by closing, which must leave no trace, then the
// same choice confirmed.
TEST_F(ProvinceScreensTest, LocateWithoutAProvinceOpensThePickerAndTheChoiceSetsTheTip) {
  Standings(R"([{"id":1,"name":"北京","totalScore":12},{"id":2,"name":"江西","totalScore":30}])");
  StartMenu();
  TapMenu("LocatButton");
  auto* picker = GameUI::TrombleSelectProvinceCanvasPanel::Panel();
  ASSERT_NE(picker, nullptr) << "the menu has the picker";
  ASSERT_TRUE(picker->gameObject().activeSelf());
  ASSERT_NE(TrombleCameraController::Instance(), nullptr);
  EXPECT_TRUE(TrombleCameraController::Instance()->isPanelShowing);
  GameObject* jiangxi = nullptr;
  for (auto& t : picker->toggles)
    if (t && t->gameObject().name() == "江西") jiangxi = &t->gameObject();
  // 江西 sits below the fold: the list is dragged up first.
  ASSERT_NE(jiangxi, nullptr);
  GameObject* view = picker->gameObject().Find("background/ScrollView");
  Vec3 c[4];
  view->GetComponent<RectTransform>()->GetWorldCorners(c);
  const float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
  // Dragging upwards by 500 units scrolls the list so that later entries come into view. The 60
  // frames after it let the scrolling settle, since the tap position is taken from the control's
  // current corners.
  Drag(*world_, {x, y - 200}, {x, y + 300}, 10);
  world_->Run(60, kDt);
  TapAt(jiangxi);
  ASSERT_TRUE(jiangxi->GetComponent<Toggle>()->isOn());
  // The confirm button can be pressed only while a province is chosen, as the check after
  // reopening shows from the other side.
  EXPECT_TRUE(picker->OkBtnBtn->interactable());

  // Closed and opened again, the picker starts clean: the same province can be chosen.
  TapAt(&picker->CloseBtnBtn->gameObject());
  EXPECT_FALSE(picker->gameObject().activeSelf());
  // Closing is not confirming: the toggle was on, but nothing has been stored.
  EXPECT_FALSE(world_->GetService<PreferenceStore>().HasKey("PROVINCE_USER"));
  TapMenu("LocatButton");
  ASSERT_TRUE(picker->gameObject().activeSelf());
  for (auto& t : picker->toggles) EXPECT_FALSE(t->isOn()) << t->gameObject().name();
  EXPECT_FALSE(picker->OkBtnBtn->interactable());
  // Uses the pointer found before closing and does not drag again, so it depends on the toggles
  // being kept and the list staying scrolled when the picker reopens.
  TapAt(jiangxi);
  ASSERT_TRUE(jiangxi->GetComponent<Toggle>()->isOn());
  ASSERT_TRUE(picker->OkBtnBtn->interactable());
  TapAt(&picker->OkBtnBtn->gameObject());
  world_->Run(3, kDt);
  EXPECT_FALSE(picker->gameObject().activeSelf());
  EXPECT_FALSE(TrombleCameraController::Instance()->isPanelShowing);
  EXPECT_EQ(world_->GetService<PreferenceStore>().GetString("PROVINCE_USER"), "江西");
  bool lookedUp = false;
  // The whole list is searched, because the menu sends requests of its own and the position of the
  // lookup among them is not what is tested.
  for (auto& s : fake_->sent()) lookedUp |= s.request.url == "https://rank.test:8443/tarnwick2/getUserByUUID?UUID=u1";
  EXPECT_TRUE(lookedUp);
  // 江西 with 30 points beats 北京 with 12, so the tip names first place as soon as the province is
  // stored.
  EXPECT_EQ(GameUI::TrombleMainScenePanel::Panel()->TipTextText()->displayText(), "我的地区排名:第1名");
}

// The two screens nothing opens yet, on a canvas of their own.
class UnopenedScreensTest : public ProvinceScreensTest {
 protected:
  // The base class has to run first: the canvas is an object of the world it creates.
  void SetUp() override {
    ProvinceScreensTest::SetUp();
    RegisterRankingTypes();
    ui_ = &MakeCanvas("UI")->gameObject();
  }
  // Gives each child a RectTransform, which layout and TapAt depend on.
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>();
    return g;
  }
  static Text* Label(GameObject* parent, const std::string& name) { return Child(parent, name)->AddComponent<Text>(); }
  // Builds one row with the parts UpdateView fills. It has two cup cells, to go with the two
  // counts passed in the test. The names "icon" and "Number/Text" inside a cell are part of the
  // contract, since they are looked up by path.
  GameUI::RankingChallengeUIItem* Row(GameObject* parent) {
    GameObject* g = Child(parent, "Row");
    auto* row = g->AddComponent<GameUI::RankingChallengeUIItem>();
    row->numberIcon = Child(g, "Medal")->AddComponent<Image>();
    row->icons.resize(3);
    row->icons[0].Set("UI/Sprites/medal_1");
    row->icons[1].Set("UI/Sprites/medal_2");
    row->icons[2].Set("UI/Sprites/medal_3");
    row->numberText = Label(g, "Number");
    row->nameText = Label(g, "Name");
    row->scoreText = Label(g, "Score");
    row->headIcon = Child(g, "Head")->AddComponent<RawImage>();
    for (int m = 0; m < 2; ++m) {
      GameObject* cell = Child(g, "Mode" + std::to_string(m));
      Child(cell, "icon");
      Label(Child(cell, "Number"), "Text");
      row->items.emplace_back(cell->GetComponent<RectTransform>());
    }
    return row;
  }
  GameObject* ui_ = nullptr;
};

TEST_F(UnopenedScreensTest, TheChallengeRankingListsItsRowsAndItsBackButtonHidesIt) {
  GameObject* holder = Child(ui_, "ChallengeRanking");
  // Kept inactive until the template, the content and the player's own row are assigned, so the
  // panel does not wake with empty fields.
  holder->SetActive(false);
  GameObject* context = Child(holder, "Context");
  GameObject* back = &MakeUI<Button>("BackBtn", context, {0, -600}, {200, 100})->gameObject();
  Child(holder, "loading")->AddComponent<Image>();
  GameObject* content = Child(context, "Content");
  auto* panel = holder->AddComponent<GameUI::ChallengeRankingCanvasPanel>();
  panel->rowTemplate = Row(context);
  panel->contentRect = content->GetComponent<RectTransform>();
  panel->yourSelfRankingChallengeUIItem = Row(context);

  panel->Show({});
  // The rows are made in advance, and with no data each of them stays hidden. The loading picture
  // stays on for the same reason.
  ASSERT_EQ(panel->rankingChallengeUIItem.size(), 20u);
  EXPECT_EQ(content->transform().childCount(), 20);
  EXPECT_TRUE(panel->rankingChallengeItemData.empty());
  for (auto& row : panel->rankingChallengeUIItem) EXPECT_FALSE(row->gameObject().activeSelf());
  EXPECT_TRUE(panel->GetLoadingImg()->gameObject().activeSelf());
  EXPECT_FALSE(panel->yourSelfRankingChallengeUIItem->gameObject().activeSelf());

  GameUI::RankingChallengeUIItem& row = *panel->rankingChallengeUIItem[0];
  // Place 0 means not ranked and gives a text, place 2 takes the medal icon at index 1, and place
  // 7 is past the three medals and is written as a number.
  const struct {
    int index;
    bool medal;
    const char* number;
  } places[] = {{0, false, "未上榜"}, {2, true, ""}, {7, false, "7"}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.index);
    row.UpdateView(p.index, {.Nickname = "<i>小明</i>", .arry = {0, 3}, .score = 5});
    EXPECT_EQ(row.numberIcon->gameObject().activeSelf(), p.medal);
    if (p.medal) {
      EXPECT_EQ(row.numberIcon->sprite(), row.icons[1].get());
    } else {
      EXPECT_EQ(row.numberText->text(), p.number);
    }
  }
  EXPECT_EQ(row.scoreText->text(), "5分");
  EXPECT_EQ(row.nameText->text(), "<i>小明</i>");
  EXPECT_FALSE(row.nameText->richText);
  // The counts passed were 0 and 3: a cup never won hides its icon, and the other shows its icon
  // with the number 3.
  EXPECT_FALSE(row.items[0]->gameObject().Find("icon")->activeSelf());
  EXPECT_TRUE(row.items[1]->gameObject().Find("icon")->activeSelf());
  EXPECT_EQ(row.items[1]->gameObject().Find("Number/Text")->GetComponent<Text>()->text(), "3");

  // Avatars come only from the game's own servers.
  const size_t sent = fake_->sent().size();
  row.UpdateView(1, {.UserImg = "https://elsewhere.test/a.png"});
  // This address begins with exactly the characters of the server setting but continues into a
  // different host. Comparing only the start of the string would let it through, so the host has
  // to be matched as a whole.
  row.UpdateView(1, {.UserImg = "https://rank.test:8443.elsewhere.test/a.png"});
  world_->Run(2, kDt);
  EXPECT_EQ(fake_->sent().size(), sent);
  row.UpdateView(1, {.UserImg = "https://rank.test:8443/avatars/a.png"});
  world_->Run(2, kDt);
  // Exactly one more request: the two foreign addresses sent nothing, and the server's own picture
  // is fetched.
  ASSERT_EQ(fake_->sent().size(), sent + 1);
  EXPECT_EQ(fake_->sent().back().request.url, "https://rank.test:8443/avatars/a.png");

  TapAt(back);
  EXPECT_FALSE(holder->activeSelf());
}

TEST_F(UnopenedScreensTest, TheGroupDialogShowsAndItsHideButtonHidesIt) {
  GameObject* holder = Child(ui_, "Prov");
  holder->SetActive(false);
  GameObject* hide = &MakeUI<Button>("HideButton", holder, {0, -600}, {200, 100})->gameObject();
  GameObject* groups = Child(holder, "Groups");
  float x = -400;
  // The buttons are named after the panel's own group list, so names and count follow it. x grows
  // before each use, which puts the first button at -310 and the others 90 apart, wide enough for
  // buttons of 80.
  for (const char* g : GameUI::ProvPanel::kGroups) MakeUI<Button>(std::string(g) + "Button", groups, {x += 90, 0}, {80, 80});
  auto* panel = holder->AddComponent<GameUI::ProvPanel>();
  panel->Show({});
  EXPECT_TRUE(holder->activeSelf());
  // Shows that the panel found a button for every group before one of them is tapped.
  for (auto& b : panel->GroupButtonBtns) ASSERT_TRUE(b);
  TapAt(&panel->GroupButtonBtns[4]->gameObject());
  EXPECT_TRUE(holder->activeSelf()) << "a group button does nothing";
  TapAt(hide);
  EXPECT_FALSE(holder->activeSelf());
}

TEST_F(UnopenedScreensTest, TheHostRankRemnantsKeepToThemselves) {
  engine::LogCapture log;
  // The score is not sent anywhere this test can see; the call is checked by its log line, where
  // the counts appear as a bracketed list.
  TTRanking::TiktokRank::ReportRankingChallengeScore(9, {1, 0, 3});
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "[1,0,3]"));
  EXPECT_STREQ(TTRanking::TiktokRank::ZONE_ID_CHALLENGE, "challenge");
  EXPECT_EQ(static_cast<int>(RankQueryEnums::RankPeriod::all), 3);
  EXPECT_EQ(static_cast<int>(RankQueryEnums::RankRelationType::all), 1);

  GameObject* box = Child(ui_, "RankingBox");
  auto* rankingBox = box->AddComponent<WXRanking::RankingBox>();
  rankingBox->titleText = Label(box, "Title");
  rankingBox->closeBtn = MakeUI<Button>("Close", box, {0, 0}, {10, 10});
  rankingBox->backBtn = MakeUI<Button>("Back", box, {0, 0}, {10, 10});
  rankingBox->shareBtn = MakeUI<Button>("Share", box, {0, 0}, {10, 10});
  // Each view is a method with the title and the visibility of three buttons it has to leave
  // behind. Both run on the same box, and the second reverses all three buttons, so a view that
  // only switched buttons on would fail.
  const struct {
    void (WXRanking::RankingBox::*show)();
    const char* title;
    bool close, back, share;
  } views[] = {{&WXRanking::RankingBox::ShowRankListPanel, "好友排行榜", true, false, true},
               {&WXRanking::RankingBox::ShowRankChallengePanel, "挑战排行榜", false, true, false}};
  for (auto& v : views) {
    (rankingBox->*v.show)();
    EXPECT_EQ(rankingBox->titleText->text(), v.title);
    EXPECT_EQ(rankingBox->closeBtn->gameObject().activeSelf(), v.close);
    EXPECT_EQ(rankingBox->backBtn->gameObject().activeSelf(), v.back);
    EXPECT_EQ(rankingBox->shareBtn->gameObject().activeSelf(), v.share);
  }

  GameObject* widget = Child(ui_, "Ranking");
  auto* ranking = widget->AddComponent<WXRanking::Ranking>();
  // The button hangs on the canvas and not under the widget, so hiding the widget would not hide
  // it: the two checks below are independent.
  ranking->ShowButton = MakeUI<Button>("Show", ui_, {0, 0}, {10, 10});
  // The widget hides itself and its button as it starts, so one frame has to pass before the
  // checks.
  world_->Run(1, kDt);
  EXPECT_FALSE(ranking->ShowButton->gameObject().activeSelf());
  EXPECT_FALSE(widget->activeSelf()) << "the widget hides itself when it starts";
}

}  // namespace
