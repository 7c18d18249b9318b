#pragma once
// The strip under the HUD's level title: the five levels of the current block
// with their scene icons, a bar up to the current level, and the block's boss
// slot at the end, lit in the boss level. The HUD's level text update is its
// only caller; it repaints everything on every call.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/assets/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace GameUI {

class LevelProgressUI : public engine::Behaviour {
 public:
  // The step count that stands for the boss level.
  static constexpr int kBossCount = 6;

  // Set in the scene.
  engine::Ref<engine::Image> fillImage;
  // 0 slot ahead / boss slot unlit, 1 slot reached, 2 boss marker unlit,
  // 3 boss marker lit, 4 boss slot lit.
  std::vector<engine::AssetRef<engine::Sprite>> radios;
  std::vector<engine::Ref<engine::RectTransform>> levelItemRects;  // the five level slots
  engine::Ref<engine::RectTransform> bossItemRect;                 // image with the child "r1"
  engine::AssetRef<engine::Sprite> whatIcon;                       // icon of slots far ahead

  void ShowLevel(int startLevel, int curlevel, bool isBossChange, const std::vector<int32_t>& iconNames);
  void ShowProgress(int count);
  void HidePanel();

  void Serialize(engine::FieldVisitor& v) override;

 private:
  std::shared_ptr<engine::Sprite> Radio(int index) const;
};

}  // namespace GameUI
