#pragma once
// The seat-row scene with the level's HUD beside the prop dialog: its three
// prop buttons with their counter labels and the floating tip.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/asset_cache.h"
#include "engine/assets/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "passengers/seat_row_scene.h"
#include "props/prop_btn.h"
#include "props/ui_item_tip.h"
#include "screens/screens_types.h"
#include "screens/tromble_game_canvas.h"
#include "support/input_helpers.h"

namespace props_test {

using seat_test::kDt;

class PropsScene : public seat_test::SeatRowScene {
 public:
  PropsScene() {
    RegisterScreensTypes();
    engine::GameObject* ui = engine::GameObject::Create("HudUI");
    ui->AddComponent<engine::RectTransform>();
    ui->AddComponent<engine::Canvas>();
    std::shared_ptr<engine::Template> t = engine::Template::Load("UI/TrombleGameCanvas");
    engine::GameObject* g = t ? engine::Instantiate(*t, ui) : nullptr;
    hud = g ? g->GetComponent<GameUI::TrombleGameCanvas>() : nullptr;
    game->_gameCanvas = hud;
    // The scene's managers are made here before the game manager, so the
    // prop manager listens to it now, as it does in the game scene.
    items->InitInstance();
    tip = engine::FindObjectOfType<UIItemTip>();
    world.Run(2, kDt);
    GameState::SetStart();
  }

  GameUI::TrombleGameCanvas* hud = nullptr;
  UIItemTip* tip = nullptr;

  // What the level start does: the three buttons on, then the limits.
  void StartLevel() {
    for (int p = 0; p < 3; ++p) game->SetPropBtnInteractable(p, true);
    items->InitProBtnTromble();
  }
  bool ButtonOn(int id) { return game->propBtnInteractable[id]; }
  engine::GameObject* PropButton(int id) { return hud->gameObject().Find("PropGroup/PropBtn" + std::to_string(id)); }
  std::string Label(int id) {
    engine::GameObject* g = hud->gameObject().Find("PropGroup/PropBtn" + std::to_string(id) + "/GridInfo");
    return g ? g->GetComponent<engine::Text>()->text() : "(no label)";
  }
  // A press through the input path on the middle of a control.
  void TapControl(engine::GameObject& control) {
    engine::Vec3 c[4];
    control.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    ::Tap(world, {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  }
  void TapPanel(const char* path) { TapControl(*panel->gameObject().Find(path)); }

  // A picture of its own size under an asset path, as if it were stored there.
  std::shared_ptr<engine::Sprite> StorePicture(const std::string& path, int w, int h) {
    auto sprite = engine::Sprite::Create(engine::Texture::Solid(engine::Color::White(), w, h),
                                         engine::Rect{0, 0, float(w), float(h)});
    return world.GetService<engine::AssetCache<engine::Sprite>>().GetOrLoad(path, [&](std::string_view) { return sprite; });
  }
};

}  // namespace props_test
