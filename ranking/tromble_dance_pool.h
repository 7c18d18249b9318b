#pragma once
// The menu parade's dancing figures: one pool that makes them in random
// colours, keeps one player model per skin, takes back the figures a bus
// gives up and hands them out again; and the event that tells every parade
// bus the player's skin changed.
//
// Every random draw (models, colours) comes from the engine's seeded random,
// so one --seed gives one parade.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "passengers/skin_type.h"

class TromblePeopleManager;

// Colour of a dancer and of a parade bus.
enum class DanceSkinType : int32_t { Blue = 0, Yellow = 1, Red = 2, Green = 3, Purple = 4, Pink = 5 };
inline constexpr int kDanceSkinCount = 6;

// On every figure: the anchor above it and, for the nine player models, the skin.
class TrombleDancerTag : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Tag;
  bool isPlayer = false;
  int SkinId = 0;

  // The anchor, or the figure itself when the template names none.
  engine::Transform* Anchor() { return Tag ? Tag.get() : &transform(); }
  void Serialize(engine::FieldVisitor& v) override;
};

// On the ordinary figure: its colour comes from the parade's dancer materials.
class TrombleNormalDancer : public engine::Behaviour {
 public:
  DanceSkinType skin = DanceSkinType::Blue;  // the colour last given

  void TrombleChangeSkin(DanceSkinType skinType);
  // Developer key A turns ordinary figures red (with --dev only).
  void Update() override;
};

// Steps a skin figure through its seven dances, one idle cycle between two.
// The dance animations call FinishIdle and StartDance through their events.
class TrombleDancerController : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* kDanceId = "Dance_Id";
  static constexpr int kDanceCount = 7;

  engine::Ref<engine::Animator> animator;
  int Count = 0;    // 1 once an idle cycle has finished
  int danceId = 0;  // the current dance, 0 before the first

  // Called by the dance animations.
  void FinishIdle() { Count = 1; }
  void StartDance();
  void OnAnimationEvent(std::string_view name) override;

  void Awake() override;
  // Once per frame, after the others have run.
  void LateUpdate() override;
};

class TrombleDancePool : public engine::Behaviour {
 public:
  static constexpr int kSkinCount = 9;

  engine::Ref<engine::GameObject> DancePeopleTemplate;  // the ordinary figure; model 1 when empty
  engine::Ref<TromblePeopleManager> peopleManager;
  int key = 2;
  std::string danceAnim;  // animator controller asset of the skin figures
  std::map<DanceSkinType, SkinType> skins;
  std::vector<engine::Ref<engine::GameObject>> NormalStacks;
  std::map<int, engine::Ref<TrombleDancerTag>> PlayerDict;

  // The player chose a skin; every parade bus listens.
  std::vector<std::function<void()>> ChangeSkin;
  void RaiseChangeSkin();

  static TrombleDancePool* Instance() { return instance_.get(); }

  engine::GameObject* CreateNormalPeople();
  engine::GameObject* TrombleCreateSkinPeople(bool usdKey);
  engine::GameObject* TrombleGetNormalModel();
  TrombleDancerTag* TrombleGetPlayerModel();
  void TrombleSetPlayerModel(TrombleDancerTag* go);
  void TrombleSetNormalModel(engine::GameObject* go);
  engine::GameObject* TrombleCreatePlayer();
  // Developer operation: counts the boss as beaten (with --dev only).
  void TrombleTempButton();

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  // The two holders: figures handed back (child 0) and player models on no bus (child 1).
  engine::Transform* Holder(int index);
  // Gives a figure the marker (and anchor) every seat expects.
  static TrombleDancerTag* Mark(engine::GameObject* figure);
  // Gives the figure's animator the dance controller and the figure its dancer.
  void MakeDancer(engine::GameObject* figure);
  static inline engine::Ref<TrombleDancePool> instance_;
};

// The saved skin in use, read into 0..8; out of range loads skin 0 with a log line.
int TrombleUsedSkin();
