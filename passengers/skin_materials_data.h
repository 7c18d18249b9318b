#pragma once
// The numbered material sets a level loads: the passengers' set
// "Skins/People/MaterialsData_<n>" and the vehicles' set
// "Skins/Vehicle/VehicleSkinData_<n>". Per-colour arrays are indexed by the
// SkinType value.
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/assets/serialize.h"
#include "engine/assets/template.h"

struct SkinMaterialsData {
  bool isNormal = true;  // stored with the set; nothing reads it
  engine::AssetRef<engine::Material> graymaterial;
  std::vector<engine::AssetRef<engine::Material>> materials;
  std::vector<engine::AssetRef<engine::Material>> oulineMaterials;

  void Serialize(engine::FieldVisitor& v) {
    engine::Field(v, "isNormal", isNormal);
    engine::Field(v, "graymaterial", graymaterial);
    engine::Field(v, "materials", materials);
    engine::Field(v, "oulineMaterials", oulineMaterials);
  }
};

struct VehicleSkinMaterialsData {
  std::string VehicleName;  // a label; nothing reads it
  std::vector<engine::AssetRef<engine::Material>> SeatMaterials;     // 0 free seat, 1 taken
  std::vector<engine::AssetRef<engine::Material>> VehicleMaterials;  // body colour per SkinType
  engine::AssetRef<engine::Template> templates;                      // the level's vehicle kind

  void Serialize(engine::FieldVisitor& v) {
    engine::Field(v, "VehicleName", VehicleName);
    engine::Field(v, "SeatMaterials", SeatMaterials);
    engine::Field(v, "VehicleMaterials", VehicleMaterials);
    engine::Field(v, "templates", templates);
  }
};
