#pragma once
// The two host branches of the SDK. They fix the answers that do not depend on
// the host's own SDK and leave the rest to a concrete host implementation.
#include <functional>
#include <string>
#include <vector>

#include "platform/core_sdk.h"

namespace Orlen {

// Douyin: no grid ads, no A/B values from the host.
class TikTokVideoSDK : public BaseSDK {
 public:
  const TikTokPlatform& GetTikTokPlatform() const;
  AdvertisementParameter GetAdvertisementParameter() override { return GetTikTokPlatform().advertisementParameter; }
  bool IsTikTokPlatform() override { return true; }
  void SetGridAdsEnable(std::string key, GridAdType gridType, bool isShow) override {}
  void SetGridLeftTopAnchoredPosition(std::string key, GridAdType gridType, GridAdPosition position) override {}
  void GetAbTestKeyValue(std::string eventKey, std::function<void(int)> callBack) override {
    if (callBack) callBack(-1);
  }
};

// WeChat: always Android-like, no recording, no side bar, no follow account.
class WeiXinBaseSDK : public BaseSDK {
 public:
  const WeiXinPlatform& GetWeiXinPlatform() const;
  AdvertisementParameter GetAdvertisementParameter() override { return GetWeiXinPlatform().advertisementParameter; }
  bool IsAndroidPlatform() override { return true; }
  bool IsTikTokPlatform() override { return false; }
  int GetScreenRecordTime() override { return 0; }
  bool IsSupportSideBar() override { return false; }
  bool IsLoadFormSiderBar() override { return false; }
  std::function<void(bool, bool)> SideBarUpdateStateAction() override { return _sideBarUpdateStateAction; }
  void SetSideBarUpdateStateAction(std::function<void(bool, bool)> action) override {
    _sideBarUpdateStateAction = std::move(action);
  }
  void CreateAShortcut() override {}
  void M_StartScreenRecord(Callback callBack) override {}
  void M_StopScreenRecord(bool _isNeedShare) override {}
  void M_ShareVideo(Callback action) override {}
  void GetImRankList(std::string rankType, int dataType, std::string relationType, std::string suffix,
                     std::string rankTitle, std::function<void(bool, std::string)> action) override {}
  void ShowRewardVideo(bool multiton, std::vector<std::string> multitonRewardMsg, int multitonRewardTime,
                       bool progressTip, std::function<void(bool, int)> closeCallback,
                       std::function<void(int, std::string)> errCallback) override {}
  // The one-shot form stays for the host implementation.
  using IAdvertisementVideoSDK::ShowRewardVideo;
  void FollowDouYinUserProfile(Callback callBack, std::function<void(int, std::string)> errCallback,
                               bool showToastTipsIfFailed) override {}
  void IsFollowDouyin(std::function<void(bool)> callBack) override {}
  void NavigateToSceneSideBar(Callback success, Callback complete,
                              std::function<void(int, std::string)> error) override {}

 private:
  std::function<void(bool, bool)> _sideBarUpdateStateAction;
};

}  // namespace Orlen
