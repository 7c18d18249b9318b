#pragma once
// The album's pager and page dots.
//
// SpecialSlider2 snaps the horizontal scroll view that carries the album's
// three pages to its left end, centre or right end (0, 0.5, 1) when a drag
// ends; a fast flick moves exactly one page. Each time the view settles on a
// new point, sliderAction hears the page step (-1, 0 or 1).
// GashaponDownBarUI is the row of dots, the one of the group in view lit.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

class SpecialSlider2 : public engine::Behaviour {
 public:
  static constexpr float kFlickPixelsPerSecond = 1000;

  std::vector<float> page{0, 0.5f, 1};
  int pageNum = 3;
  float speed = 2;
  float targethorizontal = 0;
  float preTargethorizontal = 0;
  bool isDrag = false;
  int pageCount = 3;
  std::function<void(int)> sliderAction;
  bool IsCanDrag = true;

  engine::ScrollRect* GetRect();
  void RestRectToCenter(float value);
  void onRightArrowClk();
  void onLeftArrowClk();
  void showLogs() {}
  bool easing() const { return _isLerp; }

  void Awake() override;
  void LateUpdate() override;
  void OnBeginDrag(engine::Vec2 pointer);
  void OnEndDrag(engine::Vec2 pointer);

 private:
  void StartEasing();
  engine::Ref<engine::ScrollRect> _rect;
  float _downTime = 0;
  float _downPosX = 0;
  float _speed = 0;
  bool _isLerp = false;
  float _timer = 0;
};

class GashaponDownBarUI : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> contextRect;  // "Dots" unless set
  std::vector<engine::Ref<engine::Image>> images;  // the lit look of each dot
  static constexpr float kDotSpacing = 56;

  // maxCount dots under contextRect, then dot curIndex lit.
  void init(int maxCount, int curIndex);
  void UpdateCurIndex(int curIndex);
  int litIndex() const;
};
