/*
 * Turns the mouse state of each frame into pointer events on UI graphics or, where no UI is hit,
 * on the object the world picker finds. A hook at the start of the frame runs Process, which calls
 * Press, Move and Release in that order. They share pointer_, which Press resets and fills with
 * the targets of the gesture; Move may hand the press over to a drag, and Release settles the
 * click and clears the targets.
 */
#include "engine/ui/event_system.h"

#include "engine/render/camera.h"
#include "engine/physics/physics.h"
#include "engine/core/screen.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

EventSystem::EventSystem(World& world) : world_(world) {
  world_.GetService<Input>();  // made first, so it outlives this service
  hook_ = world_.AddHook(FramePhase::BeginFrame, kBeginFrameOrder, [this] { Process(); });
  // Presses that hit no UI go to the 3D object under the pointer, as seen by the main camera.
  SetWorldPicker([this](Vec2 p) -> GameObject* {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    RaycastHit hit;
    if (!world_.GetService<Physics>().RaycastScreenPoint(*cam, p, hit)) return nullptr;
    return hit.gameObject();
  });
}

EventSystem::~EventSystem() { world_.RemoveHook(hook_); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPos) const {
  std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder(world_);
  std::vector<RaycastResult> hits;
  // Walks the back-to-front list from its end, so the topmost hit comes first, as FirstHit relies
  // on. The test lowers i before the body runs, which lets the unsigned index stop cleanly after
  // 0.
  for (size_t i = graphics.size(); i-- > 0;) {
    Graphic* g = graphics[i];
    if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (!g->ContainsScreenPoint(screenPos)) continue;  // the usual miss, so first
    if (!CanvasGroup::AllowsRaycasts(g->gameObject())) continue;
    Canvas* c = g->canvas();
    hits.push_back({&g->gameObject(), g, c ? c->effectiveSortingOrder() : 0, static_cast<int>(i)});
  }
  return hits;
}

GameObject* EventSystem::FirstHit(Vec2 screenPos) const {
  auto hits = RaycastAll(screenPos);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

bool EventSystem::IsPointerOverUI() const { return IsPointerOverUI(world_.GetService<Input>().mousePosition()); }

GameObject* EventSystem::PickAt(Vec2 pos, bool& overUI) const {
  if (GameObject* hit = FirstHit(pos)) {
    overUI = true;
    return hit;
  }
  overUI = false;
  return picker_ ? picker_(pos) : nullptr;
}

void EventSystem::Process() {
  // Canvases lay themselves out when enabled; afterwards only a new screen
  // size moves them, so the scene walk runs only then.
  Screen& screen = world_.GetService<Screen>();
  if (screen.width() != laidOutWidth_ || screen.height() != laidOutHeight_) {
    laidOutWidth_ = screen.width();
    laidOutHeight_ = screen.height();
    Canvas::ForceUpdateCanvases(world_);
  }
  // Placed after the layout step, so canvases still follow the screen size while events are
  // switched off.
  if (!enabled) return;
  Input& input = world_.GetService<Input>();
  Vec2 pos = input.mousePosition();
  bool down = input.GetMouseButtonDown(0), up = input.GetMouseButtonUp(0);
  if (down) Press(pos);
  // Also runs in the frame of the button's release, so the last stretch of a drag reaches OnDrag
  // before Release ends it.
  if (held_ && (input.GetMouseButton(0) || up)) Move(pos);
  if (up && held_) Release(pos);
  // Updated only after Move, which takes its delta from the previous position.
  lastPosition_ = pos;
}

// Handlers may destroy anything (a click that changes scene frees the whole
// canvas), so objects are held as Refs across every handler call.

void EventSystem::Press(Vec2 pos) {
  if (held_) Release(lastPosition_);  // a press we never saw end
  pointer_ = PointerEventData{};
  pointer_.position = pos;
  pointer_.pressPosition = pos;
  pointer_.eligibleForClick = true;
  bool overUI = false;
  GameObject* hit = PickAt(pos, overUI);
  pointer_.pressOverUI = overUI;
  pointer_.pointerCurrent = hit;
  pointer_.rawPointerPress = hit;
  // Set even when nothing was hit, so that an empty press is also followed through to Release.
  held_ = true;
  lastPosition_ = pos;
  if (!hit) return;
  GameObject* down = GetEventHandler<PointerDownHandler>(hit);
  // An object that handles clicks but not pointer-down still becomes the press target, or it could
  // never match in Release.
  pointer_.pointerPress = down ? down : GetEventHandler<PointerClickHandler>(hit);
  pointer_.pointerDrag = GetEventHandler<DragHandler>(hit);
  if (down) Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::Move(Vec2 pos) {
  pointer_.delta = pos - lastPosition_;
  pointer_.position = pos;
  if (!pointer_.pointerDrag) return;
  if (!pointer_.dragging) {
    Vec2 moved = pos - pointer_.pressPosition;
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100, which
    // is not below 100, so the drag begins.
    if (moved.x * moved.x + moved.y * moved.y < dragThreshold * dragThreshold) return;
    pointer_.dragging = true;
    Execute<BeginDragHandler>(pointer_.pointerDrag.get(), [&](BeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    // The drag takes the press over: a button under a dragged list lets go unclicked.
    Ref<GameObject> pressed = pointer_.pointerPress;
    // When one object takes both the press and the drag it keeps the press, and can still be
    // clicked on release.
    if (pressed && pressed.get() != pointer_.pointerDrag.get()) {
      pointer_.eligibleForClick = false;
      pointer_.pointerPress = nullptr;
      Execute<PointerUpHandler>(pressed.get(), [&](PointerUpHandler& h) { h.OnPointerUp(pointer_); });
    }
  }
  if (pointer_.delta.x != 0 || pointer_.delta.y != 0)
    Execute<DragHandler>(pointer_.pointerDrag.get(), [&](DragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(Vec2 pos) {
  pointer_.position = pos;
  held_ = false;
  bool overUI = false;
  GameObject* current = PickAt(pos, overUI);
  pointer_.pointerCurrent = current;
  Ref<GameObject> clickTarget = GetEventHandler<PointerClickHandler>(current);
  Ref<GameObject> pressed = pointer_.pointerPress;
  // Set only once the threshold was passed, so OnEndDrag never comes without the drag having
  // begun.
  Ref<GameObject> drag = pointer_.dragging ? pointer_.pointerDrag : Ref<GameObject>();
  // Decided before any handler runs: the press must still be eligible and the release must land on
  // the same click handler. The test below looks at pressed again because OnPointerUp may have
  // destroyed it.
  bool click = pressed && pointer_.eligibleForClick && clickTarget.get() == pressed.get();
  if (pressed) Execute<PointerUpHandler>(pressed.get(), [&](PointerUpHandler& h) { h.OnPointerUp(pointer_); });
  if (click && pressed)
    Execute<PointerClickHandler>(pressed.get(), [&](PointerClickHandler& h) { h.OnPointerClick(pointer_); });
  if (drag) Execute<EndDragHandler>(drag.get(), [&](EndDragHandler& h) { h.OnEndDrag(pointer_); });
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
  pointer_.pointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
}

}  // namespace engine
