#pragma once
// The city map screen: the map of lit stations, their count, the stations
// still to come and a Close button.
//
// Shown with no arguments it is the menu view: the stations reached so far,
// Close once the current-city marker has scaled in. Shown with [target lit
// count (int), action (std::function<void()>)] it is the after-level view: one
// more station lights up, then Close; the action runs when the screen hides.
#include <functional>

#include "collection/tromble_city_map_mono.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/tesk/ui_manager.h"

class CityMapCanvasComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(CityMapCanvasComponents, "CityMapCanvasComponents")
 public:
  engine::Ref<engine::Button> CloseBtnBtn;  // "Context/CloseBtn"

  engine::Text* ProgressTextText();  // "Context/curProgress/ProgressText"
  engine::Text* TipsTextText();      // "Context/TipsText"

  void Awake() override;

 private:
  engine::Ref<engine::Text> progressText_;
  engine::Ref<engine::Text> tipsText_;
};

class CityMapCanvas : public CityMapCanvasComponents {
  TESK_PANEL(CityMapCanvas, "CityMapCanvas")
 public:
  engine::Ref<TrombleCityMapMono> cityMapMono;
  engine::Ref<engine::Text> titleText;
  std::function<void()> hideAction;

  void LShow() override;
  void LHide() override;
  void BindButtonEvent() override;
  // A map that cannot be shown runs the closing action it was given.
  static void CloseUnshown(const std::vector<std::any>& args);

  void RefreshProgressTexts();
  void OnLightEffectDone();
  void ShowCloseButton();
  void HideCloseButton();
  void OnCloseButtonClick() { Hide({}); }

  // The journey's station count: the map's limit plus its last station.
  int StationCount() const;

  // The station a normal win lights, saved with the win whether or not the
  // map can be shown: the saved lit count plus one, stored when the journey
  // has that station. The map's next after-level show with that target
  // still plays its light-up effect. Returns the target to show.
  static int LightStationForWin();

  void Serialize(engine::FieldVisitor& v) override;

 private:
  // The target of a lighting saved by a win and not yet shown lighting up.
  static inline int unrevealed_ = 0;
  bool effectRunning_ = false;
  int revealFrom_ = 0;  // the lit count shown while such a station lights up

};
