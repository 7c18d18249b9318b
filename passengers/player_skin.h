#pragma once
// The colour slots of one figure model. The model's renderers carry material
// slots whose roles (first colour, second colour, outline) were read from the
// names of the materials the model was authored with; recolouring puts a
// triple from the global skin configuration into exactly those slots.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/assets/serialize.h"
#include "passengers/skin_type.h"

class PlayerSkin : public engine::Behaviour {
 public:
  static constexpr std::string_view man_blue_key = "man-blue";
  static constexpr std::string_view man_blue_key2 = "man-blue 2";
  static constexpr std::string_view man_white = "man-white";

  // One renderer and the role of each of its material slots ("" leaves a slot alone).
  struct RenderMaterialMap {
    engine::Ref<engine::Renderer> renderer;
    std::vector<std::string> keyNames;
    void Serialize(engine::FieldVisitor& v);
  };

  bool isFirst = false;    // the first skin model (its own collider and scales)
  bool isSpecial = false;  // the special figure (model key 0)
  std::vector<RenderMaterialMap> renderMaterialMaps;
  bool isReceiveShadows = false;

  void SetSkinMat(SkinType skinType);
  void SetOutlineSkinMat(SkinType skinType);
  void SetGrayMat();
  // Owners call it when they take a figure over; nothing to reset.
  void Init() {}

  // The direct child "YingZi" (the shadow); looked up once it exists.
  engine::Transform* GetYingZiTran();

  // Puts the three materials into the mapped slots of the shared lists.
  void ApplyMaterials(const std::shared_ptr<engine::Material>& m1, const std::shared_ptr<engine::Material>& m2,
                      const std::shared_ptr<engine::Material>& outLine);

  // Authoring step: builds the slot map from the material names of the
  // renderers on this object and its active descendants, in hierarchy order.
  // A map that already holds entries is left as it is.
  void BuildRenderMaterialMaps();

  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Transform> _yingZiTran;
};
