#pragma once
// One capsule item shown large: the card flies out of a source rectangle,
// shows its picture, name and new-item badge, and flies back into the
// (possibly moved) source when closed, then the caller's return action runs.
// The collect view (after a draw) closes with OK, the display view (from the
// album) with its close button. The share button is never shown.
//
// Shown with [key, source RectTransform ref, shared GashaponUnLockData,
// return action, bool collect view]; other arguments are logged and the
// panel stays closed.
#include <functional>
#include <memory>

#include "collection/gashapon_records.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/tesk/ui_manager.h"

class GashaponSharePanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(GashaponSharePanelComponents, "GashaponSharePanelComponents")
 public:
  engine::Ref<engine::Button> OkButtonBtn;     // "CollectPanel/OkButton"
  engine::Ref<engine::Button> ShareButtonBtn;  // "DisplayPanel/ShareButton"
  engine::Ref<engine::Button> CloseBtnBtn;     // "DisplayPanel/CloseBtn"
  void Awake() override;
};

class GashaponSharePanel : public GashaponSharePanelComponents {
  TESK_PANEL(GashaponSharePanel, "GashaponSharePanel")
 public:
  static constexpr float kFlySeconds = 0.5f;

  engine::Ref<engine::RectTransform> rectTran;  // "Machine": the card
  engine::Ref<engine::CanvasGroup> canvasGroup;  // on "Bg"
  std::function<void()> hideAction;
  engine::Ref<engine::RectTransform> targetRectTran;
  std::shared_ptr<GashaponUnLockData> unLockData;
  engine::Ref<engine::CanvasGroup> collectCanvasGroup;  // "CollectPanel"
  engine::Ref<engine::CanvasGroup> displayCanvasGroup;  // "DisplayPanel"
  bool _isCollectPanel = false;

  void Awake() override;
  void LShow() override;
  void LHide() override;
  void BindButtonEvent() override;

  void OnOkButtonClick() { Hide({}); }
  void OnCloseBtnClick() { Hide({}); }
  void OnShareButtonClick();

 private:
  void OnShowTweenComplete();
  void OnHideTweenComplete();
  engine::GameObject* Child(const char* path) { return gameObject().Find(path); }
  bool flyingBack_ = false;
};
