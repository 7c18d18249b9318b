/*
 * Builds, dresses and stores the dancing figures that fill the buses. On waking, the pool makes
 * one player figure per skin and keeps them by skin index, while ordinary figures are created on
 * demand and stacked for reuse when handed back. Each figure gets a tag with an anchor above its
 * head, and those built from passenger models also get the dance controller that steps through the
 * dances. Bus nodes subscribe to ChangeSkin and are told through RaiseChangeSkin.
 */
#include "ranking/tromble_dance_pool.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/assets/template.h"
#include "foundation/dev_switch.h"
#include "foundation/player_progress_prefs.h"
#include "passengers/player_skin.h"
#include "passengers/tromble_people_manager.h"
#include "ranking/tromble_main_controller.h"

// A saved index out of range reads as 0 on each call; the saved value itself is not corrected.
int TrombleUsedSkin() {
  const int skin = PlayerProgressPrefs::GetUsedSkin();
  if (skin >= 0 && skin < TrombleDancePool::kSkinCount) return skin;
  engine::Log::Warningf("skin: saved skin {} is not one of the {} skins; skin 0 is used", skin,
                        TrombleDancePool::kSkinCount);
  return 0;
}

void TrombleDancerTag::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "Tag", Tag);
  engine::Field(v, "isPlayer", isPlayer);
  engine::Field(v, "SkinId", SkinId);
}

void TrombleNormalDancer::TrombleChangeSkin(DanceSkinType skinType) {
  // Recorded first, so the choice is kept even when no material can be applied below.
  skin = skinType;
  // Figures built from a passenger model recolour their own slots; a plain
  // template takes the parade's dancer material.
  if (PlayerSkin* model = gameObject().GetComponentInChildren<PlayerSkin>(true)) {
    // The cast carries the bare number across, so both enums must number their colours alike.
    model->SetSkinMat(static_cast<SkinType>(skinType));
    return;
  }
  // Looked up, never made: the pool's figures are dressed while the scene wakes.
  TrombleMainController* main = engine::FindObjectOfType<TrombleMainController>();
  if (!main) return;
  auto material = TrombleMainController::MaterialAt(main->skinMats, skinType);
  if (!material) return;
  if (engine::Renderer* r = gameObject().GetComponentInChildren<engine::Renderer>(true)) r->SetMaterial(material);
}

void TrombleNormalDancer::Update() {
  if (!DevSwitch::enabled) return;
  if (engine::Input::Get().GetKeyDown(engine::KeyCode::A)) TrombleChangeSkin(DanceSkinType::Red);
}

void TrombleDancerController::Awake() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

// Sets the animator parameter to 0, outside the 1 to kDanceCount range of real dances. danceId is
// kept, so the cycle later goes on from where it stopped.
void TrombleDancerController::StartDance() {
  Count = 0;
  if (animator) animator->SetInteger(kDanceId, 0);
}

// Animation events arrive by name, and other names are ignored.
void TrombleDancerController::OnAnimationEvent(std::string_view name) {
  if (name == "FinishIdle") FinishIdle();
  else if (name == "StartDance") StartDance();
}

// Advances one dance each time Count is found at 1, then clears it so the step is not repeated
// next frame. With a kDanceCount of 3, danceId would run 1, 2, 3, 1.
void TrombleDancerController::LateUpdate() {
  if (Count != 1) return;
  danceId = danceId < kDanceCount ? danceId + 1 : 1;
  if (animator) animator->SetInteger(kDanceId, danceId);
  Count = 0;
}

void TrombleDancePool::RaiseChangeSkin() {
  // Iterating the live vector while it grows could invalidate the iterators. A listener added
  // during the call is first heard on the next raise.
  const auto listeners = ChangeSkin;  // a listener may subscribe meanwhile
  for (auto& l : listeners)
    if (l) l();
}

// Child 0 holds waiting figures and child 1 the player figures. Children already present are taken
// by position, whatever their names.
engine::Transform* TrombleDancePool::Holder(int index) {
  while (gameObject().childCount() <= index)
    engine::GameObject::Create(index == 0 ? "Waiting" : "Players", &gameObject());
  return &gameObject().GetChild(index)->transform();
}

// Can be called again on the same figure: an existing tag and anchor are reused, not doubled.
TrombleDancerTag* TrombleDancePool::Mark(engine::GameObject* figure) {
  if (!figure) return nullptr;
  TrombleDancerTag* tag = figure->GetComponent<TrombleDancerTag>();
  if (!tag) tag = figure->AddComponent<TrombleDancerTag>();
  if (!tag->Tag) {
    // The boxes hang just above a figure's head.
    engine::GameObject* anchor = figure->Find("Tag");
    if (!anchor) {
      anchor = engine::GameObject::Create("Tag", figure);
      anchor->transform().SetLocalPosition({0, 2.2f, 0});
    }
    tag->Tag = &anchor->transform();
  }
  return tag;
}

// Only parent and local position change; the figure is not deactivated here.
static void Park(engine::GameObject* figure, engine::Transform* holder) {
  figure->transform().SetParent(holder, false);
  figure->transform().SetLocalPosition({0, 0, 0});
}

void TrombleDancePool::MakeDancer(engine::GameObject* figure) {
  if (engine::Animator* anim = figure->GetComponentInChildren<engine::Animator>(true)) {
    if (!danceAnim.empty()) {
      // The model comes with its walking controller: the dance replaces it.
      if (auto dance = engine::AnimatorController::Load(danceAnim)) {
        anim->controllerPath = danceAnim;
        anim->SetController(std::move(dance));
      }
    }
    // Root motion in a dance clip would carry the figure away from its seat.
    anim->applyRootMotion = false;
  }
  if (!figure->GetComponent<TrombleDancerController>()) figure->AddComponent<TrombleDancerController>();
}

// Never returns null: the template comes first, then passenger model 1, then an empty object.
// Awake relies on this, as it uses the tag without a check. A template figure does not go through
// MakeDancer, so it must bring its own animation set-up.
engine::GameObject* TrombleDancePool::CreateNormalPeople() {
  engine::GameObject* figure = nullptr;
  if (DancePeopleTemplate) {
    figure = engine::Instantiate(*DancePeopleTemplate, nullptr);
  } else if (peopleManager) {
    // Without a template of its own the ordinary figure is passenger model 1, dancing as the others do.
    figure = peopleManager->TrombleCreateDancePeopleTemplate(nullptr, 1);
    if (figure) MakeDancer(figure);
  }
  if (!figure) {
    engine::Log::Error("TrombleDancePool: no ordinary dancer template; an empty figure stands in");
    figure = engine::GameObject::Create("Dancer");
  }
  TrombleNormalDancer* dancer = figure->GetComponent<TrombleNormalDancer>();
  if (!dancer) dancer = figure->AddComponent<TrombleNormalDancer>();
  Mark(figure);
  dancer->TrombleChangeSkin(static_cast<DanceSkinType>(engine::Random::Get().Range(0, kDanceSkinCount)));
  figure->SetActive(true);
  return figure;
}

// With usdKey true the caller must have set key just before; otherwise key is overwritten with a
// random model number from 2 up, which leaves out model 1, the ordinary figure.
engine::GameObject* TrombleDancePool::TrombleCreateSkinPeople(bool usdKey) {
  if (!usdKey) key = engine::Random::Get().Range(2, 10);
  engine::GameObject* figure = peopleManager ? peopleManager->TrombleCreateDancePeopleTemplate(nullptr, key) : nullptr;
  if (!figure) {
    engine::Log::Errorf("TrombleDancePool: no dancing figure of model {}; an empty figure stands in", key);
    figure = engine::GameObject::Create("Dancer");
  }
  const auto colour = static_cast<DanceSkinType>(engine::Random::Get().Range(0, kDanceSkinCount));
  // The colour table must already be filled, since indexing a missing entry would add a default
  // one.
  if (PlayerSkin* skin = figure->GetComponentInChildren<PlayerSkin>(true)) skin->SetSkinMat(skins[colour]);
  MakeDancer(figure);
  Mark(figure);
  figure->SetActive(true);
  return figure;
}

// The figure returned last is reused first. Entries whose figure has since been destroyed are
// dropped on the way, and an empty stack leads to a new figure.
engine::GameObject* TrombleDancePool::TrombleGetNormalModel() {
  while (!NormalStacks.empty()) {
    engine::Ref<engine::GameObject> top = NormalStacks.back();
    NormalStacks.pop_back();
    if (top) return top.get();
  }
  return TrombleCreateSkinPeople(false);
}

// The entry stays in the dictionary, so repeated calls hand out the same figure, which can sit in
// only one place at a time. Callers must handle null.
TrombleDancerTag* TrombleDancePool::TrombleGetPlayerModel() {
  const int skin = TrombleUsedSkin();
  auto it = PlayerDict.find(skin);
  if (it != PlayerDict.end() && it->second) return it->second.get();
  engine::Log::Errorf("TrombleDancePool: no player model of skin {}", skin);
  return nullptr;
}

void TrombleDancePool::TrombleSetPlayerModel(TrombleDancerTag* go) {
  if (!go) return;
  Park(&go->gameObject(), Holder(1));
  PlayerDict[go->SkinId] = go;
}

// There is no check for duplicates: a figure handed back twice would later be given to two seats.
void TrombleDancePool::TrombleSetNormalModel(engine::GameObject* go) {
  if (!go) return;
  Park(go, Holder(0));
  NormalStacks.emplace_back(go);
}

// Skin numbers start at 0 and model numbers at 1, so skin 4 is built from model 5. Awake uses the
// same mapping.
engine::GameObject* TrombleDancePool::TrombleCreatePlayer() {
  const int skin = TrombleUsedSkin();
  if (skin == 0) return CreateNormalPeople();
  key = skin + 1;
  return TrombleCreateSkinPeople(true);
}

void TrombleDancePool::TrombleTempButton() {
  if (!DevSwitch::enabled) {
    engine::Log::Warning("TrombleDancePool: the boss-beaten button is a developer tool (--dev)");
    return;
  }
  PlayerProgressPrefs::SetBossBeaten();
}

// The order matters: the colour table and people manager must be ready before the first figure is
// built, and the holders before one is parked.
void TrombleDancePool::Awake() {
  instance_ = this;
  skins = {{DanceSkinType::Blue, SkinType::Blue},     {DanceSkinType::Green, SkinType::Green},
           {DanceSkinType::Pink, SkinType::Pink},     {DanceSkinType::Purple, SkinType::Purple},
           {DanceSkinType::Red, SkinType::Red},       {DanceSkinType::Yellow, SkinType::Yellow}};
  if (!peopleManager) peopleManager = engine::FindObjectOfType<TromblePeopleManager>();
  // Asked for first so that it gets its own name; starting with index 1 would name both new
  // holders "Players".
  Holder(0);
  engine::Transform* players = Holder(1);
  auto keep = [&](engine::GameObject* figure, int skin, std::string name) {
    TrombleDancerTag* tag = Mark(figure);
    tag->isPlayer = true;
    tag->SkinId = skin;
    Park(figure, players);
    figure->SetName(std::move(name));
    PlayerDict[skin] = tag;
  };
  keep(CreateNormalPeople(), 0, "Player01");
  // Models 2 to 9 become skins 1 to 8, so model 5 is stored under skin 4 as "Player05". Together
  // with the ordinary figure that makes nine player figures.
  for (int i = 2; i <= 9; ++i) {
    key = i;
    keep(TrombleCreateSkinPeople(true), i - 1, fmt::format("Player0{0}", i));
  }
}

// Stacks, dictionary and colour table are not stored, as they are rebuilt at run time.
void TrombleDancePool::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "DancePeopleTemplate", DancePeopleTemplate);
  engine::Field(v, "peopleManager", peopleManager);
  engine::Field(v, "danceAnim", danceAnim);
}
