/*
 * Moves a scroll view between evenly spaced stops and draws the matching dots. A drag end or an
 * arrow picks targethorizontal and calls StartEasing; LateUpdate then moves the view there and
 * reports the new stop through sliderAction. A drag end also clears IsCanDrag, which LateUpdate
 * sets again on arrival, so a new drag does not begin in mid-move. The dot row is independent of
 * the slider and follows the index passed to it.
 */
#include "collection/special_slider2.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

// Looked up on first use, so RestRectToCenter also works before Awake has run.
engine::ScrollRect* SpecialSlider2::GetRect() {
  if (!_rect) _rect = engine::Ref<engine::ScrollRect>(gameObject().GetComponent<engine::ScrollRect>());
  return _rect.get();
}

void SpecialSlider2::Awake() {
  if (engine::ScrollRect* rect = GetRect()) {
    // Without this the view would drift on after release and work against the easing.
    rect->inertia = false;
    rect->onBeginDrag.AddListener([this](const engine::PointerEventData& e) { OnBeginDrag(e.position); });
    rect->onEndDrag.AddListener([this](const engine::PointerEventData& e) { OnEndDrag(e.position); });
  }
}

// Jumps without easing and without calling sliderAction itself.
void SpecialSlider2::RestRectToCenter(float value) {
  targethorizontal = value;
  engine::Log::Infof("跳回界面 :{}", value);
  if (engine::ScrollRect* rect = GetRect()) {
    rect->StopMovement();
    rect->SetHorizontalNormalizedPosition(value);
  }
}

void SpecialSlider2::OnBeginDrag(engine::Vec2 pointer) {
  if (!IsCanDrag || pageNum < 2) return;
  _downTime = engine::World::Get().time().time();
  _downPosX = pointer.x;
  isDrag = true;
  // Remembers the stop the drag began from, so LateUpdate can tell a real page change from a
  // return to the same stop.
  preTargethorizontal = targethorizontal;
}

void SpecialSlider2::OnEndDrag(engine::Vec2 pointer) {
  if (pageNum < 2) return;
  float held = engine::World::Get().time().time() - _downTime;
  // A drag that starts and ends in one frame has no speed to speak of.
  _speed = held > 0 ? (pointer.x - _downPosX) / held : 0;
  isDrag = false;
  StartEasing();
  float pos = GetRect() ? GetRect()->horizontalNormalizedPosition() : targethorizontal;
  size_t nearest = 0;
  for (size_t i = 1; i < page.size(); ++i)
    if (std::abs(page[i] - pos) < std::abs(page[nearest] - pos)) nearest = i;
  // The stops span 0 to 1, so three pages lie 1 / (3 - 1) = 0.5 apart.
  const float step = 1.0f / static_cast<float>(pageCount - 1);
  // A slow release goes to the nearest stop: at 0.3 that is 0.5. A flick counts from the last
  // target instead: 200 pixels to the right in 0.1 s is 2000 per second, so 0.5 becomes 0.
  // Rightward motion lowers the position, and the clamps hold the end pages.
  if (std::abs(_speed) <= kFlickPixelsPerSecond) targethorizontal = page.empty() ? 0 : page[nearest];
  else if (_speed > 0) targethorizontal = std::max(0.0f, targethorizontal - step);
  else targethorizontal = std::min(1.0f, targethorizontal + step);
  IsCanDrag = false;
}

void SpecialSlider2::StartEasing() {
  _isLerp = true;
  _timer = 0;
}

void SpecialSlider2::onRightArrowClk() {
  targethorizontal = std::min(1.0f, targethorizontal + 1.0f / static_cast<float>(pageCount - 1));
  StartEasing();
}

void SpecialSlider2::onLeftArrowClk() {
  targethorizontal = std::max(0.0f, targethorizontal - 1.0f / static_cast<float>(pageCount - 1));
  StartEasing();
}

void SpecialSlider2::LateUpdate() {
  if (pageNum < 2 || isDrag || !_isLerp) return;
  _timer += engine::World::Get().time().deltaTime() * speed;
  if (engine::ScrollRect* rect = GetRect()) {
    float p = rect->horizontalNormalizedPosition();
    float t = std::clamp(_timer, 0.0f, 1.0f);
    rect->StopMovement();
    // Blends from the current position, not from the starting one, so the move is quick at first.
    // Once t is clamped to 1 the result is exactly the target.
    rect->SetHorizontalNormalizedPosition(p + t * (targethorizontal - p));
  }
  if (_timer <= 1) return;
  _timer = 0;
  _isLerp = false;
  if (targethorizontal != preTargethorizontal) {
    preTargethorizontal = targethorizontal;
    engine::Log::Infof("targethorizontal :{}", targethorizontal);
    // Maps the stops 0, 0.5 and 1 to -1, 0 and 1.
    if (sliderAction) sliderAction(static_cast<int>(targethorizontal * 2 - 1));
  }
  IsCanDrag = true;
}

void GashaponDownBarUI::init(int maxCount, int curIndex) {
  if (!contextRect)
    if (engine::GameObject* g = gameObject().Find("Dots")) contextRect = engine::Ref<engine::RectTransform>(g->GetComponent<engine::RectTransform>());
  engine::GameObject* parent = contextRect ? &contextRect->gameObject() : &gameObject();
  for (int i = 0; i < maxCount; ++i) {
    engine::GameObject* dot = engine::GameObject::Create("Dot" + std::to_string(i), parent);
    auto* r = dot->AddComponent<engine::RectTransform>();
    r->SetSizeDelta({40, 40});
    // Centres the row on its parent: three dots lie at -56, 0 and 56, four at -84, -28, 28 and 84.
    // Dividing by 2.0f keeps the half step for even counts.
    r->SetAnchoredPosition({(static_cast<float>(i) - (maxCount - 1) / 2.0f) * kDotSpacing, 0});
    dot->AddComponent<engine::Image>()->SetSpritePath("UI/Sprites/dot_off");
    engine::GameObject* lit = engine::GameObject::Create("On", dot);
    auto* lr = lit->AddComponent<engine::RectTransform>();
    lr->SetSizeDelta({40, 40});
    auto* image = lit->AddComponent<engine::Image>();
    image->SetSpritePath("UI/Sprites/dot_on");
    images.emplace_back(image);
  }
  UpdateCurIndex(curIndex);
}

// An index outside the row turns every dot off, and litIndex then gives -1.
void GashaponDownBarUI::UpdateCurIndex(int curIndex) {
  for (size_t i = 0; i < images.size(); ++i)
    if (images[i]) images[i]->SetEnabled(static_cast<int>(i) == curIndex);
}

int GashaponDownBarUI::litIndex() const {
  for (size_t i = 0; i < images.size(); ++i)
    if (images[i] && images[i]->enabled()) return static_cast<int>(i);
  return -1;
}
