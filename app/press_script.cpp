/*
 * Plays the presses of the command line as pointer input, one at a time, from a hook at the start
 * of each frame. The list is sorted by time once and `next_` walks it; a press goes down in one
 * frame, and `releaseAt_` carries its point to the next, where it comes up.
 */
#include "app/press_script.h"

#include <algorithm>
#include <limits>

#include "engine/render/camera.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"

namespace app {

namespace {

// When the active scene has the root but not the rest of the path, the search still goes on to the
// persistent scene.
engine::GameObject* FindByPath(engine::World& world, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view root = path.substr(0, slash);
  for (engine::Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
    engine::GameObject* r = scene->FindRoot(root);
    if (!r) continue;
    if (slash == std::string_view::npos) return r;
    if (engine::GameObject* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<engine::Vec2> ScreenPointOf(engine::World& world, std::string_view path) {
  engine::GameObject* object = FindByPath(world, path);
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  if (auto* rect = object->GetComponent<engine::RectTransform>()) {
    engine::Vec3 c[4];
    rect->GetWorldCorners(c);
    // The middle of two opposite corners: (100, 200) and (300, 260) give (200, 230).
    return engine::Vec2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  const engine::Vec3 s = camera->WorldToScreenPoint(object->transform().position());
  // A point behind the camera still projects to some x and y, so the depth has to rule it out.
  if (s.z <= 0) return std::nullopt;
  return engine::Vec2{s.x, s.y};
}

PressScript::PressScript(engine::World& world, std::vector<PressAt> presses)
    : world_(world), presses_(std::move(presses)) {
  // Stable, so presses for the same second keep their order on the command line.
  std::stable_sort(presses_.begin(), presses_.end(),
                   [](const PressAt& a, const PressAt& b) { return a.seconds < b.seconds; });
  // After the scene switch of the frame, before the UI reads the pointer.
  hook_ = world_.AddHook(engine::FramePhase::BeginFrame, engine::Input::kBeginFrameOrder - 1, [this] { BeginFrame(); });
}

PressScript::~PressScript() { world_.RemoveHook(hook_); }

void PressScript::BeginFrame() {
  engine::Input& input = world_.GetService<engine::Input>();
  // A release takes the whole frame: two presses due together go down two frames apart.
  if (releaseAt_) {
    input.InjectPointerUp(*releaseAt_);
    releaseAt_.reset();
    return;
  }
  if (next_ >= presses_.size() || world_.time().unscaledTime() < presses_[next_].seconds) return;
  // Moves on before the lookup, so a press whose object is not found is dropped, not tried again.
  const PressAt& p = presses_[next_++];
  const std::optional<engine::Vec2> at = ScreenPointOf(world_, p.path);
  if (!at) {
    engine::Log::Warningf("press: {} is not on screen at {:.2f} s", p.path, world_.time().unscaledTime());
    return;
  }
  engine::Log::Infof("press: {} at ({:.0f}, {:.0f}), {:.2f} s", p.path, at->x, at->y, world_.time().unscaledTime());
  input.InjectPointerMove(*at);
  input.InjectPointerDown(*at);
  releaseAt_ = *at;
}

}  // namespace app
