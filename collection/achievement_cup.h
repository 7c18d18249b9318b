#pragma once
// The trophy shelf: one trophy per challenge mode, covered until the mode has
// been won. A pressed trophy grows, flies to the show point and opens the
// trophy screen's display panel; Hide sends it back. The shelf is laid out in
// the trophy screen itself, so a trophy's "collider" is its press button.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/game_state.h"

namespace GameUI {
class TrombleAchievementCupCanvas;
}

class AchievementCup;

struct AchievementCupModel {
  GameMode gameMode = GameMode::BusFour;
  engine::Ref<engine::Transform> rootTran;
  engine::Ref<engine::Transform> centerModel;
  engine::Ref<engine::Transform> outCapsule;

  void Serialize(engine::FieldVisitor& v) {
    engine::Field(v, "gameMode", gameMode);
    engine::Field(v, "rootTran", rootTran);
    engine::Field(v, "centerModel", centerModel);
    engine::Field(v, "outCapsule", outCapsule);
  }
};

class AchievementCupItem : public engine::Behaviour {
 public:
  AchievementCupModel achievementCupModel;
  engine::Ref<engine::Button> _boxCollider;
  engine::Ref<engine::Text> textMesh;
  engine::Ref<AchievementCup> achievement;

  // The label of a mode's trophy.
  static const char* LabelOf(GameMode mode);

  void Show(AchievementCup* shelf);
  void SetColliderEnable(bool enable);
  int CompleteAchievementCount() const;
  bool IsUnLock() const { return CompleteAchievementCount() > 0; }
  GameMode GetGameMode() const { return achievementCupModel.gameMode; }
  engine::Transform* getRootTran() const { return achievementCupModel.rootTran.get(); }
  engine::Button* GetBoxCollider();
  engine::Text* GetTextMesh();
  void OnPressed();

  void Serialize(engine::FieldVisitor& v) override;

 private:
  bool bound_ = false;
  engine::Vec3 home_{};
  bool homeKnown_ = false;
};

class AchievementCup : public engine::Behaviour {
 public:
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kFlySeconds = 0.5f;

  engine::Ref<engine::Transform> showPoint;
  std::vector<engine::Ref<AchievementCupItem>> achievementCupItems;
  engine::Ref<GameUI::TrombleAchievementCupCanvas> achievementCupCanvas;
  engine::Ref<AchievementCupItem> selectAchievementCupItem;

  void ShowPanel();
  void HidePanel();
  void DisplayCub(AchievementCupItem* target);
  void HideDisplayCub();
  void OnDisplayCupReturned();
  // The selected trophy's mode, with the challenge screen's rules: BusFive
  // waits for a BusFour cup, BossComing for a rewarded video.
  void OnChallengeGameClick();
  void OnBackHome();
  void SetColliderEnable(bool isEnbale);
  AchievementCupItem* GetSelectAchievementCupItem() const { return selectAchievementCupItem.get(); }

  void Serialize(engine::FieldVisitor& v) override;

 private:
  bool videoAsked_ = false;
};
