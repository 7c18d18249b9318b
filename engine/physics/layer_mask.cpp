/*
 * Holds a table of 32 layer names as a World service and converts between names, layer numbers and
 * bit masks. Access goes through the current World: without one, lookups find nothing and a new
 * name is dropped.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool IsBuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

class LayerNames : public Service {
 public:
  explicit LayerNames(World&) {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
  }
  std::array<std::string, LayerMask::kLayerCount> names;
};

const std::array<std::string, LayerMask::kLayerCount>* Names() {
  World* w = World::TryGet();
  return w ? &w->GetService<LayerNames>().names : nullptr;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
  // layer 3. When two layers share a name, the lowest number wins.
  if (name.empty()) return -1;
  if (auto* names = Names()) {
    for (int i = 0; i < kLayerCount; ++i)
      if ((*names)[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  auto* names = Names();
  return names ? (*names)[static_cast<size_t>(layer)] : std::string{};
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Warningf("physics: layer {} is out of range 0..31; name \"{}\" ignored", layer, name);
    return;
  }
  if (IsBuiltIn(layer)) {
    Log::Warningf("physics: layer {} is built in and keeps its name", layer);
    return;
  }
  if (World* w = World::TryGet()) w->GetService<LayerNames>().names[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    // The shift is unsigned so that layer 31 can set the top bit. "Default" and "UI" give 1 | 32 =
    // 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine
