#pragma once
// The UI event system: each frame it reads the Input pointer, casts it into
// the UI (top-most graphic first) and sends pointer and drag events to the
// handler interfaces below. A press that hits no UI goes to the world picker
// (a camera ray cast against colliders, wired by whoever owns the camera),
// and the same handler interfaces on the picked object receive it.
//
// Handlers are found on the hit object or on its first parent that has one;
// every active, enabled handler component on that object receives the event.
// A click is a press and a release on the same handler object, unless a drag
// took the press over (a button inside a scroll view that is being dragged).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/core/math.h"

namespace engine {

class Graphic;

struct PointerEventData {
  Vec2 position{};
  Vec2 pressPosition{};
  Vec2 delta{};  // movement since the last frame
  Ref<GameObject> pointerPress;     // the object that took the press (its down or click handler)
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerDrag;      // the object that takes drags
  Ref<GameObject> pointerCurrent;   // the object under the pointer now
  bool dragging = false;
  bool eligibleForClick = false;
  bool pressOverUI = false;  // the press hit UI rather than the world
  int button = 0;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  int sortingOrder = 0;
  int depth = 0;  // place in draw order; higher is drawn later (on top)
};

class EventSystem : public Service {
 public:
  static constexpr int kBeginFrameOrder = Input::kBeginFrameOrder + 10;
  using WorldPicker = std::function<GameObject*(Vec2 screenPos)>;

  explicit EventSystem(World& world);
  ~EventSystem() override;
  static EventSystem& Get() { return World::Get().GetService<EventSystem>(); }

  // Every UI element under the screen point, top-most first: graphics with
  // raycastTarget, enabled and active, containing the point, and not under a
  // canvas group that stops raycasts.
  std::vector<RaycastResult> RaycastAll(Vec2 screenPos) const;
  // The object of the top-most hit; none when the point is over no UI.
  GameObject* FirstHit(Vec2 screenPos) const;
  bool IsPointerOverUI() const;
  bool IsPointerOverUI(Vec2 screenPos) const { return FirstHit(screenPos) != nullptr; }
  bool IsPointerOverGameObject() const { return IsPointerOverUI(); }

  void SetWorldPicker(WorldPicker picker) { picker_ = std::move(picker); }

  // Pixels the pointer must travel from the press before a drag begins.
  float dragThreshold = 10;
  bool enabled = true;

  // The pointer as of this frame's processing.
  const PointerEventData& pointer() const { return pointer_; }
  bool pointerHeld() const { return held_; }

  // ---- dispatch ----
  // The hit object or its nearest parent with an active handler of kind H.
  template <class H> static GameObject* GetEventHandler(GameObject* start);
  // Calls f(handler) on every active handler of kind H on target; true when one ran.
  template <class H, class F> static bool Execute(GameObject* target, F&& f);
  // Executes on the first object from start upwards that has a handler; returns it.
  template <class H, class F> static GameObject* ExecuteHierarchy(GameObject* start, F&& f);

  // One frame of pointer processing (the BeginFrame hook calls it).
  void Process();

 private:
  GameObject* PickAt(Vec2 pos, bool& overUI) const;
  void Press(Vec2 pos);
  void Move(Vec2 pos);
  void Release(Vec2 pos);

  World& world_;
  int hook_ = 0;
  WorldPicker picker_;
  int laidOutWidth_ = -1, laidOutHeight_ = -1;  // screen size the canvases were last laid out for
  PointerEventData pointer_;
  bool held_ = false;
  Vec2 lastPosition_{};
};

// ---- template members ----

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* start) {
  for (GameObject* g = start; g; g = g->parent()) {
    if (g->destroyed()) return nullptr;
    for (auto& c : g->components())
      if (!c->destroyed() && c->isActiveAndEnabled() && detail::ComponentAs<H>(c.get())) return g;
  }
  return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* target, F&& f) {
  if (!target || target->destroyed()) return false;
  auto comps = target->components();  // a handler may add or remove components
  bool ran = false;
  for (auto& c : comps) {
    if (c->destroyed() || !c->isActiveAndEnabled()) continue;
    if (auto* h = detail::ComponentAs<H>(c.get())) {
      f(*h);
      ran = true;
    }
  }
  return ran;
}

template <class H, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* start, F&& f) {
  GameObject* target = GetEventHandler<H>(start);
  if (target) Execute<H>(target, f);
  return target;
}

}  // namespace engine
