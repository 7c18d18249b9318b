#pragma once
// The static facade through which every part of the game reaches the host
// platform. The facade is a component of the first scene; when it starts it
// installs the development implementation behind every property.
#include <memory>
#include <string>

#include "engine/object.h"
#include "platform/sdk_interfaces.h"

namespace Orlen {

class CoreSDK;
class BaseSDK;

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

 protected:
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

}  // namespace Orlen
