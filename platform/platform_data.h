#pragma once
// The platform settings: which host the build is for and, per host, the
// game's name, app id, ad unit ids and (WeChat) the grid-ad placements.
//
// The stored asset "PlatformSetting/PlatformData" holds ids only. App secrets
// never live in assets/: they are read from the environment when the settings
// are loaded (kTikTokSecretEnv, kWeiXinSecretEnv) and must never be logged.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/assets/serialize.h"
#include "engine/assets/texture.h"
#include "platform/sdk_interfaces.h"

namespace Orlen {

enum class PlatformType : int32_t { Develop = 0, TikTok = 1, WeiXin = 2 };

enum class GridAnchorType : int32_t {
  CENTER = 0,
  LEFT = 1,
  RIGHT = 2,
  TOP = 3,
  DOWN = 4,
  LEFT_TOP = 5,
  RIGHT_TOP = 6,
  LEFT_DOWN = 7,
  RIGHT_DOWN = 8,
};

// Ad unit ids of one host.
struct AdvertisementParameter {
  std::string StimulateID;  // rewarded video
  std::string InsertId;     // interstitial
  std::string BannerId;     // banner

  AdvertisementParameter() = default;
  AdvertisementParameter(std::string stimulateId, std::string insertId, std::string bannerId)
      : StimulateID(std::move(stimulateId)), InsertId(std::move(insertId)), BannerId(std::move(bannerId)) {}
  bool operator==(const AdvertisementParameter&) const = default;
};

// One grid-ad placement of the WeChat build.
struct GridAd {
  std::string key;  // the key the SDK's grid-ad calls use; also names its anchor rectangle
  std::string adID;
  GridAdType gridType = GridAdType::Simple;
  engine::Vec2 anchoredPosition{0, 0};  // offset of the top-left corner from the anchor, canvas units
  GridAnchorType anchorType = GridAnchorType::CENTER;

  // The placement hangs from its top-left corner.
  engine::Vec2 GetPivot() const { return {0, 1}; }
  // The point of the parent rectangle the placement hangs from (x from the
  // left, y from the bottom, fractions of the parent's size).
  engine::Vec2 GetAnchor() const;
};

struct TikTokPlatform {
  std::string gameName;
  std::string AppId;
  std::string secret;  // from the environment only, never from the asset
  AdvertisementParameter advertisementParameter;
};

struct WeiXinPlatform {
  std::string gameName;
  std::string AppId;
  std::string secret;  // from the environment only, never from the asset
  engine::AssetRef<engine::Texture> backgroud;  // a picture for the WeChat build; nothing reads it yet
  AdvertisementParameter advertisementParameter;
  std::vector<GridAd> gridAds;
};

class PlatformData {
 public:
  static constexpr const char* kAssetPath = "PlatformSetting/PlatformData";
  // Where the app secrets come from: environment variables set on the build
  // or device, outside the repository.
  static constexpr const char* kTikTokSecretEnv = "COLOURBUS_TIKTOK_APP_SECRET";
  static constexpr const char* kWeiXinSecretEnv = "COLOURBUS_WEIXIN_APP_SECRET";

  PlatformType curPlatformType = PlatformType::Develop;
  TikTokPlatform tikTokPlatform;
  WeiXinPlatform weiXinPlatform;

  // "TikTok", "WeiXin", or "Develop" for Develop and any other value.
  std::string GetPlatformDefine() const;

  // The stored settings at path (".json"); none and a log line when the file
  // is missing or is not a JSON object. Fields that are missing or of the
  // wrong type keep their defaults (wrong types are logged).
  static std::shared_ptr<PlatformData> Load(std::string_view path);
  // The settings from JSON text; none and a log line when it is not a JSON object.
  static std::shared_ptr<PlatformData> FromJson(std::string_view text, std::string_view source);
};

// Built-in defaults, all empty; kept for host implementations that want a
// fallback beside the asset.
class PlatformSettingsConstants {
 public:
  struct GridAdSetting {
    std::string id;
    GridAdType gridType = GridAdType::Simple;
  };
  struct TikTokSettings {
    static inline const std::string gameName;
    static inline const std::string appid;
    static inline const AdvertisementParameter advertisementParameter{"", "", ""};
  };
  struct WeiXinGridKeys {
    static constexpr const char* GridKey_1 = "";
  };
  struct WeiXinSettings {
    static inline const std::string gameName;
    static inline const std::string appid;
    static inline const AdvertisementParameter advertisementParameter{"", "", ""};
    static inline const std::map<std::string, GridAdSetting> gridAds{
        {WeiXinGridKeys::GridKey_1, GridAdSetting{"", GridAdType::Simple}}};
  };
};

}  // namespace Orlen
