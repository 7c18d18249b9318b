#pragma once
// The SDK layer's root component (login, platform flags, the overlay's
// message channel) and the base that carries seven of the facade's services
// on one component.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "platform/platform_data.h"
#include "platform/sdk_interfaces.h"

namespace Orlen {

class CoreSDK : public engine::Behaviour {
 public:
  using MessageListener = std::function<void(int id, bool isActive, const std::string& message)>;

  bool isTestModel = false;  // switched by the developer panel; nothing here reads it
  std::shared_ptr<PlatformData> platformData;

  virtual void Login(Callback callBack);
  virtual std::string GetGameName() const = 0;
  virtual void Initialization(std::shared_ptr<PlatformData> data, bool testModel);
  void Awake() override {}
  void Start() override {}
  virtual bool IsAndroidPlatform() = 0;
  virtual bool IsTikTokPlatform() = 0;
  void OnDestroy() override;

  bool IsInitSDK() const { return _isInitSDK; }
  bool IsLogin() const { return _islogin; }
  bool IsInit() const { return _isInit; }
  void SetTestModel(bool on) { isTestModel = on; }
  std::map<std::string, std::any>& Data() { return _dict; }

  // Shows (or with isActive false hides) a tip in the SDK overlay; ids are SdkMessageIds.
  void CallEvent(int id, bool isActive, const std::string& message);
  // Returns a handle for UnbindEvent: a listener that dies before the SDK
  // (a scene's overlay) must be dropped, or the next message calls into it.
  int BindEvent(MessageListener listener);
  void UnbindEvent(int handle);

 protected:
  bool _isInit = false;
  bool _isInitSDK = false;  // no host sets it yet
  bool _islogin = false;    // no host sets it yet
  std::vector<std::pair<int, MessageListener>> messageEvent;
  int nextListenerHandle_ = 0;
  std::map<std::string, std::any> _dict;
};

// Every service but sharing on one component. Both interfaces' IsTikTokPlatform
// resolve to the root's flag; a subclass answers once for all three.
class BaseSDK : public CoreSDK,
                public IAdvertisementVideoSDK,
                public IRecordScreenSDK,
                public IRankingListSDK,
                public IGridAdSDK,
                public IServerPullSDK,
                public IOtherToolsSDK,
                public ISideBarSDK {
 public:
  bool IsTikTokPlatform() override = 0;
  virtual AdvertisementParameter GetAdvertisementParameter() = 0;
};

}  // namespace Orlen
