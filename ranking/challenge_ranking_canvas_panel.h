#pragma once
// A ranking of players by challenge cups: 20 rows with place, name, avatar,
// score and cups per challenge mode, and the player's own row. Nothing fills
// it yet: shown, it waits on its loading picture.
#include <array>
#include <string>
#include <vector>

#include "engine/assets/serialize.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/net/web.h"
#include "foundation/tesk/ui_manager.h"
#include "ranking/host_rank_remnants.h"

namespace GameUI {

class RankingChallengeUIItem : public engine::Behaviour {
 public:
  struct RankingChallengeItemData {
    std::string OpenId;
    std::string UserImg;  // avatar address
    std::string Nickname;
    std::vector<int> arry;  // cups per challenge mode
    int score = 0;
    bool youself = false;
  };
  static constexpr const char* kUnranked = "未上榜";

  std::vector<engine::AssetRef<engine::Sprite>> icons;  // medals of places 1, 2, 3
  engine::Ref<engine::Image> numberIcon;
  engine::Ref<engine::Text> numberText;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> scoreText;
  std::vector<engine::Ref<engine::RectTransform>> items;  // one cell per mode: "icon" and "Number"
  engine::Ref<engine::RawImage> headIcon;

  void UpdateView(int index, const RankingChallengeItemData& data);
  void ShowModeCups(const std::vector<int>& arry);
  // Avatars come only from the game's own servers; any other address is refused.
  void LoadAvatar(const std::string& url);
  void OnAvatarLoaded(const engine::WebResponse& response);
  // Whether url lies below one of the configured servers.
  static bool IsConfiguredServer(const std::string& url);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::WebRequestId avatarRequest_ = 0;
};

class ChallengeRankingCanvasPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(ChallengeRankingCanvasPanelComponents, "GameUI.ChallengeRankingCanvasPanelComponents")
 public:
  engine::Ref<engine::Button> BackBtnBtn;  // "Context/BackBtn"
  engine::Ref<engine::Image> _loadingImg;  // "loading"
  engine::Image* GetLoadingImg();
  void Awake() override;
};

class ChallengeRankingCanvasPanel : public ChallengeRankingCanvasPanelComponents {
  TESK_PANEL(ChallengeRankingCanvasPanel, "GameUI.ChallengeRankingCanvasPanel")
 public:
  engine::Ref<RankingChallengeUIItem> rowTemplate;  // set in the scene
  engine::Ref<engine::RectTransform> contentRect;   // set in the scene
  engine::Ref<TTRanking::TiktokRank> tiktokRank;    // not used
  std::vector<engine::Ref<RankingChallengeUIItem>> rankingChallengeUIItem;
  std::vector<RankingChallengeUIItem::RankingChallengeItemData> rankingChallengeItemData;
  engine::Ref<engine::Button> challengeListBtn;  // not used
  engine::Ref<RankingChallengeUIItem> yourSelfRankingChallengeUIItem;  // set in the scene
  bool isFriend = false;  // not used
  int pageSize = 20;
  int pageNum = 1;
  static constexpr float kRowHeight = 116;
  // The player's cups per challenge mode, read when the screen is made.
  std::array<int, 5> cupArry{};

  void Awake() override;
  void LShow() override;
  void BindButtonEvent() override;
  void OnBackButtonClick() { Hide({}); }

  void Serialize(engine::FieldVisitor& v) override;
};

}  // namespace GameUI
