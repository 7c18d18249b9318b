/*
 * Runs a capsule draw as a chain of delayed steps: the draw click spends the coin and unlocks the
 * item, Reveal shows the picture, Share opens the share panel, and hideAction runs when that panel
 * is done. The steps carry the number their draw was given, and Reveal and Share stop when it no
 * longer equals draw_. drawing_ blocks a second draw from the click until hideAction, or until
 * LShow ends a draw that was cut off. The coin count lives in TrombleGashaponMachine, and this
 * screen only copies it into its text.
 */
#include "collection/tromble_gashapon_machine_panel.h"

#include <string>

#include "collection/collection_clock.h"
#include "collection/gashapon_tips_panel.h"
#include "collection/tromble_gashapon_machine.h"
#include "collection/tromble_gashapon_machine_canvas.h"
#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "engine/tween/tween_transform.h"
#include "platform/tromble_vantrel_sdk_mono.h"

// Looks the component up on first use and keeps it. A failed search is not remembered, so the next
// call tries again and callers must expect null.
template <class T>
T* GashaponMachinePanelComponents::Cached(engine::Ref<T>& ref, const char* path) {
  if (!ref)
    if (engine::GameObject* g = gameObject().Find(path)) ref = engine::Ref<T>(g->GetComponent<T>());
  return ref.get();
}

engine::Text* GashaponMachinePanelComponents::NumTextText() { return Cached(_numTextText, "TopCoin/NumText"); }
engine::Image* GashaponMachinePanelComponents::IconImg() { return Cached(_iconImg, "TopCoin/Icon"); }
engine::Image* GashaponMachinePanelComponents::Btn1Img() { return Cached(_btn1Img, "BtnGroup/Btn1"); }
engine::Image* GashaponMachinePanelComponents::RedImage() { return Cached(_redImage, "BtnGroup/Btn1/red"); }
engine::Image* GashaponMachinePanelComponents::GashaponGImg() { return Cached(_gashaponGImg, "GashaponG"); }
engine::Image* GashaponMachinePanelComponents::TargetImg() { return Cached(_targetImg, "GashaponG/Target"); }
engine::Text* GashaponMachinePanelComponents::TipTextText() { return Cached(_tipTextText, "TipText"); }

void GashaponMachinePanelComponents::Awake() {
  UIPanel::Awake();
  auto button = [this](const char* path) {
    engine::GameObject* g = gameObject().Find(path);
    return engine::Ref<engine::Button>(g ? g->GetComponent<engine::Button>() : nullptr);
  };
  BackBtnBtn = button("BackBtn");
  Btn1Btn = button("BtnGroup/Btn1");
  Btn2Btn = button("BtnGroup/Btn2");
  Btn3Btn = button("BtnGroup/Btn3");
  // Comes last because BindButtonEvent attaches listeners only to the buttons already found.
  BindButtonEvent();
}

void TrombleGashaponMachinePanel::Awake() {
  if (!gashaponMachine) gashaponMachine = engine::Ref<TrombleGashaponMachine>(TrombleGashaponMachine::GetGashaponMachine());
  if (!rectTran)
    if (engine::GameObject* g = gameObject().Find("FlyAnchor")) rectTran = engine::Ref<engine::RectTransform>(g->GetComponent<engine::RectTransform>());
  GashaponMachinePanelComponents::Awake();
}

// Runs from the base Awake. AddListener adds to what is there, so a second call would run each
// handler twice per click.
void TrombleGashaponMachinePanel::BindButtonEvent() {
  if (BackBtnBtn) BackBtnBtn->onClick.AddListener([this] { OnBackButtonClick(); });
  if (Btn1Btn) Btn1Btn->onClick.AddListener([this] { OnCollectionButtonClick(); });
  if (Btn2Btn) Btn2Btn->onClick.AddListener([this] { OnBtn2BtnClick(); });
  if (Btn3Btn) Btn3Btn->onClick.AddListener([this] { OnVideoButtonClick(); });
}

void TrombleGashaponMachinePanel::LShow() {
  UIPanel::LShow();
  // Tried again here for a machine that could not be found when the panel woke.
  if (!gashaponMachine) gashaponMachine = engine::Ref<TrombleGashaponMachine>(TrombleGashaponMachine::GetGashaponMachine());
  if (!gashaponTipsPanel) gashaponTipsPanel = engine::Ref<GashaponTipsPanel>(GashaponTipsPanel::Panel());
  ShowCoin();
  if (engine::Image* red = RedImage()) red->gameObject().SetActive(false);
  if (engine::Text* tip = TipTextText()) tip->gameObject().SetActive(false);
  if (Btn3Btn) Btn3Btn->gameObject().SetActive(TrombleGashaponMachine::VideoCoinReady());
  // A draw cut off by closing the screen ends here: its late steps find a newer draw.
  if (drawing_) {
    // For example, if draw 4 was cut off, draw_ becomes 5 and a picture arriving late for draw 4
    // is dropped by Reveal.
    ++draw_;
    EndDraw();
    if (engine::Image* capsule = GashaponGImg()) capsule->gameObject().SetActive(false);
    // Its coin is spent and its item saved: the album button shows it, as a
    // finished draw does, and opens on it.
    unLockData = std::make_shared<GashaponUnLockData>(true, true, drawnItem_);
    if (engine::Image* red = RedImage()) red->gameObject().SetActive(true);
  }
}

// The text does not follow the count by itself, so this has to be called after each change of the
// coins.
void TrombleGashaponMachinePanel::ShowCoin() {
  if (engine::Text* t = NumTextText()) t->SetText(std::to_string(TrombleGashaponMachine::Coin()));
}

void TrombleGashaponMachinePanel::ShakeCoin() {
  if (engine::Image* icon = IconImg()) {
    // Back to full size first, so a shake started during an earlier one does not begin from a
    // distorted scale.
    icon->transform().SetLocalScale({1, 1, 1});
    engine::DOShakeScale(icon->transform(), 0.5f, 1.0f, 10).SetTarget(&icon->gameObject());
  }
}

void TrombleGashaponMachinePanel::EndDraw() {
  drawing_ = false;
  if (Btn2Btn) Btn2Btn->SetInteractable(true);
}

void TrombleGashaponMachinePanel::OnBtn2BtnClick() {
  if (drawing_) return;  // one draw at a time
  if (TrombleGashaponMachine::Coin() <= 0) {
    // The tips panel may not have been found; the click is then only logged.
    if (gashaponTipsPanel) gashaponTipsPanel->Show({});
    engine::Log::Info(kNoCoinLog);
    return;
  }
  TrombleGashaponMachine* machine = gashaponMachine.get();
  if (!machine) {
    engine::Log::Error("capsule machine: no machine in this scene, nothing drawn");
    return;
  }
  if (machine->PoolCount() == 0) {
    // Everything is owned: the coin stays for later items.
    if (engine::Text* tip = TipTextText()) {
      tip->SetText(kAllOwnedTip);
      tip->gameObject().SetActive(true);
    }
    engine::Log::Info("capsule machine: every item is owned, the coin is kept");
    return;
  }
  // The coin is taken only after the checks for coins, machine and pool have passed, so a refused
  // draw costs nothing.
  TrombleGashaponMachine::Coin(TrombleGashaponMachine::Coin() - 1);
  ShowCoin();
  ShakeCoin();
  GashaponData item;
  machine->TrombleGetRandomGashapon(item);
  // Unlocked before the picture is asked for, so closing the screen during the animation does not
  // lose the item.
  machine->UpLockGashaponGroup(item.collectTpye, item.index);
  // Kept for LShow, which needs the item if the later steps never run.
  drawnItem_ = item;
  drawing_ = true;
  if (Btn2Btn) Btn2Btn->SetInteractable(false);
  int draw = ++draw_;
  // Given to the share panel to run when it closes. The draw number keeps an old share panel from
  // freeing the button while a newer draw is running; the dot and the bounce follow in either
  // case.
  hideAction = [this, draw] {
    if (draw == draw_) EndDraw();
    if (engine::Image* red = RedImage()) red->gameObject().SetActive(true);
    if (engine::Image* btn = Btn1Img()) {
      engine::Transform& t = btn->transform();
      engine::DOScale(t, engine::Vec3{1.2f, 1.2f, 0}, 0.2f).SetTarget(&btn->gameObject()).OnComplete([&t, g = &btn->gameObject()] {
        engine::DOScale(t, engine::Vec3{1, 1, 1}, 0.5f).SetEase(engine::Ease::InOutBounce).SetTarget(g);
      });
    }
  };
  // draw_, drawing_ and hideAction are all set before this call, so the chain also holds if the
  // picture callback runs at once.
  machine->TryGetSprite(
      item.collectTpye, item.index,
      [this, draw, item](std::shared_ptr<engine::Sprite> picture) { Reveal(draw, item, std::move(picture)); },
      &gameObject());
}

void TrombleGashaponMachinePanel::Reveal(int draw, const GashaponData& item, std::shared_ptr<engine::Sprite> picture) {
  // When the screen is hidden this returns with drawing_ still set and the draw button still
  // resting. The next LShow clears both.
  if (draw != draw_ || !gameObject().activeInHierarchy()) return;
  if (engine::Image* capsule = GashaponGImg()) capsule->gameObject().SetActive(true);
  if (engine::Image* target = TargetImg()) target->SetSprite(std::move(picture));
  // Bound to this screen: closing it drops the share step.
  engine::After(&gameObject(), kRevealSeconds, [this, draw, item] { Share(draw, item); });
}

void TrombleGashaponMachinePanel::Share(int draw, const GashaponData& item) {
  if (draw != draw_ || !gameObject().activeInHierarchy()) return;
  // Kept as a member as well as passed on, so that the album button can later open on this item.
  unLockData = std::make_shared<GashaponUnLockData>(true, true, item);
  engine::Image* capsule = GashaponGImg();
  if (capsule) capsule->gameObject().SetActive(false);
  auto* capsuleRect = capsule ? capsule->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  // The anchor takes the capsule's place and scale before the share panel opens, which gives the
  // card its starting point.
  if (rectTran && capsuleRect) {
    rectTran->SetAnchoredPosition(capsuleRect->anchoredPosition());
    rectTran->transform().SetLocalScale(capsuleRect->transform().localScale());
  }
  TrombleGashaponMachineCanvas::ShowPanel({std::string(TrombleGashaponMachineCanvas::PANEL_GashaponSharePanel),
                                           rectTran, unLockData, hideAction, true});
  // Now the anchor moves onto the album button at zero size, as the spot the card flies back to.
  // Doing this before ShowPanel would overwrite the starting point.
  if (rectTran) {
    if (engine::Image* btn = Btn1Img()) rectTran->transform().SetPosition(btn->transform().position());
    rectTran->transform().SetLocalScale({0, 0, 0});
  }
}

void TrombleGashaponMachinePanel::OnCollectionButtonClick() {
  std::vector<std::any> args{std::string(TrombleGashaponMachineCanvas::PANEL_GashaponCollectionPanel)};
  // Before any draw the album opens without an item. unLockData is not cleared here, so later
  // openings pass the same object until a new draw replaces it.
  if (unLockData) args.push_back(unLockData);
  TrombleGashaponMachineCanvas::ShowPanel(std::move(args));
  Hide({});
}

void TrombleGashaponMachinePanel::OnVideoButtonClick() {
  TrombleVantrelSDKMono::TrombleShowRewardVideo([this] { OnVideoCoinReward(); }, nullptr);
}

// Records the time of the reward, adds one coin and hides the video button. The button can return
// at the next LShow, which asks VideoCoinReady again.
void TrombleGashaponMachinePanel::OnVideoCoinReward() {
  TrombleGashaponMachine::TrombleCoolingTime(CollectionClock::Format(CollectionClock::Now()));
  TrombleGashaponMachine::Coin(TrombleGashaponMachine::Coin() + 1);
  ShowCoin();
  ShakeCoin();
  if (Btn3Btn) Btn3Btn->gameObject().SetActive(false);
}

void TrombleGashaponMachinePanel::OnBackButtonClick() {
  // Hides the whole canvas; hiding this panel alone would leave the canvas up with nothing in it.
  if (TrombleGashaponMachineCanvas* canvas = TrombleGashaponMachineCanvas::Panel()) canvas->Hide({});
}
