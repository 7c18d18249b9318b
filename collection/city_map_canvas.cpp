#include "collection/city_map_canvas.h"

void CityMapCanvasComponents::Awake() {
  UIPanel::Awake();
  if (engine::GameObject* g = gameObject().Find("Context/CloseBtn")) CloseBtnBtn = g->GetComponent<engine::Button>();
  BindButtonEvent();
}

void CityMapCanvas::LShow() {
  UIPanel::LShow();
  hideAction = nullptr;
  if (Args.size() == 2) hideAction = ArgAt<std::function<void()>>(1);
}

void CityMapCanvas::LHide() {
  UIPanel::LHide();
  // Once: the action continues its caller's flow. The arguments go too, so a
  // later plain show is the menu view.
  std::function<void()> action = std::move(hideAction);
  hideAction = nullptr;
  Args.clear();
  if (action) action();
}

void CityMapCanvas::BindButtonEvent() {
  if (CloseBtnBtn) CloseBtnBtn->onClick.AddListener([this] { OnCloseButtonClick(); });
}
