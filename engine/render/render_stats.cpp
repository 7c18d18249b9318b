/*
 * Counts a frame's draw calls and triangles without drawing, and answers reads of those counters
 * by name. SceneRenderer hooks Count into the Render phase; Count refreshes the visible lists,
 * reuses the cached sum for steady renderers, asks the varying ones again and publishes the totals
 * through RenderStats. RenderCounter reads the last published frame.
 */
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
    // Keeps the class's own constant, because name_ is a view and the caller's string may be gone
    // when LastValue reads it.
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

// The hook's lambda captures this, so it must not outlive the object.
SceneRenderer::~SceneRenderer() { world_.RemoveHook(hook_); }

void SceneRenderer::RefreshVisible() {
  // Whether a renderer shows follows what a search for renderers finds.
  const uint64_t stamp = world_.ChangeStamp<Renderer>();
  // visibleFor_.live starts at the largest uint64_t and liveVersion_ at 0, so the first call
  // rebuilds the lists.
  if (visibleFor_.live == liveVersion_ && visibleFor_.stamp == stamp) return;
  steady_.clear();
  varying_.clear();
  for (Renderer* r : live_)
    if (r->isVisible()) (r->countVaries() ? varying_ : steady_).push_back(r);
  visibleFor_ = {liveVersion_, stamp};
  fixed_.valid = false;
}

void SceneRenderer::Count(World& w, RenderStats& stats) {
  SceneRenderer& s = w.GetService<SceneRenderer>();
  s.RefreshVisible();
  if (!s.fixed_.valid || s.fixed_.version != s.countVersion_) {
    s.fixed_ = {true, s.countVersion_, 0, 0};
    for (Renderer* r : s.steady_) {
      s.fixed_.calls += r->drawCallCount();
      s.fixed_.triangles += r->triangleCount();
    }
  }
  stats.BeginFrame();
  stats.AddDrawCalls(static_cast<int>(s.fixed_.calls), s.fixed_.triangles);
  for (Renderer* r : s.varying_) stats.AddDrawCalls(r->drawCallCount(), r->triangleCount());
  stats.EndFrame();
}

}  // namespace engine
