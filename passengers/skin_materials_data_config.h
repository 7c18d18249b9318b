#pragma once
// The global skin configuration of the figures: the colour, outline and gray
// materials every PlayerSkin takes its triples from, the figure icons, the
// animation controllers and the knocked-down wrapper of the figure templates.
// Stored at "Skins/People/SkinMaterialsDataConfig"; per-colour arrays are
// indexed by the SkinType value (Blue 0 .. Pink 5).
#include <memory>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/render/material.h"
#include "engine/assets/serialize.h"
#include "engine/assets/template.h"
#include "engine/assets/texture.h"
#include "passengers/skin_type.h"

struct SkinMaterialsDataConfig {
  engine::AssetRef<engine::Material> graymaterial;
  std::vector<engine::AssetRef<engine::Material>> materials1;
  std::vector<engine::AssetRef<engine::Material>> materials2;
  std::vector<engine::AssetRef<engine::Material>> m1OutlineMaterials;
  std::vector<engine::AssetRef<engine::Material>> outLineMaterials;  // 0 plain, 1 outlined or gray
  std::vector<engine::AssetRef<engine::Sprite>> peopleIcons;       // one per player skin 0..8
  engine::AssetRef<engine::AnimatorController> moveRAC;
  engine::AssetRef<engine::AnimatorController> seatRAC;
  engine::AssetRef<engine::AnimatorController> specialMoveRAC;
  engine::AssetRef<engine::Template> HitPeopleRoot;

  std::shared_ptr<engine::Material> GetGraymaterial() const { return graymaterial.shared(); }
  std::shared_ptr<engine::Material> GetFirstMaterial(SkinType colour) const;
  std::shared_ptr<engine::Material> GetSecondMaterial(SkinType colour) const;
  std::shared_ptr<engine::Material> GetFirstOutlineMaterial(SkinType colour) const;
  std::shared_ptr<engine::Material> GetOutlineMaterial(bool isOutLine) const;
  std::shared_ptr<engine::Sprite> GetPeopleIcon(int index) const;

  void Serialize(engine::FieldVisitor& v);
};
