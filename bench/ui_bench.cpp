// The UI ray cast runs on every press and every IsPointerOverUI question
// (the board asks once a frame), over every graphic of the loaded canvases.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

// A screen like a ranking list: panels of rows, each row an image with a text and a button.
void BuildScreen(int panels, int rowsPerPanel) {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  for (int p = 0; p < panels; ++p) {
    GameObject* panel = GameObject::Create("Panel", root);
    EnsureRectTransform(*panel).StretchToParent();
    for (int r = 0; r < rowsPerPanel; ++r) {
      GameObject* row = GameObject::Create("Row", panel);
      RectTransform& rt = EnsureRectTransform(*row);
      rt.SetSizeDelta({1000, 90});
      rt.SetAnchoredPosition({0, 900.0f - r * 100.0f});
      row->AddComponent<Image>();
      row->AddComponent<Button>();
      GameObject* label = GameObject::Create("Label", row);
      label->AddComponent<Text>()->SetText("<color=#FFD700>1</color> 江西");
    }
  }
}

void BM_RaycastAll(benchmark::State& state) {
  World world;
  BuildScreen(static_cast<int>(state.range(0)), 20);
  EventSystem& events = world.GetService<EventSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(events.RaycastAll({540, 960}));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 40);
}
BENCHMARK(BM_RaycastAll)->Arg(1)->Arg(5)->Arg(20);

void BM_IdleFrameWithUI(benchmark::State& state) {
  World world;
  BuildScreen(5, 20);
  for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_IdleFrameWithUI);

}  // namespace
