#pragma once
// The one entry through which the game grants a reward for a video. The
// component itself only keeps a single instance alive across scenes.
#include <string>

#include "engine/core/object.h"
#include "platform/sdk_interfaces.h"

class TrombleVantrelSDKMono : public engine::Behaviour {
 public:
  bool IsOpenVantrelSDKMono = false;
  std::string txt = "VANTREL_BYTEDANCE";  // publisher channel tag

  // Asks the ad service for a rewarded video; logs the outcome, then runs
  // callback (reward earned) or failCallBack. Either may run before this returns.
  static void TrombleShowRewardVideo(Orlen::Callback callback, Orlen::Callback failCallBack);

  static TrombleVantrelSDKMono* Instance() { return instance_.get(); }

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  static inline engine::Ref<TrombleVantrelSDKMono> instance_;
};
