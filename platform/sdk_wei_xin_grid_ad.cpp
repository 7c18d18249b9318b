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

GridAdPosition LeftTopOnScreen(const engine::RectTransform& rect) {
  const engine::Screen& screen = engine::Screen::Get();
  const engine::Vec3 p = rect.transform().position();
  const engine::Vec3 viewport{p.x / float(std::max(screen.width(), 1)), p.y / float(std::max(screen.height(), 1)), 0};
  return IGridAdSDK::GetLeftTopViewportPosition(viewport);
}

void SDK_WeiXinGridAd::Serialize(engine::FieldVisitor& v) {
  std::string path;
  engine::Field(v, "platformData", path);
  if (v.reading() && !path.empty()) platformData = PlatformData::Load(path);
}

void SDK_WeiXinGridAd::Awake() {
  if (!SDK::IsWeiXinHost()) return;
  std::shared_ptr<PlatformData> data = platformData;
  if (!data) data = PlatformData::Load(PlatformData::kAssetPath);
  if (!data) {
    engine::Log::Error("SDK_WeiXinGridAd: no platform settings; no grid ads laid out");
    return;
  }
  // A placement named both in the scene and in the settings is one tile:
  // two rectangles and two reports for one key would race at the host.
  std::set<std::string> keys;
  for (const GridAd& ad : gridAds) keys.insert(ad.key);
  for (const GridAd& ad : data->weiXinPlatform.gridAds)
    if (keys.insert(ad.key).second) gridAds.push_back(ad);
  std::set<std::string> seen;
  std::erase_if(gridAds, [&seen](const GridAd& ad) { return !seen.insert(ad.key).second; });
  InitCreateGridRect();
  _laidOut = true;
}

void SDK_WeiXinGridAd::Start() {
  if (!_laidOut) return;
  engine::Canvas::ForceUpdateCanvases(engine::World::Get());
  ReportPositions();
}

void SDK_WeiXinGridAd::ReportPositions() {
  IGridAdSDK* grid = SDK::GridAd();
  if (!grid) return;
  for (size_t i = 0; i < keyStrs.size() && i < gridRectTrans.size() && i < gridAds.size(); ++i)
    if (engine::RectTransform* rect = gridRectTrans[i].get())
      grid->SetGridLeftTopAnchoredPosition(keyStrs[i], gridAds[i].gridType, LeftTopOnScreen(*rect));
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
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition(ad.anchoredPosition);
    gridRectTrans.emplace_back(rect);
    keyStrs.push_back(ad.key);
  }
}

void SDK_WeiXinGridAd::Clean() {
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
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (verticalCount < 2) verticalCount = 1;
  if (horizontalCount < 2) horizontalCount = 1;
  engine::Vec2 size = rect->sizeDelta();
  switch (type) {
    case GridAdType::Simple:
      size = {80, 130};
      break;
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
