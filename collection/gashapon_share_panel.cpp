/*
 * Runs the card's flight out and back as a chain of half-second tweens. LShow checks Args, copies
 * them into the members, places the card on the source and starts the flight. OnShowTweenComplete
 * then opens the collect or the display view. LHide sends the card back, and OnHideTweenComplete
 * closes the panel and runs hideAction. flyingBack_ links the two halves: it tells a late end of
 * the outward flight that the return has begun. The closing buttons are disabled at the start of
 * the flight and enabled again once a view is open.
 */
#include "collection/gashapon_share_panel.h"

#include <string>

#include "collection/tromble_gashapon_machine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"

namespace {
// Gives an empty Ref both when the path is missing and when the object lacks the component.
template <class T>
engine::Ref<T> Find(engine::GameObject& root, const char* path) {
  engine::GameObject* g = root.Find(path);
  return engine::Ref<T>(g ? g->GetComponent<T>() : nullptr);
}

void SetView(engine::CanvasGroup* group, bool active, bool interactable, float alpha) {
  if (!group) return;
  group->gameObject().SetActive(active);
  group->interactable = interactable;
  group->alpha = alpha;
}
}  // namespace

void GashaponSharePanelComponents::Awake() {
  UIPanel::Awake();
  OkButtonBtn = Find<engine::Button>(gameObject(), "CollectPanel/OkButton");
  ShareButtonBtn = Find<engine::Button>(gameObject(), "DisplayPanel/ShareButton");
  CloseBtnBtn = Find<engine::Button>(gameObject(), "DisplayPanel/CloseBtn");
  // Runs after the three lookups because BindButtonEvent skips buttons that are still empty. The
  // handlers read the panel's members at click time, so the subclass can fill its own after this
  // call.
  BindButtonEvent();
}

void GashaponSharePanel::Awake() {
  GashaponSharePanelComponents::Awake();
  rectTran = Find<engine::RectTransform>(gameObject(), "Machine");
  canvasGroup = Find<engine::CanvasGroup>(gameObject(), "Bg");
  // A group that is already set is kept; the path lookup fills an empty one.
  if (!collectCanvasGroup) collectCanvasGroup = Find<engine::CanvasGroup>(gameObject(), "CollectPanel");
  if (!displayCanvasGroup) displayCanvasGroup = Find<engine::CanvasGroup>(gameObject(), "DisplayPanel");
}

void GashaponSharePanel::BindButtonEvent() {
  if (ShareButtonBtn) ShareButtonBtn->onClick.AddListener([this] { OnShareButtonClick(); });
  if (CloseBtnBtn) CloseBtnBtn->onClick.AddListener([this] { OnCloseBtnClick(); });
  if (OkButtonBtn) OkButtonBtn->onClick.AddListener([this] { OnOkButtonClick(); });
}

void GashaponSharePanel::OnShareButtonClick() {
  // This build has no share service on any platform.
  engine::Log::Info("share panel: sharing is not offered");
}

void GashaponSharePanel::LShow() {
  // Checked before anything shows: a wrong call leaves the panel closed.
  const auto* source = Args.size() == 5 ? std::any_cast<engine::Ref<engine::RectTransform>>(&Args[1]) : nullptr;
  const auto* record = Args.size() == 5 ? std::any_cast<std::shared_ptr<GashaponUnLockData>>(&Args[2]) : nullptr;
  const auto* action = Args.size() == 5 ? std::any_cast<std::function<void()>>(&Args[3]) : nullptr;
  const auto* collect = Args.size() == 5 ? std::any_cast<bool>(&Args[4]) : nullptr;
  // The pointer form of any_cast gives null on a wrong type instead of throwing. An empty Args[3]
  // is accepted and means no return action, while a value of another type there is refused. With a
  // size other than 5, source is null, so the test ends before Args[3] is read.
  if (!source || !*source || !record || !*record || !collect || (Args[3].has_value() && !action)) {
    engine::Log::Errorf("share panel: shown with {} unusable arguments, not opened", Args.size());
    // Copied before the panel is switched off, so the call below does not depend on Args still
    // holding it.
    std::function<void()> back = action ? *action : nullptr;
    gameObject().SetActive(false);
    isShowIng = false;
    if (back) back();  // the caller's flow goes on
    return;
  }
  UIPanel::LShow();
  // Cleared for each showing, since LHide leaves it true and OnShowTweenComplete would then open
  // no view.
  flyingBack_ = false;
  targetRectTran = *source;
  unLockData = *record;
  hideAction = action ? *action : nullptr;
  _isCollectPanel = *collect;

  engine::Transform& card = rectTran->transform();
  // The world position lays the card over the source whatever parent each has; the scale is copied
  // as a local one.
  card.SetPosition(targetRectTran->transform().position());
  card.SetLocalScale(targetRectTran->transform().localScale());
  const GashaponData& item = unLockData->gashaponData;
  if (TrombleGashaponMachine* machine = TrombleGashaponMachine::GetGashaponMachine()) {
    engine::Ref<engine::Image> icon = Find<engine::Image>(gameObject(), "Machine/Icon");
    // Index and group are copied because unLockData may point to another record by the time the
    // picture arrives.
    int shown = item.index;
    GashaponCollectType type = item.collectTpye;
    machine->TryGetSprite(
        type, item.index,
        [this, icon, shown, type](std::shared_ptr<engine::Sprite> picture) {
          // Only the item still on the card takes the picture.
          if (!icon || !unLockData || unLockData->gashaponData.index != shown || unLockData->gashaponData.collectTpye != type)
            return;
          icon->SetSprite(std::move(picture));
        },
        &gameObject());
  }
  if (auto name = Find<engine::Text>(gameObject(), "Machine/MachineText")) name->SetText(item.name);
  if (engine::GameObject* badge = Child("Machine/NewImage")) badge->SetActive(false);
  if (engine::GameObject* share = Child("DisplayPanel/ShareButton")) {
    share->SetActive(false);
    // Zero X scale folds the object flat, ready for the DOScaleX to 1 in OnShowTweenComplete.
    share->transform().SetLocalScale({0, 1, 0});
  }
  if (engine::GameObject* owner = Child("DisplayPanel/ownerNumText")) {
    owner->SetActive(false);
    owner->transform().SetLocalScale({0, 1, 0});
  }
  if (CloseBtnBtn) CloseBtnBtn->SetInteractable(false);
  if (ShareButtonBtn) ShareButtonBtn->SetInteractable(false);
  if (canvasGroup) canvasGroup->alpha = 0;
  SetView(collectCanvasGroup.get(), false, false, 0);
  SetView(displayCanvasGroup.get(), false, false, 0);

  engine::DOScale(card, engine::Vec3{1, 1, 1}, kFlySeconds).SetTarget(&gameObject());
  engine::RectTransform* r = rectTran.get();
  // The card was placed by world position, so this tween starts from the anchored position that
  // placement gave and ends at the card's resting place, (0, 95).
  engine::To(
      &gameObject(), [r] { return r->anchoredPosition(); }, [r](engine::Vec2 p) { r->SetAnchoredPosition(p); },
      engine::Vec2{0, 95}, kFlySeconds)
      .OnComplete([this] { OnShowTweenComplete(); });
}

void GashaponSharePanel::OnShowTweenComplete() {
  // LHide does not stop the outward tweens, so this can be reached during the return; opening a
  // view then would undo what LHide has just hidden.
  if (flyingBack_) return;
  if (engine::GameObject* badge = Child("Machine/NewImage")) badge->SetActive(unLockData && unLockData->IsNew);
  if (canvasGroup) canvasGroup->alpha = 1;
  if (_isCollectPanel) {
    // Shown transparent and not interactable; OK takes clicks after the fade to alpha 1 has ended.
    SetView(collectCanvasGroup.get(), true, false, 0);
    engine::CanvasGroup* group = collectCanvasGroup.get();
    if (!group) return;
    engine::To(
        &gameObject(), [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, kFlySeconds)
        .OnComplete([group] { group->interactable = true; });
    return;
  }
  SetView(displayCanvasGroup.get(), true, true, 1);
  // The badge set above is for the collect view; the display view hides it even for a new item.
  if (engine::GameObject* badge = Child("Machine/NewImage")) badge->SetActive(false);
  if (engine::GameObject* owner = Child("DisplayPanel/ownerNumText")) {
    owner->SetActive(true);
    engine::DOScaleX(owner->transform(), 1, kFlySeconds).SetTarget(owner);
  }
  engine::GameObject* share = Child("DisplayPanel/ShareButton");
  engine::Transform* shareT = share ? &share->transform() : nullptr;
  // With no share object there is no tween to wait for, so Close is enabled at once and the panel
  // can still be left.
  if (!shareT) {
    if (CloseBtnBtn) CloseBtnBtn->SetInteractable(true);
    return;
  }
  // The share object stays inactive here, yet its tween matters: its end is what enables Close.
  engine::DOScaleX(*shareT, 1, kFlySeconds).SetTarget(&gameObject()).OnComplete([this] {
    if (CloseBtnBtn) CloseBtnBtn->SetInteractable(true);
    if (ShareButtonBtn) ShareButtonBtn->SetInteractable(false);
  });
}

void GashaponSharePanel::LHide() {
  // A panel that is neither showing nor active has nothing to fly back, and hideAction must not be
  // run again for it.
  if (!isShowIng && !gameObject().activeSelf()) return;
  flyingBack_ = true;
  if (CloseBtnBtn) CloseBtnBtn->SetInteractable(false);
  if (ShareButtonBtn) ShareButtonBtn->SetInteractable(false);
  if (collectCanvasGroup) collectCanvasGroup->interactable = false;
  if (canvasGroup) canvasGroup->alpha = 0;
  if (engine::GameObject* share = Child("DisplayPanel/ShareButton")) share->SetActive(false);
  if (engine::GameObject* owner = Child("DisplayPanel/ownerNumText")) owner->SetActive(false);
  // Without a card or a source there is no flight, but the closing step still runs so that the
  // caller gets its hideAction.
  if (!rectTran || !targetRectTran) {
    OnHideTweenComplete();
    return;
  }
  engine::Transform& card = rectTran->transform();
  engine::DOScale(card, targetRectTran->transform().localScale(), kFlySeconds).SetTarget(&gameObject());
  // The return uses world space, as the source need not share the card's parent. UIPanel::LHide
  // waits for the end of this tween, which keeps the card visible on its way.
  engine::DOMove(card, targetRectTran->transform().position(), kFlySeconds)
      .SetTarget(&gameObject())
      .OnComplete([this] { OnHideTweenComplete(); });
}

void GashaponSharePanel::OnHideTweenComplete() {
  UIPanel::LHide();
  // Taken out of the member and cleared before the call: the action may show this panel again and
  // store a new hideAction, which clearing afterwards would lose.
  std::function<void()> action = std::move(hideAction);
  hideAction = nullptr;
  if (action) action();
}
