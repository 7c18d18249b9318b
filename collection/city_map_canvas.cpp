#include "collection/city_map_canvas.h"

#include <fmt/format.h>

#include <algorithm>

#include "screens/screen_controls.h"

void CityMapCanvasComponents::Awake() {
  UIPanel::Awake();
  if (engine::GameObject* g = gameObject().Find("Context/CloseBtn")) CloseBtnBtn = g->GetComponent<engine::Button>();
  BindButtonEvent();
}

engine::Text* CityMapCanvasComponents::ProgressTextText() {
  return ScreenControls::Find(gameObject(), "Context/curProgress/ProgressText", progressText_);
}

engine::Text* CityMapCanvasComponents::TipsTextText() {
  return ScreenControls::Find(gameObject(), "Context/TipsText", tipsText_);
}

int CityMapCanvas::StationCount() const {
  return (cityMapMono ? cityMapMono->maxCount : TrombleCityMapMono::kDefaultMaxCount) + 1;
}

int CityMapCanvas::LightStationForWin() {
  const int target = TrombleCityMapMono::TrombleLightCityCount() + 1;
  // The scene's map knows the journey's length; without one, the journey of the asset.
  const auto* map = dynamic_cast<const CityMapCanvas*>(Tesk::UIManager::Find(FullName));
  const int stations = map ? map->StationCount() : TrombleCityMapMono::kDefaultMaxCount + 1;
  if (target <= stations) {
    TrombleCityMapMono::TrombleLightCityCount(target);
    unrevealed_ = target;
  }
  return target;
}

void CityMapCanvas::RefreshProgressTexts() {
  // While a station the win lit is lighting up, the count before it.
  const int lit = revealFrom_ > 0 ? revealFrom_ : TrombleCityMapMono::TrombleLightCityCount();
  if (cityMapMono) cityMapMono->lightCount = lit;
  if (titleText) titleText->SetText("哈尔滨");
  // A saved count beyond the journey (a shorter map, a tampered save) shows the journey's end.
  const int shown = std::min(lit, StationCount());
  if (engine::Text* progress = ProgressTextText()) progress->SetText(fmt::format("已经点亮{}个车站", shown));
  // Every station but the lit ones is still to come; the last one lit ends it.
  const int remaining = StationCount() - shown;
  if (engine::Text* tips = TipsTextText())
    tips->SetText(remaining > 0 ? fmt::format("剩余未点亮车站：{}个", remaining) : std::string("已经点亮全部车站"));
}

void CityMapCanvas::LShow() {
  // The map inside is created by the first show and shows this screen again
  // from there; the inner show does the work, the outer one only refreshes.
  UIPanel::LShow();
  // The inner show may have ended the showing already.
  if (!gameObject().activeSelf()) return;
  // A station the win has lit already still lights up here, once.
  bool revealing = false;
  if (Args.size() == 2 && unrevealed_ > 0 && unrevealed_ == ArgAt<int>(0, 0)) {
    revealing = true;
    unrevealed_ = 0;
    revealFrom_ = TrombleCityMapMono::TrombleLightCityCount() - 1;
  }
  RefreshProgressTexts();
  if (Args.size() != 2) {
    hideAction = nullptr;
    if (!cityMapMono) {
      ShowCloseButton();
      return;
    }
    cityMapMono->LightPoint(cityMapMono->lightCount, [this] { ShowCloseButton(); }, nullptr);
    return;
  }
  const int target = ArgAt<int>(0, 0);
  hideAction = ArgAt<std::function<void()>>(1);
  if (target > StationCount()) {
    Hide({});
    return;
  }
  if (TrombleCityMapMono::TrombleLightCityCount() < target || revealing) {
    if (cityMapMono) {
      effectRunning_ = true;
      cityMapMono->LightCityEffect(target, [this] { OnLightEffectDone(); });
    } else {
      TrombleCityMapMono::TrombleLightCityCount(target);
      OnLightEffectDone();
    }
    return;
  }
  // The inner show of the first showing is lighting the target: its end
  // offers Close.
  if (effectRunning_) return;
  // A station reached before: the stations as they are, and Close, so the
  // caller's flow goes on rather than waiting for an effect that never comes.
  if (cityMapMono) cityMapMono->LightPoint(TrombleCityMapMono::TrombleLightCityCount(), [this] { ShowCloseButton(); }, nullptr);
  else ShowCloseButton();
}

void CityMapCanvas::OnLightEffectDone() {
  effectRunning_ = false;
  revealFrom_ = 0;
  RefreshProgressTexts();
  ShowCloseButton();
}

void CityMapCanvas::ShowCloseButton() {
  if (CloseBtnBtn) CloseBtnBtn->gameObject().SetActive(true);
}

void CityMapCanvas::HideCloseButton() {
  if (CloseBtnBtn) CloseBtnBtn->gameObject().SetActive(false);
}

void CityMapCanvas::LHide() {
  HideCloseButton();
  effectRunning_ = false;
  revealFrom_ = 0;
  UIPanel::LHide();
  // Once: the action continues its caller's flow. The arguments go too, so a
  // later plain show is the menu view.
  std::function<void()> action = std::move(hideAction);
  hideAction = nullptr;
  Args.clear();
  if (action) action();
}

void CityMapCanvas::CloseUnshown(const std::vector<std::any>& args) {
  if (args.size() != 2) return;
  if (const auto* action = std::any_cast<std::function<void()>>(&args[1]); action && *action) (*action)();
}

void CityMapCanvas::BindButtonEvent() {
  if (CloseBtnBtn) CloseBtnBtn->onClick.AddListener([this] { OnCloseButtonClick(); });
}

void CityMapCanvas::Serialize(engine::FieldVisitor& v) {
  CityMapCanvasComponents::Serialize(v);
  engine::Field(v, "cityMapMono", cityMapMono);
  engine::Field(v, "titleText", titleText);
}
