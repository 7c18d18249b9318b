#pragma once
// A game scene for the seated vehicles: the figure factory, pools and skin
// manager of the passenger tests, the effect pool, and one vehicle of a
// stored skin set taken from the vehicle pool and prepared for a ride the
// way the bus queue prepares it (ChangeColor, skinType, Init).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "foundation/stack_objects_manager.h"
#include "passengers/figure_scene.h"
#include "passengers/player_skin.h"
#include "vehicles/base_bus_component.h"
#include "vehicles/seated_vehicle_links.h"
#include "vehicles/tromble_bus_manager.h"
#include "vehicles/vehicle_types.h"
#include "foundation/game_services.h"

namespace seated_test {

// Skin sets of the seated kinds this folder authors: number -> kind.
struct SkinSet {
  int number;
  VehicleType type;
  int seats;
};
inline const SkinSet kSeatedSets[] = {
    {1, VehicleType::Bus, 3},
    {4, VehicleType::Train, 3},
    {10, VehicleType::BusMutil, 5},
    {11, VehicleType::BusSpecial, 3},
};

// The street of every station: the vehicle boards at (0, 0, 8), passengers
// walk to the kerb's boarding point from the exit row.
inline const engine::Vec3 kBoardingPlace{0, 0, 8};
inline const engine::Vec3 kBoardingPoint{0, 0, 6.6f};
inline const engine::Vec3 kExitRow{0, 0, 3.5f};

// The seated figure on a seat point, if any. A passenger that flew in is
// parked there too, hidden, with its walking figure's MoveComponent.
inline engine::GameObject* SeatedFigureOn(engine::Transform* point) {
  if (!point) return nullptr;
  for (auto& child : point->gameObject().children())
    if (child->GetComponentInChildren<PlayerSkin>(true) && !child->GetComponent<MoveComponent>()) return child.get();
  return nullptr;
}

class SeatedScene : public figure_test::FigureScene {
 public:
  explicit SeatedScene(int skinSet = 1, int savedSkin = 0) : FigureScene(savedSkin) {
    RegisterVehicleTypes();
    GameServices::GetEfxSound().GetSwitch().SetValue(true);  // effects on, as on a fresh save
    engine::GameObject::Create("Effects", managers)->AddComponent<StackObjectsManager>();
    queue = engine::GameObject::Create("BusManager", managers)->AddComponent<TrombleBusManager>();
    skins->busTypeNumber = skinSet;
    skins->LoadBusResources();
  }

  // A vehicle of the loaded set from the pool, at the boarding place,
  // painted and initialised.
  template <class T = BaseBusComponent>
  T* Vehicle(SkinType colour = SkinType::Red, int specialCount = 0) {
    engine::GameObject* tmpl = skins->BusTemplate();
    if (!tmpl) return nullptr;
    BaseVehicleMono* v = pool->GetBus(nullptr, tmpl->GetComponent<BaseVehicleMono>());
    if (!v) return nullptr;
    v->gameObject().SetActive(true);
    v->transform().SetPosition(kBoardingPlace);
    v->ChangeColor(colour);
    v->skinType = colour;
    v->Init(specialCount);
    queue->CurrentBus = v;
    return dynamic_cast<T*>(v);
  }

  // A walking passenger of the colour standing in the exit row.
  MoveComponent* Walker(SkinType colour, bool special = false, engine::Vec3 at = kExitRow) {
    MoveComponent* p = Make(colour, nullptr, special);
    if (p) p->transform().SetPosition(at);
    return p;
  }

  // Reserves and walks a passenger in, as the seat row does.
  void Board(BaseVehicleMono& v, MoveComponent& p) {
    v.AddPeopleToCar(&p);
    v.PeopleMoveToCar(&p, kBoardingPoint, {});
  }

  // The passenger's walk (3.5 units at 8 a second) and its 0.4 s pop-in.
  void UntilSeated() { Seconds(0.5f + 0.45f); }

  // The drive-off requests made so far: each reaches the bus queue.
  static int DriveOffRequests(const engine::LogCapture& log, const std::string& vehicle) {
    (void)vehicle;
    // This scene has no station, so the queue takes the request and stops
    // there with its error line; with a station it plays LeaveOut.
    int n = log.Count("TrombleBusManager: no station to drive the vehicles through");
    for (auto& r : engine::Audio::Get().headless()->played())
      if (r.clip.find("LeaveOut") != std::string::npos) ++n;
    return n;
  }

  static std::string MaterialName(engine::Renderer* r) {
    return r && r->sharedMaterial() ? r->sharedMaterial()->name : std::string("(none)");
  }

  TrombleBusManager* queue = nullptr;
};

}  // namespace seated_test
