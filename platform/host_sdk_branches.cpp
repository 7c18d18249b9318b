#include "platform/host_sdk_branches.h"

namespace Orlen {

namespace {
// Settings not handed over yet read as the empty records.
const PlatformData& SettingsOrEmpty(const std::shared_ptr<PlatformData>& data) {
  static const PlatformData kEmpty;
  return data ? *data : kEmpty;
}
}  // namespace

const TikTokPlatform& TikTokVideoSDK::GetTikTokPlatform() const { return SettingsOrEmpty(platformData).tikTokPlatform; }

const WeiXinPlatform& WeiXinBaseSDK::GetWeiXinPlatform() const { return SettingsOrEmpty(platformData).weiXinPlatform; }

}  // namespace Orlen
