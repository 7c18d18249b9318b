/*
 * Recolours a figure model by swapping materials in known slots. BuildRenderMaterialMaps reads the
 * authored material names once and records a role for each slot; the three look setters then fetch
 * their materials from the global configuration and pass them to ApplyMaterials, which follows
 * that record. The map has to exist before the first recolour, because it is the record and not
 * the current material names that says which slot is which. Without a configuration the setters
 * change nothing.
 */
#include "passengers/player_skin.h"

#include "passengers/game_res_loader.h"
#include "passengers/skin_materials_data_config.h"

namespace {

// Walks the model's tree in hierarchy order, skipping switched-off branches
// below the root (the root itself is an inactive template).
template <class F>
void VisitActiveBelow(engine::GameObject& g, F&& f) {
  f(g);
  for (auto& child : g.children())
    if (!child->destroyed() && child->activeSelf()) VisitActiveBelow(*child, f);
}

}  // namespace

void PlayerSkin::RenderMaterialMap::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "renderer", renderer);
  engine::Field(v, "keyNames", keyNames);
}

void PlayerSkin::SetSkinMat(SkinType skinType) {
  auto config = GameResLoader::GetSkinMaterialsConfig();
  if (!config) return;
  ApplyMaterials(config->GetFirstMaterial(skinType), config->GetSecondMaterial(skinType),
                 config->GetOutlineMaterial(false));
}

void PlayerSkin::SetOutlineSkinMat(SkinType skinType) {
  auto config = GameResLoader::GetSkinMaterialsConfig();
  if (!config) return;
  // The first colour and the outline differ from the plain look; the second colour is the same
  // material in both.
  ApplyMaterials(config->GetFirstOutlineMaterial(skinType), config->GetSecondMaterial(skinType),
                 config->GetOutlineMaterial(true));
}

void PlayerSkin::SetGrayMat() {
  auto config = GameResLoader::GetSkinMaterialsConfig();
  if (!config) return;
  auto gray = config->GetGraymaterial();
  // One gray goes into both colour slots, while the outline slot gets the same material as in the
  // outlined look.
  ApplyMaterials(gray, gray, config->GetOutlineMaterial(true));
}

void PlayerSkin::ApplyMaterials(const std::shared_ptr<engine::Material>& m1,
                                const std::shared_ptr<engine::Material>& m2,
                                const std::shared_ptr<engine::Material>& outLine) {
  for (RenderMaterialMap& map : renderMaterialMaps) {
    engine::Renderer* renderer = map.renderer.get();
    if (!renderer) continue;
    std::vector<std::shared_ptr<engine::Material>> slots = renderer->sharedMaterials();
    // The map may come from saved data and disagree with the renderer's slot count; the shorter
    // length wins, so 3 keys against 2 slots touch slots 0 and 1.
    const size_t n = std::min(map.keyNames.size(), slots.size());
    for (size_t k = 0; k < n; ++k) {
      const std::string& key = map.keyNames[k];
      // A material the configuration lacks (logged there) leaves its slot as it was.
      if (key == man_blue_key) {
        if (m1) slots[k] = m1;
      } else if (key == man_blue_key2) {
        if (m2) slots[k] = m2;
      } else if (key == man_white) {
        if (outLine) slots[k] = outLine;
      }
    }
    // The edited copy goes back as a whole list, so slots without a role keep their materials.
    renderer->SetSharedMaterials(std::move(slots));
  }
}

engine::Transform* PlayerSkin::GetYingZiTran() {
  if (!_yingZiTran) {
    for (auto& child : gameObject().children())
      if (!child->destroyed() && child->name() == "YingZi") {
        _yingZiTran = &child->transform();
        break;
      }
  }
  // Null when the model has no such child; the next call then searches again.
  return _yingZiTran.get();
}

void PlayerSkin::BuildRenderMaterialMaps() {
  // After a recolour the slots may hold materials with other names, so a second reading could lose
  // the roles.
  if (!renderMaterialMaps.empty()) return;
  VisitActiveBelow(gameObject(), [this](engine::GameObject& g) {
    for (engine::Renderer* renderer : g.GetComponents<engine::Renderer>()) {
      const auto& slots = renderer->sharedMaterials();
      // One key per slot, empty where there is no role, keeps both lists in step: slots
      // "man-blue", "eyes", "man-white" give "man-blue", "", "man-white".
      RenderMaterialMap map{renderer, std::vector<std::string>(slots.size())};
      bool any = false;
      for (size_t k = 0; k < slots.size(); ++k) {
        if (!slots[k]) continue;
        const std::string& name = slots[k]->name;
        if (name == man_blue_key || name == man_blue_key2 || name == man_white) {
          map.keyNames[k] = name;
          any = true;
        }
      }
      // Renderers without a named slot get no entry, so recolouring skips them.
      if (any) renderMaterialMaps.push_back(std::move(map));
    }
  });
}

void PlayerSkin::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "isFirst", isFirst);
  engine::Field(v, "isSpecial", isSpecial);
  engine::Field(v, "renderMaterialMaps", renderMaterialMaps);
  engine::Field(v, "isReceiveShadows", isReceiveShadows);
}
