#include "passengers/hit_car.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "foundation/game_manager.h"

void HitCar::HitPeople(Callback onCompleted) {
  ++currentLevelCount;
  engine::Transform* end = EndPos.get();
  if (!end) {
    // A scene slip: the run is counted and the row given back at once.
    engine::Log::Error("HitCar: no end point set; the car does not drive");
    Park(onCompleted);
    return;
  }
  engine::Ref<HitCar> self(this);
  engine::DOMove(transform(), end->position(), speed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, onCompleted = std::move(onCompleted)] {
        if (HitCar* car = self.get()) car->Park(onCompleted);
      });
}

void HitCar::Park(const Callback& onCompleted) {
  // It does not drive back: it is put at its parking place at once.
  if (engine::Transform* start = StartPos.get()) transform().SetPosition(start->position());
  gameObject().SetActive(GameManager::IsDevelopMode || currentLevelCount < kVisibleRuns);
  if (onCompleted) onCompleted();
}

void HitCar::Refresh() {
  currentLevelCount = 0;
  gameObject().SetActive(true);
}

void HitCar::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "speed", speed);
  engine::Field(v, "StartPos", StartPos);
  engine::Field(v, "EndPos", EndPos);
}
