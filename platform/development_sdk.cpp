/*
 * Answers the SDK calls locally, mostly with a log line and an immediate success callback. The
 * platform flags choose which settings are returned and which features respond, while
 * platformData, set through Initialization, supplies names and ad parameters. Some calls end
 * without touching their callbacks, so a caller must not wait for an answer from every one.
 */
#include "platform/development_sdk.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/timer.h"

namespace Orlen {

using engine::Log;

// Gives an empty name until Initialization has supplied the data, and the TikTok entry's name
// whatever the flags say.
std::string DevelopmentBaseSDK::GetGameName() const {
  return platformData ? platformData->tikTokPlatform.gameName : std::string();
}

AdvertisementParameter DevelopmentBaseSDK::GetAdvertisementParameter() {
  if (!platformData) return {};
  // Only the TikTok flag is consulted: with it off the WeiXin parameters are returned, even if
  // isWeiXinPlatform is off too.
  return isTikTokPlatform ? platformData->tikTokPlatform.advertisementParameter
                          : platformData->weiXinPlatform.advertisementParameter;
}

void DevelopmentBaseSDK::ShowRewardVideo(Callback completedAction, Callback failAction) {
  Log::Info("广告展示");
  // Marks the start of the video, not its end, and does so even when there is no callback. Without
  // a world the previous mark stays.
  if (engine::World* w = engine::World::TryGet()) _markRewardTime = w->time().time();
  if (!completedAction) return;
  // With 0 the reward callback runs before this method returns, so the caller's state has to be
  // ready before the call. failAction is not called on either path.
  if (rewardVideoSeconds > 0) {
    // Bound to this SDK: a facade gone before the end answers nothing.
    engine::After(this, rewardVideoSeconds, std::move(completedAction), true);
    return;
  }
  completedAction();
}

void DevelopmentBaseSDK::ShowRewardVideo(bool multiton, std::vector<std::string> multitonRewardMsg,
                                         int multitonRewardTime, bool progressTip,
                                         std::function<void(bool, int)> closeCallback,
                                         std::function<void(int, std::string)> errCallback) {
  // A request with multiton off gets no answer at all.
  if (!multiton) return;
  Log::Info("开启多次广告");
  // Reports every reward as earned: three messages give closeCallback(true, 3), an empty list
  // gives 0. The reward mark is left alone here.
  if (closeCallback) closeCallback(true, static_cast<int>(multitonRewardMsg.size()));
}

void DevelopmentBaseSDK::ShowIntertVideo() { Log::Info("---->展示插页视频"); }

void DevelopmentBaseSDK::ShowBannerAD(bool isShow) {
  Log::Info(std::string("调整banner") + (isShow ? "True" : "False"));
}

void DevelopmentBaseSDK::M_StartScreenRecord(Callback callBack) {
  // Needs both the TikTok and the Android flag. Otherwise the callback is skipped, which a caller
  // sees as silence and not as a failure.
  if (!CanRecord()) return;
  Log::Info("开始录制");
  if (callBack) callBack();
}

void DevelopmentBaseSDK::M_StopScreenRecord(bool _isNeedShare) {
  if (!CanRecord()) return;
  Log::Info(_isNeedShare ? "完成分享" : "本地保存");
}

void DevelopmentBaseSDK::M_ShareVideo(Callback action) {
  if (!CanRecord()) return;
  Log::Info("分享成功");
  if (action) action();
}

// Writes the log line only; action is never called, whether the flag is on or off.
void DevelopmentBaseSDK::SetImRankData(int dataType, std::string value, int priority, std::string extra,
                                       std::function<void(bool, std::string)> action) {
  if (isTikTokPlatform) Log::Info("增加分数" + value);
}

void DevelopmentBaseSDK::GetImRankList(std::string rankType, int dataType, std::string relationType,
                                       std::string suffix, std::string rankTitle,
                                       std::function<void(bool, std::string)> action) {
  if (isTikTokPlatform) Log::Info("展示排行榜");
}

void DevelopmentBaseSDK::SetGridAdsEnable(std::string key, GridAdType gridType, bool isShow) {
  if (isTikTokPlatform) {
    Log::Info("没有单格子此功能");
    return;
  }
  Log::Info(std::string("展示") + GridAdTypeName(gridType) + "此功能" + key);
}

void DevelopmentBaseSDK::SetGridLeftTopAnchoredPosition(std::string key, GridAdType gridType,
                                                        GridAdPosition position) {
  Log::Info(std::string("修改") + GridAdTypeName(gridType) + "格子位置" + position.ToString());
}

// A non-empty callback is called exactly once, with -1 for a key that is absent, empty or
// unreadable. A stored "-1" therefore looks the same as no value.
void DevelopmentBaseSDK::GetAbTestKeyValue(std::string eventKey, std::function<void(int)> callBack) {
  if (!callBack) return;
  int value = -1;
  auto it = abTestValue.find(eventKey);
  if (it != abTestValue.end() && !it->second.empty()) {
    const std::string& text = it->second;
    int parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text has to be a number. "12" gives 12; "12a" parses as 12 but stops before the
    // end, so it is refused and -1 is sent. A leading space or plus sign and a number too large
    // for int are refused as well.
    if (ec == std::errc() && end == text.data() + text.size()) {
      value = parsed;
    } else {
      Log::Warningf("A/B value of {} is not an integer: {}", eventKey, text);
    }
  }
  callBack(value);
}

void DevelopmentBaseSDK::ReportEvent(std::string eventId, std::string dataJson) {
  // Logs the data only; the event id does not appear in the line.
  Log::Info("上报事件:" + dataJson);
}

void DevelopmentBaseSDK::CreateAShortcut() { Log::Info("创建桌面成功"); }

// Reports success at once. Together with the true answer of IsFollowDouyin, a follow attempt
// always ends as following here.
void DevelopmentBaseSDK::FollowDouYinUserProfile(Callback callBack, std::function<void(int, std::string)> errCallback,
                                                 bool showToastTipsIfFailed) {
  if (callBack) callBack();
}

void DevelopmentBaseSDK::IsFollowDouyin(std::function<void(bool)> callBack) {
  if (callBack) callBack(true);
}

}  // namespace Orlen
