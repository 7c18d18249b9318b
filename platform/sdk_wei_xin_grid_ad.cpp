/*
 * Turns grid-ad placements into anchor rectangles and tells the host where their corners lie.
 * LayOut merges the scene's placements with the settings', InitCreateGridRect builds a rectangle
 * for each, and ReportPositions sends the corners. Awake lays out and Start reports; when the host
 * answers WeChat later, Update does both, and _reported ends its attempts. keyStrs, gridRectTrans
 * and gridAds are read by the same index, so a change to gridAds needs a new InitCreateGridRect.
 * GridAdUI stands apart and sizes a placeholder.
 */
#include "platform/sdk_wei_xin_grid_ad.h"

#include <algorithm>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "platform/orlen_sdk.h"

namespace Orlen {

GridAdPosition LeftTopOf(const engine::RectTransform& rect, const engine::Camera* uiCamera) {
  if (uiCamera) return IGridAdSDK::GetLeftTopViewportPosition(rect.transform(), *uiCamera);
  const engine::Screen& screen = engine::Screen::Get();
  const engine::Vec3 p = rect.transform().position();
  // Without a camera the position is taken as pixels: x = 270 on a screen 1080 wide gives 0.25.
  // The lower bound of 1 prevents a division by zero while the screen has no size.
  const engine::Vec3 viewport{p.x / float(std::max(screen.width(), 1)), p.y / float(std::max(screen.height(), 1)), 0};
  return IGridAdSDK::GetLeftTopViewportPosition(viewport);
}

engine::Camera* SDK_WeiXinGridAd::FindUICamera() {
  engine::Camera* found = nullptr;
  for (engine::Camera* cam : engine::World::Get().FindObjectsOfType<engine::Camera>(true))
    if (cam->gameObject().name() == "UICamera") found = cam;
  return found;
}

void SDK_WeiXinGridAd::Serialize(engine::FieldVisitor& v) {
  std::string path;
  engine::Field(v, "platformData", path);
  // The field stores a path, not the settings; an empty one leaves platformData unset, and
  // Settings() then loads from kAssetPath.
  if (v.reading() && !path.empty()) platformData = PlatformData::Load(path);
  engine::Field(v, "uiCamera", uiCamera);
}

std::shared_ptr<PlatformData> SDK_WeiXinGridAd::Settings() {
  std::shared_ptr<PlatformData> data = platformData;
  if (!data) data = PlatformData::Load(PlatformData::kAssetPath);
  if (!data) engine::Log::Error("SDK_WeiXinGridAd: no platform settings; no grid ads laid out");
  return data;
}

bool SDK_WeiXinGridAd::LayOut() {
  std::shared_ptr<PlatformData> data = Settings();
  if (!data) return false;
  // A placement named both in the scene and in the settings is one tile:
  // two rectangles and two reports for one key would race at the host.
  std::set<std::string> keys;
  // The scene's keys go in first, so its placement wins over one of the same key in the settings.
  for (const GridAd& ad : gridAds) keys.insert(ad.key);
  for (const GridAd& ad : data->weiXinPlatform.gridAds)
    if (keys.insert(ad.key).second) gridAds.push_back(ad);
  // The loop above does not look for repeats within the scene's own list. Scene A, A, B with
  // settings B, C gives A, A, B, C there and A, B, C here, before the rectangles are made.
  std::set<std::string> seen;
  std::erase_if(gridAds, [&seen](const GridAd& ad) { return !seen.insert(ad.key).second; });
  InitCreateGridRect();
  return true;
}

void SDK_WeiXinGridAd::Awake() {
  if (!uiCamera) uiCamera = FindUICamera();
  if (!SDK::IsWeiXinHost()) return;
  _laidOut = LayOut();
  // Without settings that is said here, once: Update does not try again.
  _reported = !_laidOut;
}

void SDK_WeiXinGridAd::LayOutAndReport() {
  // The report must describe the finished layout of this screen.
  engine::Canvas::ForceUpdateCanvases(engine::World::Get());
  if (!uiCamera) uiCamera = FindUICamera();
  // The camera is fitted before the report because the corners are computed through it.
  if (auto* fit = uiCamera ? uiCamera->GetComponent<engine::OverlayCamera>() : nullptr) fit->Fit();
  ReportPositions();
  _reported = true;
}

void SDK_WeiXinGridAd::Start() {
  if (_laidOut) LayOutAndReport();
}

void SDK_WeiXinGridAd::Update() {
  if (_reported || !SDK::IsWeiXinHost()) return;
  if (!_laidOut) _laidOut = LayOut();
  if (_laidOut) LayOutAndReport();
  else _reported = true;  // no settings: said once, not tried every frame
}

void SDK_WeiXinGridAd::Test() {
  std::shared_ptr<PlatformData> data = Settings();
  if (data)
    for (const GridAd& ad : data->weiXinPlatform.gridAds)
      if (std::none_of(gridAds.begin(), gridAds.end(), [&](const GridAd& have) { return have.key == ad.key; }))
        gridAds.push_back(ad);
  InitCreateGridRect();
}

void SDK_WeiXinGridAd::ReportPositions() {
  IGridAdSDK* grid = SDK::GridAd();
  if (!grid) return;
  if (!uiCamera && !_saidNoCamera) {
    engine::Log::Warning("SDK_WeiXinGridAd: no UI camera; grid ads are placed by screen pixels");
    _saidNoCamera = true;
  }
  // gridAds is public and may have changed since the rectangles were made, so the shortest list
  // sets the end; a rectangle destroyed meanwhile is passed over.
  for (size_t i = 0; i < keyStrs.size() && i < gridRectTrans.size() && i < gridAds.size(); ++i)
    if (engine::RectTransform* rect = gridRectTrans[i].get())
      grid->SetGridLeftTopAnchoredPosition(keyStrs[i], gridAds[i].gridType, LeftTopOf(*rect, uiCamera.get()));
}

void WeiXinGridAD::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "col2RightTop", col2RightTop);
  engine::Field(v, "simpleLeftTop", simpleLeftTop);
  engine::Field(v, "uiCamera", uiCamera);
}

void SDK_WeiXinGridAd::InitCreateGridRect() {
  Clean();
  for (const GridAd& ad : gridAds) {
    engine::GameObject* g = engine::GameObject::Create("grid_" + ad.key, &gameObject());
    g->transform().SetLocalPosition({0, 0, 0});
    g->transform().SetLocalScale({1, 1, 1});
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->SetPivot(ad.GetPivot());
    rect->SetAnchors(ad.GetAnchor(), ad.GetAnchor());
    // With no size the rectangle is a point: its position is its top-left corner whatever the
    // pivot.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition(ad.anchoredPosition);
    gridRectTrans.emplace_back(rect);
    keyStrs.push_back(ad.key);
  }
}

void SDK_WeiXinGridAd::Clean() {
  // Destroyed at once, so the old tiles are gone before InitCreateGridRect makes new ones of the
  // same names.
  for (auto& rect : gridRectTrans)
    if (rect) engine::DestroyImmediate(&rect->gameObject());
  gridRectTrans.clear();
  keyStrs.clear();
}

}  // namespace Orlen

namespace WXSDK {

using Orlen::GridAdType;

void GridAdUI::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "gridAdName", gridAdName);
  engine::Field(v, "gridType", gridType);
  engine::Field(v, "horizontalCount", horizontalCount);
  engine::Field(v, "verticalCount", verticalCount);
  engine::Field(v, "isPreviewGaming", isPreviewGaming);
}

engine::RectTransform* GridAdUI::GetRectTransform() {
  if (!_rectTran) _rectTran = gameObject().GetComponent<engine::RectTransform>();
  return _rectTran.get();
}

void GridAdUI::Start() {
  for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true)) image->SetEnabled(isPreviewGaming);
}

void GridAdUI::ResizeForGridType(GridAdType type) {
  engine::RectTransform* rect = GetRectTransform();
  if (!rect) {
    engine::Log::Error("GridAdUI: no rectangle to size");
    return;
  }
  rect->SetPivot({0, 1});
  // Both anchors meet in one point, so the size set below is the real size; the pivot makes it
  // grow right and down.
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (verticalCount < 2) verticalCount = 1;
  if (horizontalCount < 2) horizontalCount = 1;
  engine::Vec2 size = rect->sizeDelta();
  switch (type) {
    case GridAdType::Simple:
      size = {80, 130};
      break;
    // Columns win over rows: 3 by 2 gives 240 x 130 and resets verticalCount to 1, while 1 by 3
    // gives 80 x 330. With both at 1 the old size stays.
    case GridAdType::Multilattice:
      if (horizontalCount >= 2) {
        size = {80.0f * float(horizontalCount), 130};
        verticalCount = 1;
      } else if (verticalCount >= 2) {
        size = {80, 100.0f * float(verticalCount) + 30};
      }
      break;
    case GridAdType::Matrix: {
      // A placeholder outside any canvas has no width to take: it keeps its own.
      engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
      if (canvas) size.x = canvas->rectTransform().rect().width;
      else engine::Log::Warning("GridAdUI: a matrix placeholder outside a canvas keeps its width");
      size.y = 100.0f * float(verticalCount) + 30;
      break;
    }
  }
  rect->SetSizeDelta(size);
}

}  // namespace WXSDK
