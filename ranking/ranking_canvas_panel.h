#pragma once
// The province ranking of the menu: every province, highest score first, in
// up to 40 rows, and the player's own province with its rank in a row of its
// own. It shows the rank-server client's list and redraws whenever the
// client publishes it while the panel is open.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/serialize.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tesk/ui_manager.h"
#include "ranking/ranking_data_access.h"

namespace GameUI {

// One row: a medal for ranks 1 to 3, the number from 4 on, name and score.
class RankingUIItem : public engine::Behaviour {
 public:
  std::vector<engine::AssetRef<engine::Sprite>> icons;  // medals of ranks 1, 2, 3
  engine::Ref<engine::Image> numberIcon;
  engine::Ref<engine::Text> numberText;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> scoreText;

  // number 0 is no rank: neither medal nor number.
  void UpdateView(int number, const RankingProvinceData& data);
  void Serialize(engine::FieldVisitor& v) override;
};

class RankingCanvasPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(RankingCanvasPanelComponents, "GameUI.RankingCanvasPanelComponents")
 public:
  engine::Ref<engine::Button> CloseBtnBtn;  // "Context/CloseBtn"
  void Awake() override;
};

class RankingCanvasPanel : public RankingCanvasPanelComponents {
  TESK_PANEL(RankingCanvasPanel, "GameUI.RankingCanvasPanel")
 public:
  static constexpr int kRows = 40;
  static constexpr float kRowHeight = 100;
  static constexpr const char* kUnknown = "未知";

  engine::Ref<RankingUIItem> myRankingUIItem;  // set in the scene
  engine::Ref<RankingUIItem> rowTemplate;      // set in the scene
  engine::Ref<engine::RectTransform> contextRect;  // set in the scene
  std::vector<engine::Ref<RankingUIItem>> _dict;   // row k shows rank k + 1
  std::shared_ptr<RankingProvinceList> data;
  std::string provinceName;

  void Awake() override;
  void LShow() override;
  void LHide() override;
  void BindButtonEvent() override;

  void OnCloseClick() { Hide({}); }
  void OnRankingDataChanged(const std::string& key, const std::any& value);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  void Redraw();
};

}  // namespace GameUI
