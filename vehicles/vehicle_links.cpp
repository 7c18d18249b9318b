/*
 * Connects vehicle code to the game's singletons and services through free functions that hold no
 * state of their own. The pool, skin and guide functions look their singleton up on each call and
 * fall back, or do nothing, when it is null. The sound and city functions go straight to
 * GameServices with no such check.
 */
#include "vehicles/vehicle_links.h"

#include <fmt/format.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "foundation/game_services.h"
#include "foundation/pool_manager.h"
#include "passengers/skin_manager.h"
#include "props/guide_manager.h"
#include "vehicles/base_vehicle_mono.h"
#include "vehicles/vehicle_audio.h"

namespace VehicleLinks {

namespace {

constexpr const char* kDefaultCity = "杭州";

engine::Color BoardColour(SkinType colour) {
  switch (colour) {
    case SkinType::Blue: return {0.2f, 0.45f, 0.95f, 1};
    case SkinType::Yellow: return {1.0f, 0.85f, 0.2f, 1};
    case SkinType::Red: return {0.9f, 0.2f, 0.2f, 1};
    case SkinType::Green: return {0.3f, 0.8f, 0.35f, 1};
    case SkinType::Purple: return {0.6f, 0.35f, 0.85f, 1};
    case SkinType::Pink: return {1.0f, 0.55f, 0.75f, 1};
    // None breaks out instead of returning, so it ends at the white below, as does a number cast
    // to SkinType that matches no case.
    case SkinType::None: break;
  }
  return engine::Color::White();
}

}  // namespace

void ReturnVehicleToPool(BaseVehicleMono& vehicle) {
  if (PoolManager* pool = PoolManager::Instance()) {
    pool->SetBus(&vehicle);
    return;
  }
  engine::GameObject& go = vehicle.gameObject();
  if (go.parent()) go.SetParent(nullptr, true);
  go.SetActive(false);
}

void ChangeBoard(SkinType colour, int slot, engine::Renderer& renderer) {
  if (SkinManager* skins = SkinManager::Instance()) {
    skins->ChangeBoard(static_cast<int>(colour), slot, &renderer);
    return;
  }
  if (slot < 0) return;
  // This list is a copy: replacing an entry changes nothing on screen until SetMaterials hands the
  // whole list back. With two materials, slots 0 and 1 are accepted and slot 2 returns with the
  // renderer untouched.
  std::vector<std::shared_ptr<engine::Material>> list = renderer.materials();
  if (static_cast<size_t>(slot) >= list.size()) return;  // fewer slots than asked: an authoring slip
  auto m = std::make_shared<engine::Material>(fmt::format("Board_{}", SkinTypeName(colour)));
  m->SetColor(BoardColour(colour));
  list[static_cast<size_t>(slot)] = std::move(m);
  renderer.SetMaterials(std::move(list));
}

void SetGuideTargetBus(BaseVehicleMono* vehicle) {
  if (GuideManager* guide = GuideManager::Instance()) guide->targetBus = vehicle;
}

void SubscribeEffectsSwitch(VehicleAudio& audio) {
  GameServices::GetEfxSound().GetSwitch().Subscribe({&audio, &VehicleAudio::OnSwitchChanged}, false);
}

void UnsubscribeEffectsSwitch(VehicleAudio& audio) {
  // Passes the same object and method pair as the subscription; VehicleAudio calls this from
  // OnDisable and subscribes again in OnEnable.
  GameServices::GetEfxSound().GetSwitch().Unsubscribe({&audio, &VehicleAudio::OnSwitchChanged});
}

bool EffectsOn() { return GameServices::GetEfxSound().GetSwitch().GetValue(); }

GameMode CurrentGameMode() {
  // Wiring: GameManager::Instance()->GetGameMode
  return TrombleGlobalGameMono::GetGameMode();
}

std::string FromCityName() { return GameServices::GetSaveStore().GetString("CITY_CURR_NAME", kDefaultCity); }

std::string ToCityName() { return GameServices::GetSaveStore().GetString("CITY_TO_NAME", kDefaultCity); }

}  // namespace VehicleLinks
