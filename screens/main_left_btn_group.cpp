#include "screens/main_left_btn_group.h"

#include <any>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/sprite_atlas_loader.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

namespace {

void Bind(engine::GameObject* object, const char* what, std::function<void()> handler) {
  engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    engine::Log::Errorf("MainLeftBtnGroup: the {} button is not set", what);
    return;
  }
  button->onClick.AddListener(std::move(handler));
}

// The screens belong to the collection; they are reached by their registry
// keys, which log when a screen is not in the scene.
void Open(const char* key, std::vector<std::any> args) {
  if (Tesk::UIPanel* panel = Tesk::UIManager::Lookup(key)) panel->Show(std::move(args));
}

}  // namespace

void MainLeftBtnGroup::Start() {
  Bind(ChangeBtn.get(), "challenge", [this] { OnChallengeButtonClick(); });
  Bind(GashaponBtn.get(), "capsule", [this] { OnGashaponButtonClick(); });
  Bind(cityMapBtn.get(), "city map", [this] { OnCityMapButtonClick(); });

  engine::Image* image = ChangeBtn ? ChangeBtn->GetComponent<engine::Image>() : nullptr;
  engine::Sprite* shown = image ? image->sprite() : nullptr;
  if (!shown) return;
  // A picture missing from the atlas leaves the button as the scene drew it:
  // a blank button is worse than the scene's own picture.
  if (auto sprite = SpriteAtlasLoader::GetSprite(kIconAtlas, shown->name)) image->SetSprite(std::move(sprite));
}

void MainLeftBtnGroup::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "ChangeBtn", ChangeBtn);
  engine::Field(v, "GashaponBtn", GashaponBtn);
  engine::Field(v, "cityMapBtn", cityMapBtn);
}

void MainLeftBtnGroup::OnChallengeButtonClick() { Open(kAchievementsScreen, {}); }

void MainLeftBtnGroup::OnGashaponButtonClick() { Open(kGashaponScreen, {std::string(kGashaponMachineKey)}); }

void MainLeftBtnGroup::OnCityMapButtonClick() {
  // The map opens in its menu view; no advertisement is asked for here.
  engine::Log::Info("显示广告插页广告");
  Open(kCityMapScreen, {});
}

}  // namespace GameUI
