#pragma once
// The vehicle station around a level's board, made from "BusStations/LV" +
// scene id.
//
// Minimal for now: what the level loading reads of it. The vehicle points,
// the boards and the drives come with the stations.
#include <cstdint>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/serialize.h"

class LevelBusStation : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> mainCamera;  // may be none
  int32_t vehicleId = 1;                   // vehicle skin set of the levels at this station

  void Serialize(engine::FieldVisitor& v) override {
    engine::Field(v, "mainCamera", mainCamera);
    engine::Field(v, "vehicleId", vehicleId);
  }
};
