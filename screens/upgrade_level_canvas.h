#pragma once
// The level-up banner that opens every level but level 1 of the normal
// sequence and the boss levels: four arrows slide up, the context bar grows,
// and 2.3 s after the show the banner hides and play starts.
#include "engine/core/object.h"
#include "engine/core/timer.h"
#include "engine/ui/graphic.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class UpgradeLevelCanvasComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(UpgradeLevelCanvasComponents, "GameUI.UpgradeLevelCanvasComponents")
 public:
  engine::Ref<engine::Image> _bgImg;
  engine::Ref<engine::Image> _contextImg;
  engine::Ref<engine::Image> _lightImg;
  engine::Ref<engine::Image> _titleImg;
  engine::Ref<engine::Image> _greenArrow_LUImg;
  engine::Ref<engine::Image> _greenArrow_RUImg;
  engine::Ref<engine::Image> _greenArrow_RDImg;
  engine::Ref<engine::Image> _greenArrow_LDImg;

  engine::Image* ContextImg() { return Control("bg/context", _contextImg); }
  engine::Image* GreenArrow_LUImg() { return Control("bg/greenArrow_LU", _greenArrow_LUImg); }
  engine::Image* GreenArrow_RUImg() { return Control("bg/greenArrow_RU", _greenArrow_RUImg); }
  engine::Image* GreenArrow_RDImg() { return Control("bg/greenArrow_RD", _greenArrow_RDImg); }
  engine::Image* GreenArrow_LDImg() { return Control("bg/greenArrow_LD", _greenArrow_LDImg); }

  void Awake() override;

 private:
  engine::Image* Control(const char* path, engine::Ref<engine::Image>& cache);
};

class UpgradeLevelCanvas : public UpgradeLevelCanvasComponents {
  TESK_PANEL(UpgradeLevelCanvas, "GameUI.UpgradeLevelCanvas")
 public:
  static constexpr float kEnterSeconds = 0.3f;
  static constexpr float kHoldSeconds = 2.0f;

  void Awake() override { UpgradeLevelCanvasComponents::Awake(); }
  // A banner that becomes active by itself (already active as the scene
  // loads) plays as if shown.
  void OnEnable() override;
  // The entry sequence.
  void LShow() override;
  void BindButtonEvent() override {}

  void PlayEnterAnimStep2();
  void CloseAndResume();
  // A banner that cannot be shown starts play at once, as its close would.
  static void CloseUnshown(const std::vector<std::any>&);

 private:
  bool inShow_ = false;
  engine::TimerHandle timer_;
};

}  // namespace GameUI
