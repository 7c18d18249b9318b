// The settings dialog: opened from the HUD, its switches flip the services
// hub's and are saved by the binder, its faces follow the switches, and
// Restart only exists while a level is in play in a scene that can restart.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "foundation/game_services.h"
#include "foundation/tap_btn_efx.h"
#include "screens/tromble_game_canvas.h"
#include "screens/tromble_setting_panel.h"
#include "screens_fixture.h"

using namespace engine;
using GameUI::TrombleGameCanvas;
using GameUI::TrombleSettingPanel;

namespace screens_test {
namespace {

class SettingsPanelTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    GameObject::Create("TapBtnEFX")->AddComponent<TapBtnEFX>();
    BuildScreens();
    world().Step(kStep);  // the binder loads the switches
    settings = TrombleSettingPanel::Panel();
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->gameObject().activeSelf());
  }
  void Open() {
    TapOn(&TrombleGameCanvas::Panel()->SettingBtnBtn->gameObject());
    ASSERT_TRUE(settings->gameObject().activeSelf());
  }
  static std::string FaceOf(Button* b) { return b->gameObject().GetComponent<Image>()->sprite()->name; }
  static bool Shows(Button* b, const char* child) { return b->gameObject().Find(child)->activeSelf(); }

  TrombleSettingPanel* settings = nullptr;
};

TEST_F(SettingsPanelTest, EachSwitchFlipsPaintsAndIsSavedAtOnce) {
  struct Case {
    const char* key;
    Ref<Button> TrombleSettingPanel::*button;
    SwitchProperty<bool>& (*property)();
  };
  const Case cases[] = {
      {"BGM", &TrombleSettingPanel::bgmBtn, [] () -> SwitchProperty<bool>& { return GameServices::GetBgmSound().GetSwitch(); }},
      {"EFX", &TrombleSettingPanel::efxBtn, [] () -> SwitchProperty<bool>& { return GameServices::GetEfxSound().GetSwitch(); }},
      {"VIB", &TrombleSettingPanel::vibBtn, [] () -> SwitchProperty<bool>& { return GameServices::GetVibrate().GetSwitch(); }},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Button* b = (settings->*c.button).get();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(c.property().GetValue());
    EXPECT_EQ(FaceOf(b), "switch_on");
    EXPECT_TRUE(Shows(b, "T2"));
    EXPECT_FALSE(Shows(b, "T1"));

    TapOn(&b->gameObject());
    EXPECT_FALSE(c.property().GetValue());
    EXPECT_EQ(GameServices::GetSaveStore().GetInt(c.key, -1), 0);
    EXPECT_EQ(FaceOf(b), "switch_off");
    EXPECT_TRUE(Shows(b, "T1"));
    EXPECT_FALSE(Shows(b, "T2"));

    TapOn(&b->gameObject());
    EXPECT_TRUE(c.property().GetValue());
    EXPECT_EQ(GameServices::GetSaveStore().GetInt(c.key, -1), 1);
    EXPECT_EQ(FaceOf(b), "switch_on");
  }
  // Only the tapped switch changed.
  TapOn(&settings->bgmBtn->gameObject());
  EXPECT_EQ(FaceOf(settings->efxBtn.get()), "switch_on");
  EXPECT_EQ(FaceOf(settings->vibBtn.get()), "switch_on");
}

TEST_F(SettingsPanelTest, OpeningPaintsASwitchChangedElsewhere) {
  GameServices::GetEfxSound().GetSwitch().SetValue(false);  // before the dialog exists
  Open();
  EXPECT_EQ(FaceOf(settings->efxBtn.get()), "switch_off");
  TapOn(&settings->closeBtn->gameObject());
  EXPECT_FALSE(settings->gameObject().activeSelf());
  // A hidden dialog still follows the switch.
  GameServices::GetEfxSound().GetSwitch().SetValue(true);
  EXPECT_EQ(FaceOf(settings->efxBtn.get()), "switch_on");
  // Opening the dialog stops neither play nor time.
  GameState::SetStart();
  Open();
  EXPECT_TRUE(GameState::IsStarted());
  EXPECT_FLOAT_EQ(world().time().timeScale(), 1);
}

TEST_F(SettingsPanelTest, RestartNeedsALevelInPlayAndAGameController) {
  GameObject& restart = settings->restartBtn->gameObject();
  GameObject& home = settings->backHomeBtn->gameObject();
  // No game controller in this scene, as in the menu: in play or not, no restart.
  for (bool playing : {false, true}) {
    SCOPED_TRACE(playing);
    playing ? GameState::SetStart() : GameState::SetNone();
    Open();
    EXPECT_FALSE(restart.activeSelf());
    EXPECT_FALSE(home.activeSelf());
    LogCapture log;
    settings->OnRestartClick();
    EXPECT_TRUE(log.Contains("不重新开始"));
    EXPECT_TRUE(settings->gameObject().activeSelf());
    settings->Hide();
  }
  EXPECT_FALSE(TrombleSettingPanel::CanRestart());
}

}  // namespace
}  // namespace screens_test
