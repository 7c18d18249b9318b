#pragma once
// A game scene for the special vehicles: the figure factory, pools, skin
// manager and effect pool of the figure tests, a vehicle skin set loaded the
// way a level loads its station's set, and the vehicle taken from the pool
// as the bus queue takes it (activated, coloured, initialised).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "foundation/stack_objects_manager.h"
#include "passengers/figure_scene.h"
#include "passengers/tromble_equip_component.h"
#include "vehicles/base_vehicle_mono.h"
#include "vehicles/test_vehicle.h"
#include "vehicles/vehicle_types.h"

namespace rider_test {

constexpr float kDt = 1.0f / 60.0f;

class RiderScene : public figure_test::FigureScene {
 public:
  explicit RiderScene(int vehicleSet, int savedSkin = 0) : FigureScene(savedSkin) {
    RegisterVehicleTypes();
    effects = engine::GameObject::Create("Effects", managers)->AddComponent<StackObjectsManager>();
    skins->busTypeNumber = vehicleSet;
    skins->LoadBusResources();
    street = engine::GameObject::Create("Street");
    street->transform().SetPosition({0, 0, 8});
  }

  // The level's vehicle kind as the queue builds it: from the pool, under
  // the street, coloured, given its colour, initialised.
  template <class V>
  V* Build(SkinType colour = SkinType::Red, int specialCount = 0) {
    engine::GameObject* tmpl = skins->BusTemplate();
    auto* kind = tmpl ? tmpl->GetComponent<BaseVehicleMono>() : nullptr;
    if (!kind) return nullptr;
    BaseVehicleMono* v = pool->GetBus(&street->transform(), kind);
    if (!v) return nullptr;
    v->gameObject().SetActive(true);
    v->gameObject().SetParent(street, false);
    v->transform().SetLocalPosition({});
    v->ChangeColor(colour);
    v->skinType = colour;
    v->Init(specialCount);
    return dynamic_cast<V*>(v);
  }

  // A walking passenger standing `distance` units in front of the boarding
  // point (it arrives distance / 8 s after its walk starts).
  MoveComponent* Walker(SkinType colour, float distance, bool special = false) {
    MoveComponent* p = Make(colour, nullptr, special);
    if (p) p->transform().SetPosition(boardingPoint + engine::Vec3{0, 0, -distance});
    return p;
  }

  void Walk(BaseVehicleMono& v, MoveComponent* p) { EXPECT_TRUE(v.PeopleMoveToCar(p, boardingPoint, {})); }

  void Seconds(float s) { world.Run(static_cast<int>(s / kDt + 0.5f), kDt); }

  // Steps until pred holds (at most `limit` s); the time it took, or -1.
  template <class Pred>
  float Until(Pred pred, float limit = 5) {
    return vehicle_test::RunUntil(world, limit, pred);
  }

  StackObjectsManager* effects = nullptr;
  engine::GameObject* street = nullptr;
  const engine::Vec3 boardingPoint{0, 0, 6.6f};
};

inline std::string StateOf(engine::GameObject& figure) {
  auto* animator = figure.GetComponentInChildren<engine::Animator>(true);
  return animator && animator->hasState() ? animator->currentStateName() : std::string();
}

// Which bandages a seated figure shows: "" none, "head", "head+hand", "hand".
inline std::string Bandages(engine::GameObject& figure) {
  auto* equip = figure.GetComponentInChildren<TrombleEquipComponent>(true);
  if (!equip) return "no equip";
  const bool head = equip->headBengdai && equip->headBengdai->activeSelf();
  const bool hand = equip->rightHandBengdai && equip->rightHandBengdai->activeSelf();
  return std::string(head ? "head" : "") + (head && hand ? "+" : "") + (hand ? "hand" : "");
}

// The seat whose point holds the figure; -1 when it sits on none.
inline int SeatOf(BaseVehicleMono& v, engine::GameObject& figure) {
  for (int i = 0; i < 3; ++i)
    if (engine::Transform* p = v.GetSeatPoint(i))
      if (figure.parent() == &p->gameObject()) return i;
  return -1;
}

inline engine::Material* Slot(engine::Renderer* r, size_t slot = 0) {
  if (!r || r->sharedMaterials().size() <= slot) return nullptr;
  return r->sharedMaterials()[slot].get();
}

// Lines that ask the queue to drive a vehicle off.
inline int DriveOffRequests(const engine::LogCapture& log) { return log.Count("DriveBus"); }

}  // namespace rider_test
