/*
 * Brings a vehicle up through the launcher as a chain in which each step starts the next when it
 * completes. The chain carries handles to the station and the vehicle, plus the value moveIn_ had
 * at its start. A level reset raises moveIn_, so the remaining steps of a running chain return at
 * once, and the reset itself puts the doors and the platform at rest.
 */
#include "passengers/level_bus_station_launcher.h"

#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "foundation/dev_switch.h"
#include "vehicles/base_vehicle_mono.h"

namespace {

// Lets an empty callback be handed to OnComplete: calling an empty std::function would throw.
std::function<void()> Then(LauncherStation::Done done) {
  return [done = std::move(done)] {
    if (done) done();
  };
}

}  // namespace

void LauncherStation::OpenLauncher(float duration, Done callback) {
  const float half = duration * 0.5f;
  engine::Transform* center = centerTran.get();
  engine::Ref<LauncherStation> self(this);
  auto openDoors = [self, half, callback = std::move(callback)]() mutable {
    LauncherStation* station = self.get();
    if (!station) return;
    // The left door reports nothing: both doors take the same time, so the end of the right one
    // stands for both. Without a right door the callback runs at once.
    if (engine::Transform* l = station->doorLTran.get()) engine::DOLocalMoveX(*l, kDoorLOpen, half);
    if (engine::Transform* r = station->doorRTran.get()) {
      engine::DOLocalMoveX(*r, kDoorROpen, half).OnComplete(Then(std::move(callback)));
    } else if (callback) {
      callback();
    }
  };
  if (center) {
    // The platform gets what the doors' half leaves, so both phases add up to duration; without a
    // platform the doors start at once.
    engine::DOLocalMoveY(*center, kCenterDown, duration - half).OnComplete(std::move(openDoors));
  } else {
    openDoors();
  }
}

void LauncherStation::CloseLauncher(float duration, Done callback) {
  const float half = duration * 0.5f;
  engine::Ref<LauncherStation> self(this);
  auto raise = [self, half, callback = std::move(callback)]() mutable {
    LauncherStation* station = self.get();
    if (!station) return;
    if (engine::Transform* c = station->centerTran.get()) {
      engine::DOLocalMoveY(*c, kCenterUp, half).OnComplete(Then(std::move(callback)));
    } else if (callback) {
      callback();
    }
  };
  if (engine::Transform* l = doorLTran.get()) engine::DOLocalMoveX(*l, kDoorLClosed, half);
  if (engine::Transform* r = doorRTran.get()) {
    engine::DOLocalMoveX(*r, kDoorRClosed, half).OnComplete(std::move(raise));
  } else {
    raise();
  }
}

void LauncherStation::DriveNextBusMoveIn(BaseVehicleMono* nextBus, MoveCallback callback) {
  engine::Transform* boarding = GetCurrentTran();
  engine::Transform* waiting = GetNextTran();
  if (!nextBus || !boarding || !waiting) return;
  // Moving from the call on, as at a plain station: a vehicle the waiting
  // area fills while the launcher opens must not ask for a drive-off yet.
  nextBus->IsBusMoving = true;
  const engine::Vec3 top = boarding->position();
  // Straight under the boarding place: x and z come from there, the height from the waiting point.
  // With that point at y -3, the first leg ends at -3.5.
  const engine::Vec3 below{top.x, waiting->position().y - 0.5f, top.z};
  engine::Ref<LauncherStation> self(this);
  engine::Ref<BaseVehicleMono> bus(nextBus);
  // Copied by value, while live reads moveIn_ afresh: a chain started at 4 goes stale once a reset
  // makes it 5.
  const int chain = moveIn_;
  auto live = [self, chain] { return self && self->moveIn_ == chain; };
  // The last step is checked too, so a reset while the launcher closes also silences the caller's
  // callback.
  auto arrive = [live, done = Arrival(nextBus, std::move(callback))] {
    if (live()) done();
  };
  OpenLauncher(kOpenDuration, [live, self, bus, top, below, arrive] {
    BaseVehicleMono* vehicle = bus.get();
    if (!live() || !vehicle) return;
    vehicle->DriveMove(below, kRiseDuration, [live, self, bus, top, arrive] {
      BaseVehicleMono* v = bus.get();
      if (!live() || !v) return;
      v->DriveMove(top, kRiseDuration, [live, self, arrive] {
        if (live()) self->CloseLauncher(kCloseDuration, arrive);
      });
    });
  });
}

void LauncherStation::ResycleAllPosChildCar() {
  // Raised before anything is stopped or recycled, so a step that still fires meanwhile is already
  // stale.
  ++moveIn_;
  if (engine::Transform* l = doorLTran.get()) {
    // A tween left running would move the door away from its rest position again. Only x is reset;
    // y and z stay as they are.
    engine::KillTweens(l);
    l->SetLocalPosition({kDoorLClosed, l->localPosition().y, l->localPosition().z});
  }
  if (engine::Transform* r = doorRTran.get()) {
    engine::KillTweens(r);
    r->SetLocalPosition({kDoorRClosed, r->localPosition().y, r->localPosition().z});
  }
  if (engine::Transform* c = centerTran.get()) {
    engine::KillTweens(c);
    c->SetLocalPosition({c->localPosition().x, kCenterUp, c->localPosition().z});
  }
  LevelBusStation::ResycleAllPosChildCar();
}

void LauncherStation::Update() {
  if (!DevSwitch::enabled) return;
  engine::Input& input = engine::Input::Get();
  if (input.GetKeyDown(engine::KeyCode::I))
    OpenLauncher(kDevKeyDuration, [] { engine::Log::Info("展示火箭"); });
  if (input.GetKeyDown(engine::KeyCode::U))
    CloseLauncher(kDevKeyDuration, [] { engine::Log::Info("展示火箭"); });
}

void LauncherStation::Serialize(engine::FieldVisitor& v) {
  LevelBusStation::Serialize(v);
  engine::Field(v, "doorLTran", doorLTran);
  engine::Field(v, "doorRTran", doorRTran);
  engine::Field(v, "centerTran", centerTran);
}
