/*
 * Loads level, bus station and figure templates and equips bare models for their role.
 * LoadPlayerSkin makes an inactive model, and one of the Setup methods can then turn it into a
 * walking, seated or knocked-down figure. All three take their animator controllers from one
 * shared configuration record. The walking and seated setups return the object they were given,
 * while the knocked-down one wraps it and returns the wrapper.
 */
#include "passengers/game_res_loader.h"

#include <fmt/format.h>

#include "engine/animation/animation.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/core/log.h"
#include "passengers/move_component.h"
#include "passengers/player_skin.h"
#include "passengers/skin_manager.h"
#include "passengers/skin_materials_data_config.h"
#include "passengers/tromble_player_anim_component.h"

namespace {

// The layer the game names "Player" when no scene has named it yet.
constexpr int kDefaultPlayerLayer = 8;

struct CapsuleSize {
  engine::Vec3 center;
  float radius;
  float height;
};
constexpr CapsuleSize kFirstModelCapsule{{0.01440015f, 0.6604289f, 0}, 0.2452296f, 1.388704f};
// Centre 1.3 with height 2.64 reaches from -0.02 to 2.62, so the lower end lies just under the
// model's origin.
constexpr CapsuleSize kOtherModelCapsule{{0, 1.3f, 0}, 0.45f, 2.64f};

// Gives the figure's animator (added when the model has none) a controller
// by asset path, so that copies of the figure load the same one.
void SetController(engine::GameObject& figure, const engine::AssetRef<engine::AnimatorController>& controller,
                   bool rootMotion) {
  engine::Animator* animator = figure.GetComponent<engine::Animator>();
  if (!animator) animator = figure.AddComponent<engine::Animator>();
  animator->controllerPath = controller.path;
  animator->SetController(controller.shared());
  animator->applyRootMotion = rootMotion;
}

// The result refers into config, so the caller must keep the configuration alive while using it.
const engine::AssetRef<engine::AnimatorController>& WalkController(const SkinMaterialsDataConfig& config,
                                                                   const PlayerSkin* skin) {
  return skin && skin->isSpecial ? config.specialMoveRAC : config.moveRAC;
}

}  // namespace

std::shared_ptr<SkinMaterialsDataConfig> GameResLoader::GetSkinMaterialsConfig() {
  auto load = [](std::string_view path) { return engine::LoadRecord<SkinMaterialsDataConfig>(path); };
  // Kept in the World's asset cache: once per World, and read again while missing.
  engine::Assets* cache = engine::Assets::Current();
  // Without a World cache the record is read anew at each call.
  return cache ? cache->GetOrLoad<SkinMaterialsDataConfig>(kSkinMaterialsConfigPath, load)
               : load(kSkinMaterialsConfigPath);
}

std::shared_ptr<engine::Template> GameResLoader::LoadLevelItem(std::string_view levelName) {
  return engine::Template::Load(fmt::format("Level/{}", levelName));
}

std::shared_ptr<engine::Template> GameResLoader::LoadBusStation(int index) {
  return engine::Template::Load(fmt::format("BusStations/LV{}", index));
}

std::shared_ptr<engine::Template> GameResLoader::LoadSpecialSignTemplate() {
  return engine::Template::Load("canjiren_paizi");
}

engine::GameObject* GameResLoader::InstantiateInactive(const engine::Template& tmpl, engine::GameObject* parent) {
  // A copy: switching it off here leaves the loaded template as it was.
  engine::Json root = tmpl.root();
  root["active"] = false;
  return engine::InstantiateJson(root, tmpl.source(), parent);
}

PlayerSkin* GameResLoader::LoadPlayerSkin(std::string_view skinName, engine::GameObject* holder) {
  const std::string path = fmt::format("Prefabs/{}", skinName);
  auto tmpl = engine::Template::Load(path);
  if (!tmpl) return nullptr;  // the loader has logged it
  engine::GameObject* model = InstantiateInactive(*tmpl, holder);
  PlayerSkin* skin = model ? model->GetComponent<PlayerSkin>() : nullptr;
  if (!skin) {
    engine::Log::Errorf("GameResLoader: model {} has no PlayerSkin on its root", path);
    // Destroyed at once so that no unusable model stays under the holder.
    if (model) engine::DestroyImmediate(model);
    return nullptr;
  }
  skin->BuildRenderMaterialMaps();
  return skin;
}

PlayerSkin* GameResLoader::LoadPlayerSkin(int id, engine::GameObject* holder) {
  // Id 3 loads "Prefabs/main3_blue".
  return LoadPlayerSkin(fmt::format("main{}_blue", id), holder);
}

int GameResLoader::PlayerLayer() {
  int layer = engine::LayerMask::NameToLayer("Player");
  if (layer < 0) {
    // Registering the name lets later lookups find the same layer.
    engine::LayerMask::SetLayerName(kDefaultPlayerLayer, "Player");
    layer = kDefaultPlayerLayer;
  }
  return layer;
}

// Call it once per figure: the collider and both components are added without looking for existing
// ones.
engine::GameObject* GameResLoader::SetupMovePeople(engine::GameObject* player) {
  if (!player) return nullptr;
  PlayerSkin* skin = player->GetComponent<PlayerSkin>();
  // A figure without a PlayerSkin gets the larger capsule.
  const CapsuleSize& size = skin && skin->isFirst ? kFirstModelCapsule : kOtherModelCapsule;
  auto* capsule = player->AddComponent<engine::CapsuleCollider>();
  capsule->isTrigger = true;
  capsule->direction = 1;
  capsule->center = size.center;
  capsule->radius = size.radius;
  capsule->height = size.height;

  // A missing configuration costs only the controller; the figure is still completed and returned.
  if (auto config = GetSkinMaterialsConfig()) SetController(*player, WalkController(*config, skin), false);
  player->AddComponent<TromblePlayerAnimComponentusu>();
  player->AddComponent<MoveComponent>();
  player->SetLayer(PlayerLayer());
  player->SetTag("Player");
  return player;
}

engine::GameObject* GameResLoader::SetupSeatPeople(engine::GameObject* player) {
  if (!player) return nullptr;
  if (auto config = GetSkinMaterialsConfig()) SetController(*player, config->seatRAC, false);
  return player;
}

// Returns null, with player left under its old parent, when the configuration, its root template
// or the wrapper is missing. Callers must go on with the returned wrapper, not with player.
engine::GameObject* GameResLoader::SetupHitPeople(engine::GameObject* player) {
  if (!player) return nullptr;
  auto config = GetSkinMaterialsConfig();
  engine::Template* rootTemplate = config ? config->HitPeopleRoot.get() : nullptr;
  if (!rootTemplate) {
    engine::Log::Error("GameResLoader.SetupHitPeople: the configuration has no HitPeopleRoot");
    return nullptr;
  }
  // The wrapper takes the parent that player has now, before player moves beneath it.
  engine::GameObject* wrapper = InstantiateInactive(*rootTemplate, player->parent());
  if (!wrapper) return nullptr;
  player->SetParent(wrapper, false);
  player->SetActive(true);  // the wrapper alone switches the knocked-down figure on and off

  // Searched from the wrapper, so player must already be its child; inactive objects are included
  // because the wrapper is still off.
  const PlayerSkin* skin = wrapper->GetComponentInChildren<PlayerSkin>(true);
  const bool first = skin && skin->isFirst;
  engine::Transform& t = player->transform();
  // In step with the figures on the board and the seat row it is knocked from.
  const float s = (first ? 1.0f : 0.55f) * SkinManager::kBoardFigureScale;
  // The 0.55 brings the larger models near the first one: a height of 2.64 becomes about 1.45
  // against 1.39.
  t.SetLocalScale({s, s, s});
  t.SetLocalEulerAngles({9, 90, 0});
  t.SetLocalPosition({});

  // The configuration cannot be null here, as a root template was read from it. Of the three
  // setups only this one turns root motion on.
  SetController(*player, WalkController(*config, skin), true);
  player->AddComponent<TromblePlayerAnimComponentusu>();
  player->SetLayer(PlayerLayer());
  player->SetTag("Player");
  return wrapper;
}
