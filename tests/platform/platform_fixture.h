#pragma once
// Builds facades the way a scene does: the scene settings are in place before
// the facade's start-up runs.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/development_sdk.h"
#include "platform/orlen_sdk.h"

namespace platform_test {

struct FacadeSettings {
  bool tikTok = false;
  bool android = false;
  std::shared_ptr<Orlen::PlatformData> data;
};

inline Orlen::SDK* MakeFacade(FacadeSettings s = {}, std::string name = "SDK") {
  auto obj = engine::GameObject::CreateDetached(std::move(name));
  obj->SetActive(false);
  engine::GameObject* go = engine::GameObject::Attach(obj);
  auto* sdk = go->AddComponent<Orlen::SDK>();
  sdk->isTikTokPlatform = s.tikTok;
  sdk->isAndroidPlatform = s.android;
  sdk->platformData = s.data;
  go->SetActive(true);
  return sdk;
}

// A development facade whose rewarded videos answer `seconds` of real time
// after they were asked for, as a host whose video the player watches.
inline Orlen::DevelopmentBaseSDK* MakeSlowVideoFacade(float seconds) {
  Orlen::SDK* sdk = MakeFacade();
  auto* dev = dynamic_cast<Orlen::DevelopmentBaseSDK*>(sdk->baseSDK.get());
  if (dev) dev->rewardVideoSeconds = seconds;
  return dev;
}

// Lets a test put the platform define back to its start-up value.
struct SdkStatics : Orlen::SDK {
  static void ClearPlatformDefine() { currDefinePlatform_.clear(); }
};

// The texts of every line logged while it lives.
class LogLines {
 public:
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (auto& l : capture_.lines()) out.push_back(l.text);
    return out;
  }
  void Clear() { capture_.Clear(); }
  const engine::LogCapture& capture() const { return capture_; }

 private:
  engine::LogCapture capture_;
};

}  // namespace platform_test

namespace platform_test {

// An ad service that keeps the handlers until the test ends the video, the
// way a host answers later.
struct DeferredAds : engine::Behaviour, Orlen::IAdvertisementVideoSDK {
  std::vector<std::pair<Orlen::Callback, Orlen::Callback>> pending;

  float GetMarkRewardTime() override { return 0; }
  void ShowRewardVideo(Orlen::Callback done, Orlen::Callback fail) override { pending.emplace_back(done, fail); }
  void ShowRewardVideo(bool, std::vector<std::string>, int, bool, std::function<void(bool, int)>,
                       std::function<void(int, std::string)>) override {}
  bool IsRewardVideoPlaying() override { return !pending.empty(); }
  void ShowIntertVideo() override {}
  void ShowBannerAD(bool) override {}
};

struct InstallAds : Orlen::SDK {
  static void Install(DeferredAds* ads) { advertisementVideo_.Set(ads, ads); }
};

}  // namespace platform_test
