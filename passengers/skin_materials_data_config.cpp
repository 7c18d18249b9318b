/*
 * Turns a colour or an index into a material or sprite of the configuration, with one bounds check
 * shared by the list getters. A SkinType is cast straight to the array index, so the order of the
 * stored arrays must follow the enum. An uncovered index gives null, so callers have to cope with
 * an empty result.
 */
#include "passengers/skin_materials_data_config.h"

#include <string_view>

#include "engine/core/log.h"

namespace {

// An index the asset does not cover is an authoring fault: one error line and
// no material, so the figure keeps the look it has.
template <class T>
std::shared_ptr<T> Entry(const std::vector<engine::AssetRef<T>>& list, int index, std::string_view field) {
  // The test is made on the signed value because SkinType::None arrives as -1, which as a size_t
  // would become a huge index. With six entries, 0 to 5 pass while -1 and 6 are refused.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Log::Errorf("SkinMaterialsDataConfig: {} has no entry {}", field, index);
    return nullptr;
  }
  return list[static_cast<size_t>(index)].shared();
}

}  // namespace

std::shared_ptr<engine::Material> SkinMaterialsDataConfig::GetFirstMaterial(SkinType colour) const {
  return Entry(materials1, static_cast<int>(colour), "materials1");
}

std::shared_ptr<engine::Material> SkinMaterialsDataConfig::GetSecondMaterial(SkinType colour) const {
  return Entry(materials2, static_cast<int>(colour), "materials2");
}

std::shared_ptr<engine::Material> SkinMaterialsDataConfig::GetFirstOutlineMaterial(SkinType colour) const {
  return Entry(m1OutlineMaterials, static_cast<int>(colour), "m1OutlineMaterials");
}

std::shared_ptr<engine::Material> SkinMaterialsDataConfig::GetOutlineMaterial(bool isOutLine) const {
  // The flag becomes the index, so a list with a single entry serves false and gives null for
  // true.
  return Entry(outLineMaterials, isOutLine ? 1 : 0, "outLineMaterials");
}

std::shared_ptr<engine::Sprite> SkinMaterialsDataConfig::GetPeopleIcon(int index) const {
  return Entry(peopleIcons, index, "peopleIcons");
}

void SkinMaterialsDataConfig::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "graymaterial", graymaterial);
  engine::Field(v, "materials1", materials1);
  engine::Field(v, "materials2", materials2);
  engine::Field(v, "m1OutlineMaterials", m1OutlineMaterials);
  engine::Field(v, "outLineMaterials", outLineMaterials);
  engine::Field(v, "peopleIcons", peopleIcons);
  engine::Field(v, "moveRAC", moveRAC);
  engine::Field(v, "seatRAC", seatRAC);
  engine::Field(v, "specialMoveRAC", specialMoveRAC);
  engine::Field(v, "HitPeopleRoot", HitPeopleRoot);
}
