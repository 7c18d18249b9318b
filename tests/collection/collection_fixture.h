#pragma once
// The progression screens as the scenes hold them: their authored templates
// under one canvas with the panel registry, in a World whose saved state
// lives in a fresh temporary folder. Frames run at a fixed step.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "collection/collection_types.h"
#include "collection/tromble_city_map_mono.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/assets/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "foundation/game_services.h"
#include "foundation/tesk/tesk_types.h"
#include "foundation/tesk/ui_manager.h"
#include "support/input_helpers.h"

namespace collection_test {

inline constexpr float kStep = 1.0f / 60.0f;

class CollectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "collection_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    engine::EngineConfig config;
    config.dataDir = dir_;
    world_ = std::make_unique<engine::World>(config);
    engine::RegisterUITypes();
    Tesk::RegisterTeskTypes();
    RegisterCollectionTypes();
    TrombleCityMapMono::ForgetCityList();
  }

  void TearDown() override {
    world_.reset();
    TrombleCityMapMono::ForgetCityList();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  engine::World& world() { return *world_; }
  ISaveStore& store() { return GameServices::GetSaveStore(); }

  // The given screens under an inactive root, which is then switched on so
  // the registry finds them all.
  engine::GameObject* BuildScreens(std::initializer_list<const char*> templates) {
    engine::GameObject* ui = engine::GameObject::Create("MenuUI");
    ui->SetActive(false);
    ui->AddComponent<engine::RectTransform>();
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<Tesk::UIManager>();
    for (const char* path : templates) {
      std::shared_ptr<engine::Template> t = engine::Template::Load(path);
      EXPECT_TRUE(t) << path;
      if (t) {
        EXPECT_NE(engine::Instantiate(*t, ui), nullptr) << path;
      }
    }
    ui->SetActive(true);
    world().Step(kStep);
    return ui;
  }

  static engine::Vec2 CentreOf(engine::GameObject& g) {
    engine::Vec3 c[4];
    g.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void TapOn(engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    Tap(world(), CentreOf(*g));
  }
  // Frames of kStep for `seconds` of play.
  void RunFor(float seconds) { world().Run(static_cast<int>(seconds / kStep + 0.5f), kStep); }

 private:
  std::string dir_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace collection_test
