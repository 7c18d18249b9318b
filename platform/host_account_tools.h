#pragma once
// The scene components that connect the player's host account with the game:
// the desktop-shortcut and follow buttons at the top right, and the side-bar
// button that opens the side-bar gift prompt.
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/ui/button.h"

namespace Orlen {

class SDKMainRightTopUIPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> AddDeskBtnBtn;
  engine::Ref<engine::Button> followMeBtn;

  // Binds both buttons and hides them.
  void Awake() override;
  // On Douyin only: asks the follow state when that query is switched on.
  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;

  void OnAddDeskClick();
  void OnFollowClick();
  void OnFollowState(bool v);
  void OnFollowResult(bool v);
};

class SideBarBtn : public engine::Behaviour {
 public:
  static constexpr float kCountdown = 0.2f;
  // The prompt's registry key.
  static constexpr const char* kGiftPromptScreen = "GameUI.FreeGiftCanvas";

  engine::Ref<engine::Button> sideBarBtn;
  float timer = kCountdown;
  bool _isShow = false;  // nothing sets it: the button stays hidden

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Serialize(engine::FieldVisitor& v) override;

  void OnSideBarClick();
};

}  // namespace Orlen
