#pragma once
// The game scene's screens as the level flow will place them: the authored
// templates under one canvas with the panel registry, beside a city map, a
// prop dialog and the level and map managers, in a World whose saved state
// lives in a fresh temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <functional>

#include "board/board_types.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "collection/collection_types.h"
#include "engine/core/engine.h"
#include "engine/assets/json_records.h"
#include "engine/prefs/prefs.h"
#include "engine/assets/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tesk/ui_manager.h"
#include "engine/ui/ui_types.h"
#include "foundation/game_manager.h"
#include "foundation/game_state.h"
#include "foundation/tesk/tesk_types.h"
#include "platform/orlen_sdk.h"
#include "props/prop_panel.h"
#include "props/props_types.h"
#include "screens/screen_links.h"
#include "screens/screens_types.h"
#include "support/input_helpers.h"

namespace screens_test {

inline constexpr float kStep = 0.05f;

// The screens' templates, in the order the scene holds them.
inline constexpr std::initializer_list<const char*> kScreenTemplates = {
    "UI/TrombleGameCanvas", "UI/UpgradeLevelCanvas", "UI/BossChallengeCanvasPanel",
    "UI/TrombleBossChallengePassCanvasPanel", "UI/GameOverPanel", "UI/GamePassCanvasPanel", "UI/PropPanel",
    "UI/TrombleSettingPanel"};

// The city map in its least form: a close button covering its middle.
inline constexpr const char* kCityMap = R"({"name": "CityMapCanvas", "active": false,
  "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 {"type": "CityMapCanvas"}],
  "children": [{"name": "Context", "components": [{"type": "RectTransform", "sizeDelta": [900, 1200]}],
    "children": [{"name": "CloseBtn", "components": [{"type": "RectTransform", "sizeDelta": [300, 120]},
                                                      {"type": "Image"}, {"type": "Button"}]}]}]})";

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "screens_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    engine::EngineConfig config;
    config.dataDir = dir_;
    world_ = std::make_unique<engine::World>(config);

    engine::RegisterUITypes();
    Tesk::RegisterTeskTypes();
    RegisterBoardTypes();
    RegisterPropsTypes();
    RegisterCollectionTypes();
    RegisterScreensTypes();
    Orlen::RegisterPlatformTypes();

    GameState::SetNone();
    TrombleGlobalGameMono::SetGameMode(GameMode::Normal);
    ScreenLinks::SetBossChange(false);
  }

  void TearDown() override {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  engine::World& world() { return *world_; }
  engine::PreferenceStore& prefs() { return engine::PreferenceStore::Get(); }

  // Builds the screens under an inactive root, then activates it, so that
  // the registry finds them all; `edit` may change a template's tree first.
  engine::GameObject* BuildScreens(const std::function<void(std::string_view, engine::Json&)>& edit = nullptr) {
    mapManager = engine::GameObject::Create("MapManager")->AddComponent<Brask::TrombleMapManager>();
    engine::GameObject* levels = engine::GameObject::Create("LevelManager");
    levels->SetActive(false);
    levels->AddComponent<TrombleLevelManager>()->_mapManager = mapManager;
    levels->SetActive(true);

    engine::GameObject* ui = engine::GameObject::Create("GameUI");
    ui->SetActive(false);
    ui->AddComponent<engine::RectTransform>();
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<Tesk::UIManager>();
    for (const char* path : kScreenTemplates) {
      std::shared_ptr<engine::Template> t = engine::Template::Load(path);
      EXPECT_TRUE(t) << path;
      if (!t) continue;
      if (edit) {
        engine::Json tree = t->root();
        edit(path, tree);
        t = engine::Template::FromJson(std::move(tree), path);
      }
      EXPECT_NE(engine::Instantiate(*t, ui), nullptr) << path;
    }
    engine::Json city;
    EXPECT_TRUE(engine::ParseJson(kCityMap, city));
    engine::InstantiateJson(city, "city map", ui);
    if (engine::GameObject* prop = ui->Find("PropPanel")) propPanel = prop->GetComponent<GameUI::PropPanel>();
    ui->SetActive(true);
    return ui;
  }

  // The screen centre of a control, from its rectangle's world corners.
  static engine::Vec2 CentreOf(engine::GameObject& g) {
    engine::Vec3 c[4];
    g.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void TapOn(engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    Tap(world(), CentreOf(*g));
  }
  // Runs frames of kStep for about `seconds`.
  void RunFor(float seconds) { world().Run(static_cast<int>(seconds / kStep + 0.5f), kStep); }

  Brask::TrombleMapManager* mapManager = nullptr;
  GameUI::PropPanel* propPanel = nullptr;

 private:
  std::string dir_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace screens_test
