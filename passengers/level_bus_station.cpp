/*
 * Moves vehicles between the points of a station and colours its boards. Init parks the first two
 * vehicles by reparenting them; the later moves go to a point's world position, set IsBusMoving at
 * the start and report through a callback built by Arrival. None of these arrivals clears the
 * flag: here only Init does, for the current vehicle. A move whose vehicle or point is absent does
 * nothing, and its callback does not run.
 */
#include "passengers/level_bus_station.h"

#include "passengers/level_bus_station_city_board.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "foundation/game_state.h"
#include "vehicles/base_vehicle_mono.h"
#include "vehicles/vehicle_links.h"

void LevelBusStation::BoardRepleceRender::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "meshRenderer", meshRenderer);
  engine::Field(v, "replaceIndex", replaceIndex);
}

void LevelBusStation::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "BoradRenders", BoradRenders);
  engine::Field(v, "boardRepleceRenders", boardRepleceRenders);
  engine::Field(v, "points", points);
  engine::Field(v, "mainCamera", mainCamera);
  engine::Field(v, "boardingPoint", boardingPoint);
  engine::Field(v, "vehicleId", vehicleId);
}

void LevelBusStation::Awake() {
  // The level build reads the camera right after the copy is activated.
  if (!mainCamera) mainCamera = GetComponentInChildren<engine::Camera>(true);
}

void LevelBusStation::Start() {
  for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(false)) {
    r->receiveShadows = false;
    r->castShadows = false;
  }
  cityBoard = GetComponentInChildren<CityBoard>(false);
  if (CityBoard* board = cityBoard.get()) {
    // Texts in every mode; the board itself only shows in the normal mode.
    board->UpdateTextView(VehicleLinks::FromCityName(), VehicleLinks::ToCityName());
    board->gameObject().SetActive(VehicleLinks::CurrentGameMode() == GameMode::Normal);
  }
}

std::function<void()> LevelBusStation::Arrival(BaseVehicleMono* vehicle, MoveCallback callback) {
  // The vehicle is held through a Ref and looked up when the move ends, so if it is gone by then
  // the callback is skipped rather than given null.
  engine::Ref<BaseVehicleMono> who(vehicle);
  return [who, callback = std::move(callback)] {
    if (callback && who) callback(who.get());
  };
}

void LevelBusStation::Init(BaseVehicleMono* currentBus, BaseVehicleMono* nextBus) {
  auto park = [](BaseVehicleMono* bus, engine::Transform* at) {
    if (!bus || !at) return;
    // The parent comes first: the zero position and identity rotation then count from the point,
    // and the vehicle ends exactly on it, turned as it is.
    bus->transform().SetParent(at, true);
    bus->transform().SetLocalPosition({0, 0, 0});
    bus->transform().SetLocalRotation(engine::Quat());
  };
  park(currentBus, GetCurrentTran());
  if (currentBus) currentBus->IsBusMoving = false;
  park(nextBus, GetNextTran());  // its moving flag stays as it is
  // The boards follow the boarding vehicle; without one they keep the colour they have.
  if (currentBus) ChangeBoardColor(currentBus->skinType);
}

void LevelBusStation::ChangeBoardColor(SkinType skinType) {
  for (BoardRepleceRender& entry : boardRepleceRenders)
    if (engine::Renderer* r = entry.meshRenderer.get()) VehicleLinks::ChangeBoard(skinType, entry.replaceIndex, *r);
  for (auto& ref : BoradRenders)
    if (engine::Renderer* r = ref.get()) VehicleLinks::ChangeBoard(skinType, 1, *r);
}

void LevelBusStation::MoveToWaitPoint(BaseVehicleMono* nextBus, MoveCallback callback) {
  engine::Transform* target = GetNextTran();
  if (!nextBus || !target) return;
  // Set after the checks, so a refused move leaves no vehicle marked as moving.
  nextBus->IsBusMoving = true;
  // A plain move without the kind's effects; the vehicle keeps its parent.
  engine::DOMove(nextBus->transform(), target->position(), kWaitMoveDuration)
      .OnComplete(Arrival(nextBus, std::move(callback)));
}

void LevelBusStation::DriveNextBusMoveIn(BaseVehicleMono* nextBus, MoveCallback callback) {
  engine::Transform* target = GetCurrentTran();
  if (!nextBus || !target) return;
  nextBus->IsBusMoving = true;
  nextBus->DriveMove(target->position(), kMoveInDuration, Arrival(nextBus, std::move(callback)));
}

void LevelBusStation::DriveCurrentBus(BaseVehicleMono* currentBus, MoveCallback callback) {
  // Point gives null past the end of the list, so with three points or fewer the vehicle stays and
  // the callback is not run.
  engine::Transform* target = Point(3);
  if (!currentBus || !target) return;
  currentBus->IsBusMoving = true;
  currentBus->DriveMove(target->position(), kDriveOutDuration, Arrival(currentBus, std::move(callback)));
}

void LevelBusStation::ResycleAllPosChildCar() {
  for (auto& ref : points) {
    engine::Transform* point = ref.get();
    if (!point) continue;
    // Recycling takes each vehicle off the point: walk a copy of the children.
    std::vector<engine::Ref<engine::GameObject>> parked;
    for (auto& child : point->gameObject().children()) parked.emplace_back(child.get());
    // Each handle is resolved when its turn comes, so a child that went away during an earlier
    // recycling is passed over.
    for (auto& child : parked)
      if (engine::GameObject* g = child.get())
        if (BaseVehicleMono* vehicle = g->GetComponent<BaseVehicleMono>()) vehicle->ResycleSelf();
  }
}
