#include "engine/render/render_stats.h"

#include "engine/render/renderer.h"

namespace engine {

long long RenderStats::Counter(std::string_view name) const {
  if (name == kTriangles) return triangles_;
  if (name == kDrawCalls) return drawCalls_;
  return 0;
}

RenderCounter RenderCounter::Start(std::string_view name) {
  RenderCounter c;
  if (RenderStats::IsCounter(name)) {
    c.name_ = name == RenderStats::kTriangles ? RenderStats::kTriangles : RenderStats::kDrawCalls;
    c.valid_ = c.running_ = true;
    // The counting pass runs only in a World that has it.
    World::Get().GetService<SceneRenderer>();
  }
  return c;
}

long long RenderCounter::LastValue() const {
  if (!valid_) return 0;
  World* w = World::TryGet();
  RenderStats* s = w ? w->FindService<RenderStats>() : nullptr;
  return s ? s->Counter(name_) : 0;
}

SceneRenderer::SceneRenderer(World& w) : world_(w) {
  w.GetService<RenderStats>();
  hook_ = w.AddHook(FramePhase::Render, kHookOrder, [this] {
    RenderStats& stats = world_.GetService<RenderStats>();
    if (!stats.claimedByBackend()) Count(world_, stats);
  });
}

SceneRenderer::~SceneRenderer() { world_.RemoveHook(hook_); }

const std::vector<Renderer*>& SceneRenderer::Visible() {
  const Scene* active = &world_.activeScene();
  const uint64_t activeVersion = active->version();
  const uint64_t persistentVersion = world_.persistentScene().version();
  if (visibleFor_.live == liveVersion_ && visibleFor_.active == active &&
      visibleFor_.activeVersion == activeVersion && visibleFor_.persistentVersion == persistentVersion)
    return visible_;
  visible_.clear();
  for (Renderer* r : live_)
    if (r->isVisible()) visible_.push_back(r);
  visibleFor_ = {liveVersion_, active, activeVersion, persistentVersion};
  return visible_;
}

void SceneRenderer::Count(World& w, RenderStats& stats) {
  stats.BeginFrame();
  for (Renderer* r : w.GetService<SceneRenderer>().Visible()) stats.AddDrawCalls(r->drawCallCount(), r->triangleCount());
  stats.EndFrame();
}

}  // namespace engine
