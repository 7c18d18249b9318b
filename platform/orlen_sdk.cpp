/*
 * Installs the development SDK behind the facade's static service slots. Start-up runs in a fixed
 * order: the older facade's object goes, host answers settle the flags, settings are loaded, and
 * only then are the shared slots filled. Reading a scene can supply flags and settings beforehand.
 */
#include "platform/orlen_sdk.h"

#include "engine/assets/serialize.h"
#include "platform/development_sdk.h"
#include "platform/host_account_tools.h"
#include "platform/sdk_record_btn.h"
#include "platform/sdk_wei_xin_grid_ad.h"
#include "platform/sdk_ui_panel_controller.h"
#include "platform/tromble_vantrel_sdk_mono.h"

namespace Orlen {

// Defined here because the header only forward-declares DevelopmentShareApp, and unique_ptr needs
// the complete type to delete it.
SDK::SDK() = default;
SDK::~SDK() = default;

// An unknown name, even "tiktok" in lower case, becomes Develop.
void SDK::SetSDKPlatform(const std::string& define) {
  if (define == Define_TikTok) {
    currDefinePlatform_ = Define_TikTok;
  } else if (define == Define_WeiXin) {
    currDefinePlatform_ = Define_WeiXin;
  } else {
    currDefinePlatform_ = Define_Develop;
  }
}

void SDK::Awake() {
  // A scene holding a facade loaded again: the newest facade wins, and the
  // old one goes now so no call reaches its SDK afterwards.
  if (engine::GameObject* old = sdkObject_.get(); old && old != &gameObject()) engine::DestroyImmediate(old);
  sdkObject_ = &gameObject();
  engine::DontDestroyOnLoad(&gameObject());

  auto* sdk = gameObject().AddComponent<DevelopmentBaseSDK>();
  baseSDK = sdk;
  // The answers replace the scene's two flags before these are copied on; the WeChat flag has no
  // facade field and goes straight to the component.
  if (hostAnswers_) {
    isAndroidPlatform = hostAnswers_->android;
    isTikTokPlatform = hostAnswers_->tikTok;
    sdk->isWeiXinPlatform = hostAnswers_->weiXin;
  }
  sdk->isAndroidPlatform = isAndroidPlatform;
  sdk->isTikTokPlatform = isTikTokPlatform;
  if (!platformData) platformData = PlatformData::Load(PlatformData::kAssetPath);
  if (!platformData) {
    engine::Log::Error("platform settings missing; running with empty settings");
    platformData = std::make_shared<PlatformData>();
  }
  sdk->Initialization(platformData, false);

  // The first argument is the owner whose destruction empties the slot, the second the same object
  // seen as the interface.
  coreSDk_.Set(sdk, sdk);
  advertisementVideo_.Set(sdk, sdk);
  rankingList_.Set(sdk, sdk);
  recordScreen_.Set(sdk, sdk);
  gridAd_.Set(sdk, sdk);
  serverPull_.Set(sdk, sdk);
  otherTools_.Set(sdk, sdk);
  sideBar_.Set(sdk, sdk);
  shareApp = std::make_unique<DevelopmentShareApp>();
  // The facade holds the share object through unique_ptr, so it is also the slot's owner.
  shareApp_.Set(this, shareApp.get());
}

void SDK::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "isAndroidPlatform", isAndroidPlatform);
  engine::Field(v, "isTikTokPlatform", isTikTokPlatform);
  // The settings are named by asset path in scene files.
  std::string path = platformDataPath;
  engine::Field(v, "platformData", path);
  // An unchanged path keeps the loaded settings; an emptied one drops them, so start-up falls back
  // to the default asset.
  if (v.reading() && path != platformDataPath) {
    platformDataPath = path;
    platformData = path.empty() ? nullptr : PlatformData::Load(path);
  }
}

void RegisterPlatformTypes() {
  // "SDK" stands for the whole batch: once it is registered, none of the names below is tried.
  if (engine::IsComponentTypeRegistered("SDK")) return;
  engine::RegisterComponentType<SDK>("SDK");
  engine::RegisterComponentType<DevelopmentBaseSDK>("DevelopmentBaseSDK");
  engine::RegisterComponentType<TrombleVantrelSDKMono>("TrombleVantrelSDKMono");
  engine::RegisterComponentType<SDKUIPanelController>("SDKUIPanelController");
  engine::RegisterComponentType<SDK_RecordBtn>("SDK_RecordBtn");
  engine::RegisterComponentType<SDKMainRightTopUIPanel>("SDKMainRightTopUIPanel");
  engine::RegisterComponentType<SideBarBtn>("SideBarBtn");
  engine::RegisterComponentType<SDK_WeiXinGridAd>("SDK_WeiXinGridAd");
  engine::RegisterComponentType<WXSDK::GridAdUI>("GridAdUI");
  engine::RegisterComponentType<WeiXinGridAD>("WeiXinGridAD");
}

}  // namespace Orlen
