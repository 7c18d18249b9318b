#pragma once
// The static facade through which every part of the game reaches the host
// platform. The facade is a component of the first scene; when it starts it
// installs the development implementation behind every property.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "platform/core_sdk.h"
#include "platform/platform_data.h"
#include "platform/sdk_interfaces.h"

namespace Orlen {

class DevelopmentShareApp;

// One installed service: the interface and the component that carries it, so
// the service reads as absent once that component is destroyed.
template <class I>
class ServiceSlot {
 public:
  void Set(engine::Component* owner, I* iface) {
    owner_ = owner;
    iface_ = iface;
  }
  I* get() const { return owner_ ? iface_ : nullptr; }

 private:
  engine::Ref<engine::Component> owner_;
  I* iface_ = nullptr;
};

// What the development SDK says about the host it runs on. The executable's
// --host sets them before the first scene loads, so every host branch can be
// played without the host; unset, the scene's flags hold.
struct HostAnswers {
  bool tikTok = false;   // the Douyin flag
  bool android = false;  // the device flag
  bool weiXin = false;   // WeChat: its grid ads and side-bar answers
};

class SDK : public engine::Behaviour {
 public:
  static constexpr const char* Define_TikTok = "TikTok";
  static constexpr const char* Define_WeiXin = "WeiXin";
  static constexpr const char* Define_Develop = "Develop";

  static IAdvertisementVideoSDK* AdvertisementVideo() { return advertisementVideo_.get(); }
  static IRankingListSDK* RankingList() { return rankingList_.get(); }
  static IRecordScreenSDK* RecordScreen() { return recordScreen_.get(); }
  static CoreSDK* CoreSDk() { return coreSDk_.get(); }
  static IGridAdSDK* GridAd() { return gridAd_.get(); }
  static ISideBarSDK* SideBar() { return sideBar_.get(); }
  static IServerPullSDK* ServerPull() { return serverPull_.get(); }
  static IOtherToolsSDK* OtherTools() { return otherTools_.get(); }
  static IShareAppSDK* ShareApp() { return shareApp_.get(); }
  static const std::string& CurrDefinePlatform() { return currDefinePlatform_; }
  static void SetSDKPlatform(const std::string& define);
  // Applied by every facade that starts from now on; none restores the scene's flags.
  static void SetHostAnswers(std::optional<HostAnswers> answers) { hostAnswers_ = answers; }
  static const std::optional<HostAnswers>& GetHostAnswers() { return hostAnswers_; }
  // True only when the host answers are set to WeChat.
  static bool IsWeiXinHost() { return hostAnswers_ && hostAnswers_->weiXin; }
  // The object of the facade that is installed now.
  static engine::GameObject* sdkObject() { return sdkObject_.get(); }

  SDK();
  ~SDK() override;

  engine::Ref<BaseSDK> baseSDK;
  // Set in the scene (by asset path) or loaded from "PlatformSetting/PlatformData" at start-up.
  std::shared_ptr<PlatformData> platformData;
  bool isAndroidPlatform = false;
  bool isTikTokPlatform = false;

  // Start-up: replaces an older facade's object at once and installs a fresh
  // development SDK behind every property.
  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  std::unique_ptr<DevelopmentShareApp> shareApp;  // served through ShareApp while this facade lives
  std::string platformDataPath;                   // the asset path a scene named, kept for writing
  static inline engine::Ref<engine::GameObject> sdkObject_;
  static inline std::optional<HostAnswers> hostAnswers_;

 protected:
  // Written only by the facade's start-up (subclasses may stand in a host).
  static inline ServiceSlot<IAdvertisementVideoSDK> advertisementVideo_;
  static inline ServiceSlot<IRankingListSDK> rankingList_;
  static inline ServiceSlot<IRecordScreenSDK> recordScreen_;
  static inline ServiceSlot<CoreSDK> coreSDk_;
  static inline ServiceSlot<IGridAdSDK> gridAd_;
  static inline ServiceSlot<ISideBarSDK> sideBar_;
  static inline ServiceSlot<IServerPullSDK> serverPull_;
  static inline ServiceSlot<IOtherToolsSDK> otherTools_;
  static inline ServiceSlot<IShareAppSDK> shareApp_;
  static inline std::string currDefinePlatform_;
};

inline void to_json(nlohmann::json& j, const EventPayload& p) { j = nlohmann::json{{"expt_data", p.expt_data}}; }

// Reports an analytics event whose payload is any record with a JSON form
// (EventPayload, std::map<std::string, int>, ...), written compactly.
template <class T>
void ReportEventOf(const std::string& eventId, const T& payload) {
  IServerPullSDK* pull = SDK::ServerPull();
  if (!pull) {
    engine::Log::Warningf("no SDK installed; event {} not reported", eventId);
    return;
  }
  nlohmann::json j = payload;
  pull->ReportEvent(eventId, j.dump());
}

// Registers the module's component types under their class names (idempotent).
void RegisterPlatformTypes();

}  // namespace Orlen
