/*
 * Loads the passenger models once under an inactive holder, then turns them into templates and
 * figures in three layers. Model and CopyModel find and duplicate a loaded model; the TrombleGet
 * methods dress such a duplicate for one pose and remember it by id; the TrombleCreate methods
 * hand out inactive copies of the remembered template. Init has to run before the first request,
 * because the dictionaries it fills are the source for every layer. A missing model travels up as
 * null through all three, so callers test the result and activate the figure themselves.
 */
#include "passengers/tromble_people_manager.h"

#include <string>

#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/assets/template.h"
#include "foundation/dev_switch.h"
#include "passengers/game_res_loader.h"
#include "passengers/hit_component.h"
#include "passengers/player_skin.h"

namespace {

// Local offset, so it is measured from the shadow's parent and not from the world origin.
const engine::Vec3 kShadowLift{0, 0.02f, 0};

}  // namespace

// The flag makes a second call harmless: without it the clears would drop every template already
// built and the models would be loaded again.
void TromblePeopleManager::Init() {
  if (_awake) return;
  _awake = true;
  playerSinTemplateDict.clear();
  HitPeopleTemplateDict.clear();
  MovePeopleTemplateDict.clear();
  SeatPeopleTemplateDict.clear();
  DancePeopleTemplateDict.clear();
  // Has to follow the clear above. With the entry present, a request for dancer 1 returns the
  // scene's object and never copies model 1; with dancePeople unset, dancer 1 is built like the
  // others.
  if (dancePeople) DancePeopleTemplateDict[1] = dancePeople;

  engine::GameObject* holder = engine::GameObject::Create("Models", &gameObject());
  // Switched off before anything is loaded into it, so the models beneath it are never active in
  // the scene.
  holder->SetActive(false);
  models_ = holder;
  // Stores only models that did load. A failed id stays out of the dictionary, and Model later
  // reports it when somebody asks for it.
  auto keep = [this](int id, PlayerSkin* skin) {
    if (!skin) return;  // the loader has logged it
    skin->SetSkinMat(SkinType::Blue);  // on the model itself: every copy starts blue
    playerSinTemplateDict[id] = skin;
  };
  for (int id = 1; id <= 9; ++id) keep(id, GameResLoader::LoadPlayerSkin(id, holder));
  keep(0, GameResLoader::LoadPlayerSkin("main_canjiren", holder));
  // Counts successes, not attempts: with model 7 failing and the other nine loading, the figure
  // logged is 9.
  engine::Log::Info("加载对象" + std::to_string(playerSinTemplateDict.size()));
}

// Uses find, not operator[], so asking for an unknown id leaves no empty entry behind and the size
// still tells how many models loaded.
PlayerSkin* TromblePeopleManager::Model(int id) {
  auto it = playerSinTemplateDict.find(id);
  PlayerSkin* skin = it == playerSinTemplateDict.end() ? nullptr : it->second.get();
  if (!skin) engine::Log::Errorf("TromblePeopleManager: no passenger model {}", id);
  return skin;
}

// The copy is placed under this manager and not under the inactive holder, so each caller has to
// deactivate it itself.
engine::GameObject* TromblePeopleManager::CopyModel(int id) {
  PlayerSkin* model = Model(id);
  return model ? engine::Instantiate(model->gameObject(), &gameObject()) : nullptr;
}

engine::GameObject* TromblePeopleManager::TrombleGetMovePeopleTemplate(int id) {
  // operator[] adds an empty entry for a new id. That is harmless, since an empty entry reads as
  // "not built yet" and the next request tries again.
  if (engine::GameObject* t = MovePeopleTemplateDict[id].get()) return t;
  engine::GameObject* copy = CopyModel(id);
  if (!copy) return nullptr;
  GameResLoader::SetupMovePeople(copy);
  if (PlayerSkin* skin = copy->GetComponent<PlayerSkin>())
    if (engine::Transform* shadow = skin->GetYingZiTran()) {
      // Forward points straight down and up points along z, which lays the shadow flat whatever
      // rotation the model came with.
      shadow->SetRotation(engine::Quat::LookRotation({0, -1, 0}, {0, 0, 1}));
      shadow->SetLocalPosition(kShadowLift);
    }
  copy->SetActive(false);
  copy->SetName("man_move_prefab_" + std::to_string(id));
  // Stored last, once the figure is dressed, inactive and named, so a later request gets a
  // finished template.
  MovePeopleTemplateDict[id] = copy;
  return copy;
}

engine::GameObject* TromblePeopleManager::TrombleGetSeatPeopleTemplate(int id) {
  if (engine::GameObject* t = SeatPeopleTemplateDict[id].get()) return t;
  engine::GameObject* copy = CopyModel(id);
  if (!copy) return nullptr;
  GameResLoader::SetupSeatPeople(copy);
  // A seated figure shows no shadow; switching it off on the template means every copy inherits
  // that.
  if (PlayerSkin* skin = copy->GetComponent<PlayerSkin>())
    if (engine::Transform* shadow = skin->GetYingZiTran()) shadow->gameObject().SetActive(false);
  copy->SetActive(false);
  copy->SetName("man_seat_prefab_" + std::to_string(id));
  SeatPeopleTemplateDict[id] = copy;
  return copy;
}

engine::GameObject* TromblePeopleManager::TrombleGetHitPeopleTemplate(int id) {
  if (engine::GameObject* t = HitPeopleTemplateDict[id].get()) return t;
  engine::GameObject* copy = CopyModel(id);
  if (!copy) return nullptr;
  // The template is the wrapper that the setup returns, not the copy passed in. Name, inactive
  // state and dictionary entry therefore all go to the wrapper.
  engine::GameObject* wrapper = GameResLoader::SetupHitPeople(copy);
  if (!wrapper) return nullptr;
  wrapper->SetActive(false);
  wrapper->SetName("man_hit_prefab_" + std::to_string(id));
  HitPeopleTemplateDict[id] = wrapper;
  return wrapper;
}

// No setup step here: a dancer is the plain model copy, made inactive and named.
engine::GameObject* TromblePeopleManager::TrombleGetDancePeopleTemplate(int k) {
  if (engine::GameObject* t = DancePeopleTemplateDict[k].get()) return t;
  engine::GameObject* copy = CopyModel(k);
  if (!copy) return nullptr;
  copy->SetActive(false);
  copy->SetName("man_dance_prefab_" + std::to_string(k));
  DancePeopleTemplateDict[k] = copy;
  return copy;
}

// Accepts a null template so that the create methods can pass a getter's result straight in.
engine::GameObject* TromblePeopleManager::Copy(engine::GameObject* tmpl, engine::Transform* parent) {
  if (!tmpl) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*tmpl, parent ? &parent->gameObject() : nullptr);
  if (copy) copy->SetActive(false);  // the scene's dancer may be active; copies never start so
  return copy;
}

engine::GameObject* TromblePeopleManager::TrombleCreateMovePeopleTemplate(engine::Transform* parentTran) {
  return Copy(TrombleGetMovePeopleTemplate(key), parentTran);
}

engine::GameObject* TromblePeopleManager::TrombleCreateSeatPeopleTemplate(engine::Transform* parentTran) {
  return Copy(TrombleGetSeatPeopleTemplate(key), parentTran);
}

engine::GameObject* TromblePeopleManager::TrombleCreateHitPeopleTemplate(engine::Transform* parentTran) {
  return Copy(TrombleGetHitPeopleTemplate(key), parentTran);
}

// Takes the model from k, while the three other create methods use the key field.
engine::GameObject* TromblePeopleManager::TrombleCreateDancePeopleTemplate(engine::Transform* parentTran, int k) {
  return Copy(TrombleGetDancePeopleTemplate(k), parentTran);
}

void TromblePeopleManager::Update() {
  // Figures made here never go back to a pool: a developer's key only.
  if (!DevSwitch::enabled) return;
  engine::Input& input = engine::Input::Get();
  if (input.GetKeyDown(engine::KeyCode::Space)) {
    if (engine::GameObject* g = TrombleCreateMovePeopleTemplate(nullptr)) {
      if (PlayerSkin* skin = g->GetComponent<PlayerSkin>()) {
        skin->Init();
        skin->SetSkinMat(SkinType::Blue);
      }
      g->SetActive(true);
    }
  }
  if (input.GetKeyDown(engine::KeyCode::C)) {
    if (engine::GameObject* g = TrombleCreateSeatPeopleTemplate(nullptr)) {
      // Colours only this copy; the template keeps the blue it inherited from the model.
      if (PlayerSkin* skin = g->GetComponent<PlayerSkin>()) skin->SetSkinMat(SkinType::Red);
      g->SetActive(true);
    }
  }
  if (input.GetKeyDown(engine::KeyCode::V)) {
    if (engine::GameObject* g = TrombleCreateHitPeopleTemplate(nullptr)) {
      // The object here is a copy of the wrapper, so the colour goes through HitComponent and not
      // through PlayerSkin.
      if (HitComponent* hit = g->GetComponent<HitComponent>()) hit->SetSkinMat(SkinType::Pink);
      g->SetActive(true);
    }
  }
  if (input.GetKeyDown(engine::KeyCode::Q)) {
    // Fixed to model 4, so changing key has no effect on Q.
    if (engine::GameObject* g = TrombleCreateDancePeopleTemplate(nullptr, 4)) {
      if (PlayerSkin* skin = g->GetComponentInChildren<PlayerSkin>(true)) skin->SetSkinMat(SkinType::Pink);
      g->SetActive(true);
    }
  }
}

// Only the two scene settings pass through here; the dictionaries are rebuilt by Init.
void TromblePeopleManager::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "dancePeople", dancePeople);
  engine::Field(v, "key", key);
}
