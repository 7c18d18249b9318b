#pragma once
// The level's passenger material set and vehicle skin set: makes the walking
// passenger figures from the pool with their pose and colour, counts them per
// colour for the bus plan, and recolours vehicle bodies, seats and station
// boards. Per-colour arrays are indexed by the SkinType value.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "foundation/mono_singleton.h"
#include "passengers/skin_materials_data.h"
#include "passengers/skin_type.h"

class SkinManager : public Mirot_MonoSingleton<SkinManager> {
 public:
  using MaterialList = std::vector<std::shared_ptr<engine::Material>>;

  int peopleSkinNumber = 1;  // passenger set to load
  int busTypeNumber = 1;     // vehicle set to load
  // Walking figures created per colour since the board last reset the map.
  std::map<SkinType, int> SkinCount;

  const MaterialList& Skins() const { return _skins; }
  const MaterialList& OutLineSkins() const { return _outlineSkins; }
  const std::shared_ptr<engine::Material>& GraySkin() const { return _graySkin; }
  const MaterialList& Seats() const { return _seats; }
  const MaterialList& Buses() const { return _buses; }
  // The loaded vehicle set's template, kept as an inactive object under the manager.
  engine::GameObject* BusTemplate() const { return _busTemplate.get(); }
  const std::shared_ptr<VehicleSkinMaterialsData>& GetVehicleSkin() const { return _vehicleSkin; }
  // Tools and tests: an inactive object already in the scene as the vehicle
  // template, in place of the loaded set's (which a later load replaces).
  void UseBusTemplate(engine::GameObject* tmpl) { _busTemplate = tmpl; }

  void LoadPeopleResources();
  // The six colours at 0.
  void Init();
  void LoadBusResources();

  // A walking figure from the pool under parent, posed, named "Player",
  // initialised with the colour and counted; gray or plain.
  engine::GameObject* CreatePeople(SkinType skinType, engine::Transform* parent, bool isSpecial, bool isGray);
  // The walking figures' size: the models stand about three cells tall, and
  // at this size each stays inside its cell as the game camera sees it, so
  // no figure hides the colour of the one behind. The vehicles seat their own
  // figures at their own sizes.
  static constexpr float kBoardFigureScale = 0.26f;
  void GetPeopleDataInfo(bool isisSpecial, engine::Vec3& localPos, engine::Vec3& scale, engine::Vec3& rotate) const;

  // Vehicle body colour into slot matIndex of the shared list (no copy).
  void ChangeBus(int colorIndex, int matIndex, const std::vector<engine::Renderer*>& renderers);
  void ChangeBus(int colorIndex, int matIndex, engine::Renderer* renderer);
  // The plain passenger colour into slot matIndex of the renderer's own list.
  void ChangeBoard(int colorIndex, int matIndex, const std::vector<engine::Renderer*>& renderers);
  void ChangeBoard(int colorIndex, int matIndex, engine::Renderer* renderer);
  // Seat state: 0 free, 1 taken.
  void ChangeSeat(int index, engine::Renderer* seatRender);
  std::shared_ptr<engine::Material> GetColorIndexMaterial(int colorIndex) const;

  void Serialize(engine::FieldVisitor& v) override;

 private:
  std::shared_ptr<engine::Material> Pick(const MaterialList& list, int index, const char* what) const;
  engine::GameObject* MakeBareFigure(engine::Transform* parent);

  MaterialList _skins, _outlineSkins;
  std::shared_ptr<engine::Material> _graySkin;
  MaterialList _seats, _buses;
  engine::Ref<engine::GameObject> _busTemplate;
  std::shared_ptr<SkinMaterialsData> _materialsData;
  std::shared_ptr<VehicleSkinMaterialsData> _vehicleSkin;
  bool warnedNoPool_ = false;
};
