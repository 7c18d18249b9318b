/*
 * Runs the trophy shelf, from preparing the trophies to showing one and starting its challenge.
 * ShowPanel prepares each item and hands it the shelf; a press then goes through OnPressed to
 * DisplayCub, which stores the selection, animates the trophy and opens the display panel.
 * HideDisplayCub flies it back, and OnDisplayCupReturned restores the main panel. The buttons stay
 * disabled from the press until that return, so one trophy is on display at a time.
 */
#include "collection/achievement_cup.h"

#include "collection/achievement_cup_record.h"
#include "collection/tromble_achievement_cup_canvas.h"
#include "engine/core/log.h"
#include "engine/tween/tween_transform.h"
#include "foundation/tromble_scene_loader.h"
#include "platform/tromble_vantrel_sdk_mono.h"

// ---- a trophy ----

const char* AchievementCupItem::LabelOf(GameMode mode) {
  // BusFour has no case of its own: it gets the default label, as does any mode not listed.
  switch (mode) {
    case GameMode::Black: return "乌漆嘛黑";
    case GameMode::Special: return "重点照顾";
    case GameMode::BossComing: return "Boss来袭";
    case GameMode::BusFive: return "五连灭世";
    default: return "技惊四座";
  }
}

engine::Button* AchievementCupItem::GetBoxCollider() {
  if (!_boxCollider) _boxCollider = GetComponent<engine::Button>();
  // The listener is added once. Show comes through here at every opening, and a second listener
  // would make one press call DisplayCub twice.
  if (_boxCollider && !bound_) {
    bound_ = true;
    _boxCollider->onClick.AddListener([this] { OnPressed(); });
  }
  return _boxCollider.get();
}

engine::Text* AchievementCupItem::GetTextMesh() {
  if (!textMesh) {
    auto texts = gameObject().GetComponentsInChildren<engine::Text>(true);
    if (!texts.empty()) textMesh = texts.front();
  }
  return textMesh.get();
}

int AchievementCupItem::CompleteAchievementCount() const { return AchievementCupRecord::GetCupCount(GetGameMode()); }

void AchievementCupItem::Show(AchievementCup* shelf) {
  if (engine::Transform* root = getRootTran()) {
    // The trophy's own place is where its root stood when first prepared.
    if (!homeKnown_) home_ = transform().position(), homeKnown_ = true;
    // A tween still running from an earlier display would pull the root away again after the reset
    // below.
    engine::KillTweens(root);
    root->SetPosition(home_);
    root->SetLocalScale({1, 1, 1});
  }
  achievement = shelf;
  if (engine::Text* label = GetTextMesh()) label->SetText(LabelOf(GetGameMode()));
  // The cover follows the saved count at each show: 0 cups keeps it on, 1 or more takes it off.
  if (achievementCupModel.outCapsule) achievementCupModel.outCapsule->gameObject().SetActive(CompleteAchievementCount() <= 0);
  if (achievementCupModel.centerModel) achievementCupModel.centerModel->gameObject().SetActive(true);
  // Called for its side effect: it binds the press listener.
  GetBoxCollider();
}

void AchievementCupItem::SetColliderEnable(bool enable) {
  if (engine::Button* b = GetBoxCollider()) b->SetInteractable(enable);
}

void AchievementCupItem::OnPressed() {
  if (AchievementCup* shelf = achievement.get()) shelf->DisplayCub(this);
}

void AchievementCupItem::Serialize(engine::FieldVisitor& v) {
  engine::Behaviour::Serialize(v);
  engine::Field(v, "achievementCupModel", achievementCupModel);
}

// ---- the shelf ----

void AchievementCup::ShowPanel() {
  gameObject().SetActive(true);
  for (auto& item : achievementCupItems)
    if (item) item->Show(this);
  if (showPoint) showPoint->gameObject().SetActive(false);
  // The shelf may have been hidden with a trophy on display, which leaves the buttons disabled.
  SetColliderEnable(true);
  videoAsked_ = false;
}

void AchievementCup::HidePanel() { gameObject().SetActive(false); }

void AchievementCup::SetColliderEnable(bool isEnbale) {
  for (auto& item : achievementCupItems)
    if (item) item->SetColliderEnable(isEnbale);
}

void AchievementCup::DisplayCub(AchievementCupItem* target) {
  if (!target || !target->getRootTran()) return;
  // Comes after the root check: a trophy without a root returns early, and nothing would enable
  // the buttons again.
  SetColliderEnable(false);
  selectAchievementCupItem = target;
  if (achievementCupCanvas) achievementCupCanvas->DisableMainPanel();
  engine::Transform& root = *target->getRootTran();
  // The trophy grows to 1.2 in 0.2 s, then shrinks to 1.0 while it flies for 0.5 s, so the display
  // panel opens about 0.7 s after the press.
  engine::DOScale(root, 1.2f, kGrowSeconds).OnComplete([this, &root] {
    engine::DOScale(root, 1.0f, kFlySeconds);
    // Without a show point the trophy moves to where it already is, and the panel still opens when
    // that tween completes.
    const engine::Vec3 to = showPoint ? showPoint->position() : root.position();
    engine::DOMove(root, to, kFlySeconds).OnComplete([this] {
      if (showPoint) showPoint->gameObject().SetActive(true);
      if (achievementCupCanvas && selectAchievementCupItem)
        achievementCupCanvas->ShowDisplayPanel(selectAchievementCupItem->CompleteAchievementCount());
    });
  });
}

void AchievementCup::HideDisplayCub() {
  if (achievementCupCanvas) achievementCupCanvas->DisableDisplayPanel();
  AchievementCupItem* item = selectAchievementCupItem.get();
  if (showPoint) showPoint->gameObject().SetActive(false);
  // With nothing to fly back, the return is finished at once; otherwise the buttons and the main
  // panel would stay off.
  if (!item || !item->getRootTran()) {
    OnDisplayCupReturned();
    return;
  }
  engine::Transform& root = *item->getRootTran();
  engine::DOScale(root, 1.0f, kFlySeconds);
  engine::DOMove(root, item->transform().position(), kFlySeconds).OnComplete([this] { OnDisplayCupReturned(); });
}

void AchievementCup::OnDisplayCupReturned() {
  SetColliderEnable(true);
  if (achievementCupCanvas) achievementCupCanvas->ShowMainPanel();
}

void AchievementCup::OnChallengeGameClick() {
  AchievementCupItem* item = selectAchievementCupItem.get();
  if (!item) return;
  const GameMode mode = item->GetGameMode();
  // The same rules as the challenge screen's entries.
  if (mode == GameMode::BusFive && AchievementCupRecord::GetCupCount(GameMode::BusFour) <= 0) {
    engine::Log::Info("trophy: BusFive stays locked until BusFour has been won");
    return;
  }
  // Captures only the mode, by value, so it can run after the video without needing the shelf.
  auto start = [mode] {
    engine::Log::Info("加载游戏");
    if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance()) loader->TrombleMainScene({mode});
    else engine::Log::Error("trophy: no scene loader; the challenge cannot start");
  };
  if (mode != GameMode::BossComing) {
    start();
    return;
  }
  // One request at a time: further presses are ignored until the second callback below or the next
  // ShowPanel lowers the flag.
  if (videoAsked_) return;
  videoAsked_ = true;
  engine::Ref<AchievementCup> self(this);
  TrombleVantrelSDKMono::TrombleShowRewardVideo(start, [self] {
    if (AchievementCup* shelf = self.get()) shelf->videoAsked_ = false;
  });
}

void AchievementCup::OnBackHome() {
  GameUI::TrombleAchievementCupCanvas::HidePanel({});
  HidePanel();
}

void AchievementCup::Serialize(engine::FieldVisitor& v) {
  engine::Behaviour::Serialize(v);
  engine::Field(v, "showPoint", showPoint);
  engine::Field(v, "achievementCupItems", achievementCupItems);
  engine::Field(v, "achievementCupCanvas", achievementCupCanvas);
}
