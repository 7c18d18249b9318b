#pragma once
#include <vector>
// Frame statistics of the renderer: triangles and draw calls. A back end that
// draws fills them each frame; without one the headless SceneRenderer pass
// counts what would be drawn, so the counters read the same in tests.
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

class Renderer;

class RenderStats : public Service {
 public:
  static constexpr std::string_view kTriangles = "Triangles Count";
  static constexpr std::string_view kDrawCalls = "Draw Calls Count";

  explicit RenderStats(World&) {}

  // Filled while a frame is drawn...
  void BeginFrame() {
    frameTriangles_ = 0;
    frameDrawCalls_ = 0;
  }
  void AddDrawCall(long long triangles) {
    ++frameDrawCalls_;
    frameTriangles_ += triangles;
  }
  void AddDrawCalls(int calls, long long triangles) {
    frameDrawCalls_ += calls;
    frameTriangles_ += triangles;
  }
  // ...and published when it is done.
  void EndFrame() {
    triangles_ = frameTriangles_;
    drawCalls_ = frameDrawCalls_;
    ++frames_;
  }

  // The last finished frame.
  long long triangles() const { return triangles_; }
  long long drawCalls() const { return drawCalls_; }
  int framesCounted() const { return frames_; }
  // A counter by name ("Triangles Count", "Draw Calls Count"); 0 for other names.
  long long Counter(std::string_view name) const;
  static bool IsCounter(std::string_view name) { return name == kTriangles || name == kDrawCalls; }

  // A drawing back end claims the counters; the headless pass then leaves them alone.
  void ClaimByBackend(bool on = true) { backend_ = on; }
  bool claimedByBackend() const { return backend_; }

 private:
  long long frameTriangles_ = 0, frameDrawCalls_ = 0;
  long long triangles_ = 0, drawCalls_ = 0;
  int frames_ = 0;
  bool backend_ = false;
};

// A started counter, read as the last frame's value (an overlay's handle).
class RenderCounter {
 public:
  RenderCounter() = default;
  // Starts the named counter of the current World; an unknown name gives a
  // counter that is not valid and reads 0.
  static RenderCounter Start(std::string_view name);
  bool valid() const { return valid_; }
  bool running() const { return running_; }
  void Stop() { running_ = false; }
  long long LastValue() const;

 private:
  std::string_view name_;
  bool valid_ = false;
  bool running_ = false;
};

// The headless draw pass: in the Render phase it walks the loaded scenes'
// visible renderers and counts one draw call per material slot and the
// triangles of each mesh.
class SceneRenderer : public Service {
 public:
  static constexpr int kHookOrder = 1000;
  explicit SceneRenderer(World& w);
  ~SceneRenderer() override;
  // Counts one frame into stats now.
  static void Count(World& w, RenderStats& stats);

  // Renderers report themselves, so a frame's count does not walk the scenes.
  void Add(Renderer* r) {
    live_.push_back(r);
    ++liveVersion_;
  }
  void Remove(Renderer* r) {
    std::erase(live_, r);
    ++liveVersion_;
  }
  // A renderer's counts changed through a setter (shape, material slots).
  void CountChanged() { ++countVersion_; }

 private:
  // The visible ones among live_: whether a renderer shows changes only with
  // its enabled flag and its object's place and activity, which the
  // renderers' change stamp follows. Those whose counts change only through setters are
  // summed once per change; the others (varying_) are asked every frame.
  void RefreshVisible();

  World& world_;
  int hook_ = 0;
  std::vector<Renderer*> live_;  // awake and not destroyed; each removes itself
  uint64_t liveVersion_ = 0;
  std::vector<Renderer*> steady_;  // visible, counts changed by setters only
  std::vector<Renderer*> varying_;
  uint64_t countVersion_ = 0;
  struct {
    bool valid = false;
    uint64_t version = 0;
    long long calls = 0, triangles = 0;
  } fixed_;
  struct {
    uint64_t live = ~uint64_t{0};
    uint64_t stamp = 0;
  } visibleFor_;
};

}  // namespace engine
