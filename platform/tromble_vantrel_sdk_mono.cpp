#include "platform/tromble_vantrel_sdk_mono.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "platform/orlen_sdk.h"

namespace {
// The two actions of one request; the ad service's handlers share it for as
// long as the service keeps them.
struct RewardRequest {
  Orlen::Callback callback;
  Orlen::Callback failCallBack;
};
}  // namespace

void TrombleVantrelSDKMono::TrombleShowRewardVideo(Orlen::Callback callback, Orlen::Callback failCallBack) {
  auto request = std::make_shared<RewardRequest>(RewardRequest{std::move(callback), std::move(failCallBack)});
  Orlen::IAdvertisementVideoSDK* ads = Orlen::SDK::AdvertisementVideo();
  if (!ads) {
    // No facade has started: nothing to show, and no reward.
    engine::Log::Warning("--->播放视频失败: no ad service installed");
    if (request->failCallBack) request->failCallBack();
    return;
  }
  ads->ShowRewardVideo(
      [request] {
        engine::Log::Info("--->播放视频完成");
        if (request->callback) request->callback();
      },
      [request] {
        engine::Log::Info("--->播放视频失败");
        if (request->failCallBack) request->failCallBack();
      });
}

void TrombleVantrelSDKMono::Awake() {
  if (TrombleVantrelSDKMono* old = instance_.get(); old && old != this) engine::DestroyImmediate(&old->gameObject());
  instance_ = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void TrombleVantrelSDKMono::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "IsOpenVantrelSDKMono", IsOpenVantrelSDKMono);
  engine::Field(v, "txt", txt);
}
