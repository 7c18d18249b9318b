#pragma once
// The bus with wheelchair places: an ordinary bus whose first `specialCount`
// seats show a wheelchair place with a sign board instead of a plain seat.
// The boards belong to the bus: each Init replaces the previous ride's.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/assets/serialize.h"
#include "vehicles/bus_component.h"

class SpecialBusComponent : public BusComponent {
 public:
  // The sign board's pose under the parent of its seat point.
  static constexpr engine::Vec3 kBoardLocalPosition{0, -0.277f, 0.2f};
  static constexpr engine::Vec3 kBoardLocalEuler{0, -90, 0};
  static constexpr float kBoardScale = 0.25f;

  std::vector<engine::Ref<engine::GameObject>> specialBoards;       // made by the last Init
  std::vector<engine::Ref<engine::Renderer>> wheelchairRenderers;  // entry i belongs to seat i

  VehicleType GetVehicleType() const override { return VehicleType::BusSpecial; }
  // New boards and renderers for the ride, then the base reset.
  void Init(int specialCount) override;
  // Wheelchair places are the first specialCount seats.
  engine::Renderer* GetSeat(int index) override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::Renderer* WheelchairRenderer(int index) const;
};
