#pragma once
// The SDK that lets the game run without a host: every call writes a log line
// and answers at once as if the host had succeeded. The two flags copied from
// the facade decide which Douyin-only features answer at all.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core_sdk.h"

namespace Orlen {

class DevelopmentBaseSDK : public BaseSDK {
 public:
  bool isAndroidPlatform = false;
  bool isTikTokPlatform = false;
  // Answering as WeChat: the game was not opened from a side bar there.
  bool isWeiXinPlatform = false;
  // A/B values by key, as the host would send them (decimal text).
  std::map<std::string, std::string> abTestValue;
  // How long a rewarded video plays before it answers: 0 answers inside the
  // call; more answers that many seconds of real time later, as a host whose
  // video the player watches to its end (the game may have moved on by then).
  float rewardVideoSeconds = 0;

  // Root.
  std::string GetGameName() const override;
  bool IsAndroidPlatform() override { return isAndroidPlatform; }
  bool IsTikTokPlatform() override { return isTikTokPlatform; }
  AdvertisementParameter GetAdvertisementParameter() override;

  // Ads.
  float GetMarkRewardTime() override { return _markRewardTime; }
  void ShowRewardVideo(Callback completedAction, Callback failAction) override;
  void ShowRewardVideo(bool multiton, std::vector<std::string> multitonRewardMsg, int multitonRewardTime,
                       bool progressTip, std::function<void(bool, int)> closeCallback,
                       std::function<void(int, std::string)> errCallback) override;
  bool IsRewardVideoPlaying() override { return false; }
  void ShowIntertVideo() override;
  void ShowBannerAD(bool isShow) override;

  // Screen recording (Douyin on Android only).
  void M_StartScreenRecord(Callback callBack) override;
  int GetScreenRecordTime() override { return 1; }
  void M_StopScreenRecord(bool _isNeedShare) override;
  void M_ShareVideo(Callback action) override;

  // Host rank list (Douyin only).
  void SetImRankData(int dataType, std::string value, int priority, std::string extra,
                     std::function<void(bool, std::string)> action) override;
  void GetImRankList(std::string rankType, int dataType, std::string relationType, std::string suffix,
                     std::string rankTitle, std::function<void(bool, std::string)> action) override;

  // Grid ads.
  void SetGridAdsEnable(std::string key, GridAdType gridType, bool isShow) override;
  void SetGridLeftTopAnchoredPosition(std::string key, GridAdType gridType, GridAdPosition position) override;

  // A/B values and analytics.
  void GetAbTestKeyValue(std::string eventKey, std::function<void(int)> callBack) override;
  void ReportEvent(std::string eventId, std::string dataJson) override;

  // Tools.
  void CreateAShortcut() override;
  void FollowDouYinUserProfile(Callback callBack, std::function<void(int, std::string)> errCallback,
                               bool showToastTipsIfFailed) override;
  void IsFollowDouyin(std::function<void(bool)> callBack) override;

  // Side bar.
  bool IsSupportSideBar() override { return false; }
  bool IsLoadFormSiderBar() override { return !isWeiXinPlatform; }
  std::function<void(bool, bool)> SideBarUpdateStateAction() override { return onUpdateAction; }
  void SetSideBarUpdateStateAction(std::function<void(bool, bool)> action) override {
    onUpdateAction = std::move(action);
  }
  void NavigateToSceneSideBar(Callback success, Callback complete,
                              std::function<void(int, std::string)> error) override {}

 private:
  bool CanRecord() const { return isTikTokPlatform && isAndroidPlatform; }

  float _markRewardTime = 0;
  std::function<void(bool, bool)> onUpdateAction;
};

// Sharing without a host: does nothing.
class DevelopmentShareApp : public IShareAppSDK {
 public:
  void Share(std::string title, std::vector<std::string> args) override {}
  void OnShareSuccess(const std::map<std::string, std::string>& data) {}
  void OnShareFail(const std::string& errMsg) {}
};

}  // namespace Orlen
