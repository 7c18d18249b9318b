#pragma once
// WeChat grid ads are tiles the host draws over the game; the game says where.
// For each grid-ad placement of the WeChat settings this component makes an
// empty anchor rectangle "grid_<key>" under itself and reports its top-left
// corner, as fractions of the screen, to the facade's grid-ad service.
// GridAdUI is a placeholder the size of a grid ad, for judging the layout.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/ui/rect_transform.h"
#include "platform/platform_data.h"
#include "platform/sdk_interfaces.h"

namespace Orlen {

class SDK_WeiXinGridAd : public engine::Behaviour {
 public:
  std::vector<GridAd> gridAds;  // the scene's own placements, then the settings'
  std::vector<std::string> keyStrs;
  std::vector<engine::Ref<engine::RectTransform>> gridRectTrans;
  std::shared_ptr<PlatformData> platformData;  // empty: the facade's settings

  // Off the WeChat host there are no grid ads: nothing is laid out.
  void Awake() override;
  // Reports once the canvas has its final size for this screen.
  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;

  void InitCreateGridRect();
  void Clean();
  // Reports every rectangle's top-left corner, once per key.
  void ReportPositions();

 private:
  bool _laidOut = false;
};

// The viewport corner of a rectangle on an overlay canvas (screen pixels).
GridAdPosition LeftTopOnScreen(const engine::RectTransform& rect);

}  // namespace Orlen

namespace WXSDK {

class GridAdUI : public engine::Behaviour {
 public:
  std::string gridAdName;
  Orlen::GridAdType gridType = Orlen::GridAdType::Simple;
  int horizontalCount = 1;
  int verticalCount = 1;
  bool isPreviewGaming = false;

  engine::RectTransform* GetRectTransform();
  Orlen::GridAdType GetGridType() const { return gridType; }
  void ResizeForGridType(Orlen::GridAdType type);
  // The placeholder's pictures show in play only when previewing.
  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::RectTransform> _rectTran;
};

}  // namespace WXSDK
