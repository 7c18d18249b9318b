// The screens' pictures, read from the drawn frame of the game as it ships:
// every button, icon and frame of the menu, the HUD and the result and offer
// dialogs shows a picture (several colours and an edge, not one flat colour),
// and none of them logs a missing picture. Portrait and landscape screens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/pixels.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/sdl/sdl_offscreen.h"
#include "engine/ui/rect_transform.h"
#include "collection/gashapon_collection_panel.h"
#include "collection/gashapon_tips_panel.h"
#include "collection/tromble_gashapon_machine_canvas.h"
#include "collection/tromble_gashapon_machine_panel.h"
#include "foundation/game_types.h"
#include "foundation/tesk/ui_manager.h"
#include "props/prop_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_pass_canvas_panel.h"
#include "screens/screen_links.h"
#include "screens/tromble_game_canvas.h"
#include "screens/tromble_main_scene_panel.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

// One frame at 60 per second, so a run of 60 frames is one second of game time.
constexpr float kDt = 1.0f / 60.0f;

// Runs each test once per screen size in a World of its own. A test starts the game with
// StartWithLevel, draws with Frame and hands the picture to ExpectPictured, which measures each
// control's rectangle through ExpectPicture. Controls that are switched off are passed over, so
// each test also demands a least number of checked ones.
class ScreenArtTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    // Fails here, before a World is built that would save into a folder with no path.
    ASSERT_FALSE(folder_.path().empty());
    world_ = MakePictureWorld(folder_.path(), 5, GetParam());
    RegisterGameTypes();
  }
  void TearDown() override {
    world_.reset();
  }
  // The game's start with this saved level, some frames on, tutorial done
  // (its overlay would dim the pictures looked at here).
  void StartWithLevel(int level, int frames) {
    // Both values go in before LoadScene, because the game reads them as it starts; 0 in the
    // second is what marks the tutorial as done.
    world_->GetService<PreferenceStore>().SetInt("LevelInfo", level);
    world_->GetService<PreferenceStore>().SetInt("IS_HAVE_GUIDANCE", 0);
    world_->GetService<SceneManager>().LoadScene("LoadScene");
    world_->Run(frames, kDt);
  }
  const std::string& ActiveScene() { return world_->GetService<SceneManager>().activeSceneName(); }

  // The drawn frame; set COLOURBUS_TEST_DUMP to a folder to keep it as <name>.png.
  std::shared_ptr<Texture> Frame(const std::string& name) {
    // May be null, for instance when a window was asked for and no display is there, so callers
    // assert the result before they dereference it.
    auto frame = RenderFrame(*world_);
    // The screen size in the name keeps the two runs of a test from overwriting each other: "menu"
    // becomes menu_1080x1920.png and menu_1920x1080.png.
    if (const char* keep = std::getenv("COLOURBUS_TEST_DUMP"); frame && keep)
      frame->SavePngFile(std::filesystem::path(keep) / (name + "_" + std::to_string(GetParam().width) + "x" +
                                                        std::to_string(GetParam().height) + ".png"));
    return frame;
  }

  // Every active control under root named in paths shows a picture in the frame.
  void ExpectPictured(GameObject& root, const std::vector<std::string>& paths, const Texture& frame) {
    for (const std::string& path : paths) {
      // ExpectPicture knows only pixel coordinates; this trace is what names the control in its
      // failures.
      SCOPED_TRACE(root.name() + "/" + path);
      GameObject* control = root.Find(path);
      // An ASSERT that fails in this helper leaves only the helper: the remaining paths go unread,
      // but the calling test carries on.
      ASSERT_NE(control, nullptr);
      // A control that is off is no failure, but it is not counted in checked_ either.
      if (!control->activeInHierarchy()) continue;
      auto* rect = control->GetComponent<RectTransform>();
      ASSERT_NE(rect, nullptr);
      Vec3 c[4];
      rect->GetWorldCorners(c);
      // Corner 0 is the bottom left and corner 2 the top right. The rectangle is drawn in by 2
      // pixels, so that blended borders and neighbours stay out, and cut to the frame: corners at
      // x 100.6 and 220.6 give the columns 102 to 217, 116 in all.
      const int x0 = std::max(0, int(c[0].x) + 2), y0 = std::max(0, int(c[0].y) + 2);
      const int x1 = std::min(frame.width, int(c[2].x) - 2), y1 = std::min(frame.height, int(c[2].y) - 2);
      // Also catches a control that lies off the frame, where the cut leaves a zero or negative
      // width, and so keeps the area in ExpectPicture above zero.
      ASSERT_GT(x1 - x0, 8) << "on screen";
      ASSERT_GT(y1 - y0, 8) << "on screen";
      ExpectPicture(frame, x0, y0, x1, y1);
      ++checked_;
    }
  }

  // Several colours, each on a fair share of the area, and a sharp edge
  // inside it: a picture, not a flat or barely shaded square.
  static void ExpectPicture(const Texture& frame, int x0, int y0, int x1, int y1) {
    std::map<int, int> bins;
    int edges = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Color p = PixelAt(frame, {float(x), float(y)});
        // Sorts the pixel into one of 512 bins, 8 steps per channel. The factor 7.99 keeps a full
        // channel at step 7 instead of 8, which would spill into the next channel's digit. Orange
        // (1, 0.5, 0) gives steps 7, 3 and 0, so bin 7 * 64 + 3 * 8 = 472.
        ++bins[int(p.r * 7.99f) * 64 + int(p.g * 7.99f) * 8 + int(p.b * 7.99f)];
        // The last column has no right neighbour inside the rectangle; reading one would count the
        // control's surroundings as an edge.
        if (x + 1 < x1) {
          Color q = PixelAt(frame, {float(x + 1), float(y)});
          // The three channel differences are summed: a grey step of 0.1 makes 0.3 and passes as
          // shading, while black to white makes 3. Only neighbours in a row are compared, so a
          // purely horizontal line adds nothing.
          if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.45f) ++edges;
        }
      }
    const int area = (x1 - x0) * (y1 - y0);
    int colours = 0;
    // The product avoids a division: with an area of 116 x 116 = 13456, a bin counts from 270
    // pixels on.
    for (const auto& [bin, n] : bins)
      if (n * 50 >= area) ++colours;
    EXPECT_GE(colours, 3) << "colours on at least 2 % of the area each";
    // For a 116 x 116 rectangle this asks for 58 edge pixels, about what one upright edge over
    // half the height yields.
    EXPECT_GE(edges, std::min(x1 - x0, y1 - y0) / 2) << "an edge";
  }
  // Searches the captured lines for three phrases, so the capture must exist before the game
  // starts or the lines written while loading are lost. A change to the wording of those log
  // messages has to be made here too.
  static void ExpectNoMissingPicture(const LogCapture& log) {
    for (const LogLine& line : log.lines())
      EXPECT_TRUE(line.text.find("asset not found") == std::string::npos && line.text.find("no icon") == std::string::npos &&
                  line.text.find("no sprite") == std::string::npos)
          << line.text;
  }

  // Starts at 0 for each test, as googletest builds a new fixture every time, and adds up over all
  // of a test's frames.
  int checked_ = 0;
  test_support::TempFolder folder_;  // declared first: it goes after the World
  std::unique_ptr<World> world_;
};

TEST_P(ScreenArtTest, TheMenuShowsItsTitleAndButtons) {
  LogCapture log;
  StartWithLevel(3, 30);  // past level 2 the game opens on the menu
  GameUI::TrombleMainScenePanel* menu = GameUI::TrombleMainScenePanel::Panel();
  ASSERT_NE(menu, nullptr);
  auto frame = Frame("menu");
  ASSERT_TRUE(frame);
  ExpectPictured(menu->gameObject(),
                 {"TitleBanner", "SettingBtn", "SkinButton", "LocatButton", "StartButton", "ProvinceRankButton",
                  "LevelRankButton"},
                 *frame);
  // Seven controls are named above, so one of them may be switched off.
  EXPECT_GE(checked_, 6);
  ExpectNoMissingPicture(log);
}

TEST_P(ScreenArtTest, TheHudAndTheResultAndOfferDialogsShowTheirPictures) {
  LogCapture log;
  // A saved level of 1 skips the menu and goes straight into play; 120 frames give it two seconds
  // to get there.
  StartWithLevel(1, 120);
  ASSERT_EQ(ActiveScene(), "MainScene");
  GameUI::TrombleGameCanvas* hud = GameUI::TrombleGameCanvas::Panel();
  ASSERT_NE(hud, nullptr);
  auto frame = Frame("level1");
  ASSERT_TRUE(frame);
  ExpectPictured(hud->gameObject(),
                 {"LevelTitle", "SettingBtn", "PropGroup/PropBtn0", "PropGroup/PropBtn0/Icon", "PropGroup/PropBtn1/Icon",
                  "PropGroup/PropBtn2/Icon"},
                 *frame);

  // The paths in pictures start at the object that show returns, or the check stops if show
  // returns null.
  struct Dialog {
    const char* name;
    // A function and not a ready panel, so that each dialog opens only when its turn in the loop
    // comes.
    std::function<GameObject*()> show;
    std::vector<std::string> pictures;
  };
  const Dialog dialogs[] = {
      {"level passed",
       []() -> GameObject* {
         Tesk::UIPanel* p = GameUI::GamePassCanvasPanel::ShowPanel({});
         return p ? &p->gameObject() : nullptr;
       },
       {"Context", "Context/Title", "Context/TargetGift", "Context/Btngroup/NextButton"}},
      {"game over",
       []() -> GameObject* {
         Tesk::UIPanel* p = GameUI::GameOverPanel::ShowPanel({-1, std::string("失败")});
         return p ? &p->gameObject() : nullptr;
       },
       {"FailPanel/FailTitle", "FailPanel/RetryBtn", "FailPanel/VideoRetryBtn", "FailPanel/BackHomeBtn"}},
      {"revive offer",
       []() -> GameObject* {
         Tesk::UIPanel* p = GameUI::PropPanel::ShowPanel({GameUI::PropPanel::kReviveProp, true});
         return p ? &p->gameObject() : nullptr;
       },
       {"Context/IconBG", "Context/IconBG/Icon", "Context/CloseBtn", "Context/VideoBtn"}},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    GameObject* panel = d.show();
    ASSERT_NE(panel, nullptr);
    world_->Run(60, kDt);  // past any slide-in
    frame = Frame(d.name);
    ASSERT_TRUE(frame);
    ExpectPictured(*panel, d.pictures, *frame);
    // Switched off so that it does not cover the next dialog in its frame.
    panel->SetActive(false);
  }
  // Six HUD controls and four for each of three dialogs make 18, so up to three may be off.
  EXPECT_GE(checked_, 15);
  for (int skin : {1, 2, 3}) EXPECT_NE(ScreenLinks::PeopleIcon(skin), nullptr) << "the gift of skin " << skin;
  ExpectNoMissingPicture(log);
}

TEST_P(ScreenArtTest, TheCapsuleScreensShowTheirPictures) {
  LogCapture log;
  StartWithLevel(3, 30);
  ASSERT_NE(TrombleGashaponMachineCanvas::ShowPanel({std::string(TrombleGashaponMachineCanvas::PANEL_GashaponMachinePanel)}),
            nullptr);
  world_->Run(30, kDt);
  TrombleGashaponMachinePanel* machine = TrombleGashaponMachinePanel::Panel();
  ASSERT_NE(machine, nullptr);
  auto frame = Frame("capsule_machine");
  ASSERT_TRUE(frame);
  ExpectPictured(machine->gameObject(),
                 {"Machine", "TopCoin/Icon", "BackBtn", "BtnGroup/Btn1", "BtnGroup/Btn2", "BtnGroup/Btn3"}, *frame);
  // Goes through the same canvas as the machine did, this time naming the album; the frames after
  // it let the change settle before the picture is taken.
  TrombleGashaponMachineCanvas::ShowPanel({std::string(TrombleGashaponMachineCanvas::PANEL_GashaponCollectionPanel)});
  world_->Run(30, kDt);
  Tesk::UIPanel* album = GashaponCollectionPanel::Panel();
  ASSERT_NE(album, nullptr);
  frame = Frame("capsule_album");
  ASSERT_TRUE(frame);
  ExpectPictured(album->gameObject(), {"BackBtn", "Title", "ScrollView/Viewport/Content/Page1/Cell0/Hide",
                                       "ScrollView/Viewport/Content/Page1/Cell4/Hide"}, *frame);
  Tesk::UIPanel* tips = GashaponTipsPanel::ShowPanel({});
  ASSERT_NE(tips, nullptr);
  world_->Run(5, kDt);
  frame = Frame("capsule_tips");
  ASSERT_TRUE(frame);
  ExpectPictured(tips->gameObject(), {"Body", "OKBtn", "CloseBtn"}, *frame);
  // Six, four and three controls make exactly 13, so here every named one must be active.
  EXPECT_GE(checked_, 13);
  ExpectNoMissingPicture(log);
}

TEST_P(ScreenArtTest, TheMenusProgressionScreensShowTheirPictures) {
  LogCapture log;
  // Progress is stored before StartWithLevel loads the scene, so the screens find it when they are
  // built.
  world_->GetService<PreferenceStore>().SetInt("CITY_LIGHT", 4);
  world_->GetService<PreferenceStore>().SetInt("AchievementCup_BusFour", 1);
  world_->GetService<PreferenceStore>().SetInt("AchievementCup_Black", 2);
  StartWithLevel(6, 30);
  struct Dialog {
    const char* name;
    // The name under which UIManager knows the panel, not an object path.
    const char* key;
    std::vector<std::string> pictures;
  };
  const Dialog dialogs[] = {
      {"city map", "CityMapCanvas", {"Context/curProgress", "Context/Map/Points/P0", "Context/Map/Points/P9", "Context/CloseBtn"}},
      {"challenges", "GameUI.TrombleAchievementsCanvas",
       {"Context/Entries/BusFour/Icon", "Context/Entries/BusFive/Icon", "Context/Entries/BusFive/StartButton",
        "Context/TrophyBtn", "Context/CloseBtn"}},
      {"trophies", "GameUI.TrombleAchievementCupCanvas",
       {"Shelf/Trophies/Black/Root/Cup", "Shelf/Trophies/Special/Root/Cover", "MainPanel/BackButton"}},
      // Nothing opens it in play; shown, it waits on its loading picture.
      {"challenge ranking", "GameUI.ChallengeRankingCanvasPanel", {"Context/BackBtn"}},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    Tesk::UIPanel* panel = Tesk::UIManager::Lookup(d.key);
    ASSERT_NE(panel, nullptr);
    panel->Show({});
    world_->Run(60, kDt);
    auto frame = Frame(d.name);
    ASSERT_TRUE(frame);
    ExpectPictured(panel->gameObject(), d.pictures, *frame);
    panel->Hide({});
  }
  // The table names 4 + 5 + 3 + 1 = 13 controls, so one may be off.
  EXPECT_GE(checked_, 12);
  ExpectNoMissingPicture(log);
}

// Two sizes for four tests make eight runs.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenArtTest, ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           // Gives a suffix such as 1080x1920; googletest accepts only letters,
                           // digits and underscores here, and the names must differ between sizes.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
