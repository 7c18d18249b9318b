// Confirming a province in the picker logs the player in at the rank server.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/net/web.h"
#include "engine/net/web_fake.h"
#include "foundation/temp_data_world.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/ranking_data_access.h"
#include "ranking/select_province_canvas_panel.h"

namespace {

using GameUI::TrombleSelectProvinceCanvasPanel;

// Drives the province picker against a scripted rank server and reads the list of sent requests to
// see what a confirmed choice sets off. SetUp resets the static ranking data and installs the fake
// transport before it builds the picker, so no request can leave by another way. Choose then shows
// the picker, switches on one toggle, confirms and runs a few frames for the chain of replies. The
// stored player id has to be set before Choose, because it decides whether a lookup follows.
class PickerLoginTest : public TempDataWorld {
 protected:
  void SetUp() override {
    TempDataWorld::SetUp();
    engine::Log::SetConsole(false);
    RankingDataAccess::SetRankingUserData(nullptr, nullptr);
    world().GetService<engine::WebRequests>().settings().rankServer = "https://rank.test:8443";
    fake = &engine::InstallFakeWebTransport(world());
    fake->SetDefault(engine::WebResponse::Reply(200, "null"));
    picker = MakePicker();
  }

  // Builds the hierarchy by hand and leaves it inactive, so the template is assigned before Show
  // first wakes the panel. Only the template is set as a field; the buttons are reached through
  // the panel's own members, so object names and nesting here have to match what it looks up.
  static TrombleSelectProvinceCanvasPanel* MakePicker() {
    auto holder = engine::GameObject::CreateDetached("SelectProvince");
    holder->SetActive(false);
    engine::GameObject* g = engine::GameObject::Attach(holder);
    engine::GameObject* bg = engine::GameObject::Create("background", g);
    engine::GameObject::Create("OkBtn", bg)->AddComponent<engine::Button>();
    engine::GameObject::Create("CloseBtn", bg)->AddComponent<engine::Button>();
    engine::GameObject* content = engine::GameObject::Create("Content", engine::GameObject::Create(
                                                                            "Viewport", engine::GameObject::Create("ScrollView", bg)));
    content->AddComponent<engine::RectTransform>();
    content->AddComponent<engine::ToggleGroup>();
    engine::GameObject* tmpl = engine::GameObject::Create("Toggle", bg);
    tmpl->AddComponent<engine::RectTransform>();
    auto* toggle = tmpl->AddComponent<engine::Toggle>();
    engine::GameObject::Create("Label", tmpl)->AddComponent<engine::Text>();
    auto* panel = g->AddComponent<TrombleSelectProvinceCanvasPanel>();
    panel->toggleTemplate = toggle;
    return panel;
  }
  // Invokes the click event directly instead of going through input. A name that matches no toggle
  // leaves nothing chosen, and the test then fails in its later checks.
  void Choose(const std::string& name) {
    picker->Show({});
    for (auto& t : picker->toggles)
      if (t && t->gameObject().name() == name) t->SetIsOn(true);
    picker->OkBtnBtn->onClick.Invoke();
    // Lookup and registration follow one another, each waiting for the reply before it, so one
    // frame may not be enough.
    world().Run(3, 1.0f / 60);
  }

  engine::FakeWebTransport* fake = nullptr;
  TrombleSelectProvinceCanvasPanel* picker = nullptr;
};

TEST_F(PickerLoginTest, ConfirmStoresTheProvinceThenLooksThePlayerUp) {
  PlayerProfilePrefs::SetUUID("u1");
  Choose("江西");
  EXPECT_EQ(PlayerProfilePrefs::GetProvince(), "江西");
  // The order is fixed: standings first, then the lookup by id, then the registration. The default
  // reply null makes the lookup find nobody, which is what leads to the third request.
  ASSERT_GE(fake->sent().size(), 3u);
  EXPECT_NE(fake->sent()[0].request.url.find("getScoreForAllProvinces"), std::string::npos);
  EXPECT_EQ(fake->sent()[1].request.url, "https://rank.test:8443/tarnwick2/getUserByUUID?UUID=u1");
  // Unknown there: registered with the province just chosen.
  EXPECT_EQ(fake->sent()[2].request.body,
            engine::FormEncode({{"UUID", "u1"}, {"NickName", "用户001"}, {"Score", "0"}, {"Province", "江西"}}));
  EXPECT_TRUE(RankingDataAccess::GetRankingUserData()->IsLogin());
  EXPECT_FALSE(picker->gameObject().activeSelf());
}

// No id is stored here, so both lookup and registration are skipped, yet the client's state still
// becomes logged in.
TEST_F(PickerLoginTest, WithoutAnIdNoRequestReachesTheRankServerButTheClientIsLoggedIn) {
  Choose("北京");
  EXPECT_EQ(PlayerProfilePrefs::GetProvince(), "北京");
  ASSERT_EQ(fake->sent().size(), 1u);  // the standings only
  EXPECT_TRUE(RankingDataAccess::GetRankingUserData()->IsLogin());
}

}  // namespace
