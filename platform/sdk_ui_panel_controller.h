#pragma once
// The overlay of host-only controls: the screen-record button and its time
// display, the host's rank list button, and a tip box for messages of the SDK
// layer. It shows only what the host it runs on supports.
#include <string>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "platform/core_sdk.h"
#include "platform/sdk_record_btn.h"

namespace Orlen {

class SDKUIPanelController : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kHoldSeconds = 2.0f;
  static constexpr const char* kRankTitle = "直行挑战排行榜";

  engine::Ref<engine::Button> addDesktopBtn;      // kept hidden
  engine::Ref<engine::Button> rankingListBtn;
  engine::Ref<engine::CanvasGroup> recTimeGroup;
  engine::Ref<engine::CanvasGroup> tipsGroup;     // its first text shows the message
  engine::Ref<SDK_RecordBtn> recordBtn;           // its parent is the record area
  engine::Ref<engine::Button> sideBarBtn;         // kept hidden
  bool IsAndroidPlatform = false;
  bool IsTikTokPlatform = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Serialize(engine::FieldVisitor& v) override;

  void OnCallBackUIEvent(int id, bool isActive, const std::string& message);
  void OnRankingListClick();
  void HoldTips();
  void FadeOutTips();
  void HideTips();

 private:
  void StopTip();

  // The step of the tip running now; a new tip stops it, so an older tip's
  // fade-out never hides the newer text early.
  engine::Tween _tipStep;
  engine::Ref<CoreSDK> _boundCore;
  int _listenerHandle = 0;
};

}  // namespace Orlen
