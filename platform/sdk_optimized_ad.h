#pragma once
// Ad pacing: a rewarded video only when enough time has passed since the last
// one, an interstitial after so many taps, each kind switched by a rule. The
// rules are an XML document on the maker's data server.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "platform/sdk_interfaces.h"

namespace Orlen {

struct OptimizedADSetting {
  std::string name;
  bool isActive = false;
  float interval = 0;
};

class SDK_OptimizedAD : public engine::Behaviour {
 public:
  static constexpr const char* kRulesPath = "/GameServerData/Quorrin/WeChat/WXTest/ad_configuration.xml";
  // A rules document larger than this is refused unread.
  static constexpr size_t kMaxRulesBytes = 64 * 1024;
  static const char* const kDefaultRules;

  static SDK_OptimizedAD* GetInstance() { return _instance.get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // GETs the rules from the data server and applies them when they parse.
  void FetchAdConfig();
  // Applies a rules document: false (nothing changes) when it does not parse.
  bool ApplyAdSettings(std::string_view xml);
  // The rules in document order; none when the document is refused or broken.
  static std::optional<std::vector<OptimizedADSetting>> ParseAdSettings(std::string_view xml);

  // callBack runs in every case: when the video ends or fails, or at once.
  void ShowRewardVideo(Callback callBack);
  void TapCarOperation();

  int32_t _operationCount = 0;
  float _intervalTime = 50;
  float _intervalCount = 10;
  bool isActiveRewardVideo = false;
  bool isActiveIntertVideo = false;
  std::vector<OptimizedADSetting> optimizedADSettings;
  std::string xmlData = kDefaultRules;
  bool isReward = false;
  // Real seconds after which a video whose end never came counts as ended.
  float videoWatchdogSeconds = 120;

 private:
  void EndVideo();
  static inline engine::Ref<SDK_OptimizedAD> _instance;
  struct OpenVideo {
    float scaleBefore = 1;
    float waited = 0;
    Callback callBack;
    uint64_t id = 0;
  };
  std::optional<OpenVideo> video_;
  uint64_t nextVideo_ = 1;
};

}  // namespace Orlen
