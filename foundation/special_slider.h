#pragma once
// A horizontal pager over a scroll view: a slow drag settles on the nearest
// page, a fast swipe steps one page, the arrow buttons step one page, and
// the scroll position eases towards the chosen page.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"

class SpecialSlider : public engine::Behaviour, public engine::BeginDragHandler, public engine::EndDragHandler {
 public:
  // Swipes faster than this (pixels per second) step a page whatever the nearest page is.
  static constexpr float kSwipeSpeed = 1000;
  static constexpr float kPageStep = 1.0f / 3;

  engine::Ref<engine::ScrollRect> rect;
  std::vector<float> page{0, 1.0f / 3, 2.0f / 3, 1};
  int pageNum = 3;
  float speed = 2;
  float targethorizontal = 0;
  bool isDrag = false;
  engine::Ref<engine::GameObject> leftArrow;
  engine::Ref<engine::GameObject> rightArrow;

  void Start() override;
  void OnEnable() override { RefreshArrows(); }
  void Update() override;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void onLeftArrowClk();
  void onRightArrowClk();

  bool isLerp() const { return _isLerp; }
  float swipeSpeed() const { return _speed; }

  void Serialize(engine::FieldVisitor& v) override;

 private:
  bool Pages() const { return pageNum >= 2; }
  int NearestPage(float position) const;
  void RefreshArrows();

  float _downTime = 0;
  float _downPosX = 0;
  float _speed = 0;
  bool _isLerp = false;
  float _timer = 0;
};
