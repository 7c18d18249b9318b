#pragma once
// What is left of the host platforms' own rank lists beside the challenge
// ranking: the Douyin rank stub, the rank-list query kinds and records, the
// WeChat open-data messages and the WeChat ranking widgets. No screen of the
// game opens or fills them; a scene may hold the widgets, which then keep
// themselves hidden.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/serialize.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace TTRanking {

class TiktokRank : public engine::Behaviour {
 public:
  static constexpr const char* ZONE_ID_CHALLENGE = "challenge";
  std::function<void()> callBack;

  // Only logs the cups as JSON text: no host takes a challenge score.
  static void ReportRankingChallengeScore(int score, const std::vector<int>& arry);
};

}  // namespace TTRanking

struct RankQueryEnums {
  enum class RankDataType { Number, String };
  enum class RankRelationType { friend_, all };  // "friend" is a word of the language
  enum class RankPeriod { day, week, month, all };
};

struct RankListItem {
  int DataType = 0;
  std::string Value;
  int Priority = 0;
  std::string Extra;
  std::string OpenId;
  std::string SecUid;
  std::string UserImg;
  std::string Nickname;
  int64_t UTime = 0;
};

struct RankSelfItem {
  RankListItem Item;
  int Rank = 0;
  int PrivateSetting = 0;
};

struct RankUserInfo {
  std::string OpenId;
  std::string SecUid;
  std::string UserImg;
  std::string Nickname;
};

struct RankListResult {
  std::vector<RankListItem> Items;
  RankSelfItem SelfItem;
  int PageNum = 0;
  int TotalNum = 0;
  RankUserInfo SelfUserInfo;
};

namespace WXSDKCore {

// The message names an open-data message's type holds.
inline constexpr const char* kOpenDataMessageTypes[] = {
    "showFriendsRank",      "setUserRecord",        "showFriendsChallengeRank",
    "setUserChallengeRecord", "showGroupFriendsRank", "showGroupFriendsChallengeRank",
};

struct OpenDataMessage {
  std::string type;
  std::string shareTicket;
  int score = 0;
};

struct OpenChallengeDataMessage {
  std::string type;
  std::string shareTicket;
  std::vector<int> cupArrys;
  int score = 0;
};

}  // namespace WXSDKCore

namespace WXRanking {

class RankingBox : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Button> shareBtn;
  engine::Ref<engine::RawImage> RankBody;

  void ShowRankListPanel();       // "好友排行榜": close and share, no back
  void ShowRankChallengePanel();  // "挑战排行榜": back only
  void Serialize(engine::FieldVisitor& v) override;
};

class Ranking : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> ShowButton;
  engine::Ref<engine::Button> ShowChallengeButton;
  engine::Ref<engine::Button> ReportButton;
  engine::Ref<engine::Button> HideButton;
  engine::Ref<engine::Button> BackButton;
  engine::Ref<engine::Button> ShareButton;
  engine::Ref<engine::RawImage> RankBody;
  engine::Ref<engine::GameObject> RankMask;
  engine::Ref<engine::GameObject> RankingBox;
  int GetScore = 0;
  engine::Ref<WXRanking::RankingBox> rankingBox;
  bool _init = false;

  // No host draws an open-data rank list: the widget hides its show button and itself.
  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;
};

}  // namespace WXRanking

class OpenChallengeReporter {
 public:
  OpenChallengeReporter() = delete;
};
