#pragma once
// The host-platform services the game reaches through Orlen::SDK. Game code
// only ever names these interfaces, never an implementation.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Orlen {

using Callback = std::function<void()>;

enum class GridAdType : int32_t { Simple = 0, Multilattice = 1, Matrix = 2 };
const char* GridAdTypeName(GridAdType t);

// Top-left corner of a grid ad as fractions of the screen, from its top-left
// corner. Both values always lie in 0..1.
struct GridAdPosition {
  float left = 0;
  float top = 0;
  GridAdPosition() = default;
  GridAdPosition(float l, float t);  // clamps, logs nothing
  explicit GridAdPosition(engine::Vec2 v);  // clamps and logs "left{l}top{t}"
  static GridAdPosition FromVector(engine::Vec2 v) { return GridAdPosition(v); }
  // "(left, top)", the form the position takes in log lines.
  std::string ToString() const;
  bool operator==(const GridAdPosition&) const = default;
};

struct EventPayload {
  int32_t expt_data = 0;
};

// A host request's failure. The field is errno_ because errno is a macro.
struct RequestFailResult {
  std::string errMsg;
  double errno_ = 0;
};

struct SdkMessageIds {
  static constexpr int RecordID = 0;
  static constexpr int AdLoadFail = 1;
};

class IAdvertisementVideoSDK {
 public:
  virtual ~IAdvertisementVideoSDK() = default;
  virtual float GetMarkRewardTime() = 0;
  virtual void ShowRewardVideo(Callback completedAction, Callback failAction) = 0;
  virtual void ShowRewardVideo(bool multiton, std::vector<std::string> multitonRewardMsg, int multitonRewardTime,
                               bool progressTip, std::function<void(bool, int)> closeCallback,
                               std::function<void(int, std::string)> errCallback) = 0;
  virtual bool IsRewardVideoPlaying() = 0;
  virtual void ShowIntertVideo() = 0;
  virtual void ShowBannerAD(bool isShow) = 0;
};

class IRecordScreenSDK {
 public:
  virtual ~IRecordScreenSDK() = default;
  virtual void M_StartScreenRecord(Callback callBack) = 0;
  virtual int GetScreenRecordTime() = 0;
  virtual void M_StopScreenRecord(bool _isNeedShare) = 0;
  virtual void M_ShareVideo(Callback action) = 0;
  virtual bool IsTikTokPlatform() = 0;
};

class IRankingListSDK {
 public:
  virtual ~IRankingListSDK() = default;
  virtual void SetImRankData(int dataType, std::string value, int priority, std::string extra,
                             std::function<void(bool, std::string)> action) = 0;
  virtual void GetImRankList(std::string rankType, int dataType, std::string relationType, std::string suffix,
                             std::string rankTitle, std::function<void(bool, std::string)> action) = 0;
  virtual bool IsTikTokPlatform() = 0;
};

class IGridAdSDK {
 public:
  virtual ~IGridAdSDK() = default;
  virtual void SetGridAdsEnable(std::string key, GridAdType gridType, bool isShow) = 0;
  virtual void SetGridLeftTopAnchoredPosition(std::string key, GridAdType gridType, GridAdPosition position) = 0;
  // A viewport point (x, y from the bottom-left corner, fractions of the
  // screen) as a grid-ad corner: left = x, top = 1 - y, through the logging
  // constructor. The camera form below projects a rectangle's position first.
  static GridAdPosition GetLeftTopViewportPosition(engine::Vec3 viewportPoint);
  template <class Cam>
  static GridAdPosition GetLeftTopViewportPosition(const engine::Transform& rect, const Cam& uiCamera) {
    return GetLeftTopViewportPosition(uiCamera.WorldToViewportPoint(rect.position()));
  }
};

class IServerPullSDK {
 public:
  virtual ~IServerPullSDK() = default;
  virtual void GetAbTestKeyValue(std::string eventKey, std::function<void(int)> callBack) = 0;
  // The payload arrives already written as JSON text (see ReportEventOf in orlen_sdk.h).
  virtual void ReportEvent(std::string eventId, std::string dataJson) = 0;
};

class IOtherToolsSDK {
 public:
  virtual ~IOtherToolsSDK() = default;
  virtual void CreateAShortcut() = 0;
  virtual void FollowDouYinUserProfile(Callback callBack, std::function<void(int, std::string)> errCallback,
                                       bool showToastTipsIfFailed) = 0;
  virtual void IsFollowDouyin(std::function<void(bool)> callBack) = 0;
};

class ISideBarSDK {
 public:
  virtual ~ISideBarSDK() = default;
  virtual bool IsSupportSideBar() = 0;
  virtual bool IsLoadFormSiderBar() = 0;
  virtual std::function<void(bool, bool)> SideBarUpdateStateAction() = 0;
  virtual void SetSideBarUpdateStateAction(std::function<void(bool, bool)> action) = 0;
  virtual void NavigateToSceneSideBar(Callback success, Callback complete,
                                      std::function<void(int, std::string)> error) = 0;
};

class IShareAppSDK {
 public:
  virtual ~IShareAppSDK() = default;
  virtual void Share(std::string title, std::vector<std::string> args) = 0;
};

}  // namespace Orlen
