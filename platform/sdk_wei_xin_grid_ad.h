#pragma once
// WeChat grid ads are tiles the host draws over the game; the game says where.
// For each grid-ad placement of the WeChat settings this component makes an
// empty anchor rectangle "grid_<key>" under itself and reports its top-left
// corner, as fractions of the screen, to the facade's grid-ad service. The
// corner is seen through the UI camera ("UICamera" unless the scene names
// one). GridAdUI is a placeholder the size of a grid ad, for judging the
// layout; WeiXinGridAD holds two placeholders and the UI camera for tools.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "platform/platform_data.h"
#include "platform/sdk_interfaces.h"

namespace Orlen {

class SDK_WeiXinGridAd : public engine::Behaviour {
 public:
  std::vector<GridAd> gridAds;  // the scene's own placements, then the settings'
  std::vector<std::string> keyStrs;
  std::vector<engine::Ref<engine::RectTransform>> gridRectTrans;
  engine::Ref<engine::Camera> uiCamera;  // empty: the camera named "UICamera"
  std::shared_ptr<PlatformData> platformData;  // empty: the facade's settings

  // Off the WeChat host there are no grid ads: nothing is laid out, until
  // the host answers WeChat later (then the next frame lays out and reports).
  void Awake() override;
  // Reports once the canvas has its final size for this screen.
  void Start() override;
  void Update() override;
  void Serialize(engine::FieldVisitor& v) override;

  void InitCreateGridRect();
  void Clean();
  // A tool's action: adds the settings' placements not yet listed and lays
  // them all out again, reporting nothing.
  void Test();
  // Reports every rectangle's top-left corner, once per key.
  void ReportPositions();
  // The last camera named "UICamera"; none when the scene has none.
  static engine::Camera* FindUICamera();

 private:
  std::shared_ptr<PlatformData> Settings();
  // Takes the settings' placements and makes their rectangles; false without settings.
  bool LayOut();
  void LayOutAndReport();
  bool _laidOut = false;
  bool _reported = false;
  bool _saidNoCamera = false;
};

// Where a grid ad goes whose corner is the rectangle's position: through the
// UI camera, or from screen pixels when there is none.
GridAdPosition LeftTopOf(const engine::RectTransform& rect, const engine::Camera* uiCamera);

// Holds two placements and the UI camera for the tools; it does nothing itself.
class WeiXinGridAD : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> col2RightTop;
  engine::Ref<engine::RectTransform> simpleLeftTop;
  engine::Ref<engine::Camera> uiCamera;
  void Serialize(engine::FieldVisitor& v) override;
};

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
