// Per-frame cost of the animation step and the headless draw-count pass over
// a level's worth of figures (each a renderer with three material slots and an animator).
#include <benchmark/benchmark.h>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_stats.h"

using namespace engine;

namespace {

// Transitions refer to states by their index in the list (0 Idle, 1 Run, 2 Sit) and conditions
// refer to parameters by name, so reordering or renaming either list means updating the
// transitions below.
std::shared_ptr<AnimatorController> FigureController() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Run", AnimatorParameterType::Bool, 0}, {"Sit", AnimatorParameterType::Trigger, 0}};
  c->states = {{"Idle", 1.0f, true, 1, {{"Blink", 0.5f}}}, {"Run", 0.8f, true, 1, {}}, {"Sit", 0.5f, false, 1, {}}};
  AnimatorTransition toRun;
  toRun.from = 0;
  toRun.to = 1;
  toRun.conditions = {{"Run", AnimatorConditionMode::If, 0}};
  AnimatorTransition toSit;
  toSit.to = 2;
  toSit.conditions = {{"Sit", AnimatorConditionMode::If, 0}};
  c->transitions = {toRun, toSit};
  return c;
}

void BM_FrameWithFigures(benchmark::State& state) {
  World world;
  auto ctl = FigureController();
  // One material fills all three slots of every figure, and one controller serves all the
  // animators.
  auto mat = std::make_shared<Material>("man-blue");
  for (int i = 0; i < state.range(0); ++i) {
    auto* go = GameObject::Create("Figure");
    go->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterials({mat, mat, mat});
    auto* a = go->AddComponent<Animator>();
    a->SetController(ctl);
    // Even-numbered figures get Run and odd ones do not, so 100 figures split 50 and 50.
    a->SetBool("Run", i % 2 == 0);
  }
  // The result is dropped; the call is made for its effect, ahead of the first timed frame.
  world.GetService<SceneRenderer>();
  for (auto _ : state) world.Step(1.0f / 60.0f);
  benchmark::DoNotOptimize(world.GetService<RenderStats>().triangles());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithFigures)->Arg(100)->Arg(500);

}  // namespace
