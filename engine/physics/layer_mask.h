#pragma once
// Layer numbers (0..31, on GameObject::layer()) and their names. The built-in
// names are fixed; the game names its own layers at start-up. Names live in
// the current World so that tests stay independent.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = -1;

  static constexpr int kLayerCount = 32;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kEverything = -1;
  // Every layer except "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names a user layer; the built-in layers keep their names.
  static void SetLayerName(int layer, std::string name);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Whether layer is in mask (layers outside 0..31 never are).
  static bool Contains(int mask, int layer) {
    return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
  }
};

}  // namespace engine
