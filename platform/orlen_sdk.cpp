#include "platform/orlen_sdk.h"

namespace Orlen {

void SDK::SetSDKPlatform(const std::string& define) {
  if (define == Define_TikTok) {
    currDefinePlatform_ = Define_TikTok;
  } else if (define == Define_WeiXin) {
    currDefinePlatform_ = Define_WeiXin;
  } else {
    currDefinePlatform_ = Define_Develop;
  }
}

}  // namespace Orlen
