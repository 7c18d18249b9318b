#pragma once
// The station a level is played in front of: the four places vehicles wait,
// board and leave from, the point boarding passengers walk to, the level's
// camera, the destination board and the boards that show the colour of the
// vehicle now boarding. The bus queue drives its vehicles through these
// operations; the station moves them and reports each arrival.
//
// Points: 0 where new vehicles are put, 1 the next vehicle's waiting place,
// 2 the boarding place of the current vehicle, 3 the exit. Later vehicles
// keep the parent they were built under; the station moves them in world space.
#include <functional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/assets/serialize.h"
#include "passengers/skin_type.h"

class BaseVehicleMono;
class CityBoard;

class LevelBusStation : public engine::Behaviour {
 public:
  using MoveCallback = std::function<void(BaseVehicleMono*)>;

  static constexpr float kWaitMoveDuration = 0.1f;
  static constexpr float kMoveInDuration = 0.6f;
  static constexpr float kDriveOutDuration = 0.5f;

  // A board renderer with the material slot that shows the colour.
  struct BoardRepleceRender {
    engine::Ref<engine::Renderer> meshRenderer;
    int replaceIndex = 1;
    void Serialize(engine::FieldVisitor& v);
  };

  std::vector<engine::Ref<engine::Renderer>> BoradRenders;  // colour in slot 1
  std::vector<BoardRepleceRender> boardRepleceRenders;
  std::vector<engine::Ref<engine::Transform>> points;  // at least four
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Transform> boardingPoint;
  int vehicleId = 1;  // the vehicle skin set of the levels played here
  engine::Ref<CityBoard> cityBoard;

  engine::Transform* GetLastTran() const { return Point(0); }
  engine::Transform* GetNextTran() const { return Point(1); }
  engine::Transform* GetCurrentTran() const { return Point(2); }
  const std::vector<engine::Ref<engine::Transform>>& GetPoints() const { return points; }

  // ---- in slot order ----
  // Parks the first two vehicles of a level; either may be absent.
  virtual void Init(BaseVehicleMono* currentBus, BaseVehicleMono* nextBus);
  virtual void MoveToWaitPoint(BaseVehicleMono* nextBus, MoveCallback callback = {});
  virtual void DriveNextBusMoveIn(BaseVehicleMono* nextBus, MoveCallback callback);
  virtual void DriveCurrentBus(BaseVehicleMono* currentBus, MoveCallback callback);

  // The plain passenger colour on the boards.
  void ChangeBoardColor(SkinType skinType);
  // Every vehicle parked under a point goes back to the vehicle pool (the level reset).
  virtual void ResycleAllPosChildCar();

  void Awake() override;
  // First run: no shadows anywhere on the station, the city board filled in.
  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;

 protected:
  engine::Transform* Point(size_t i) const { return i < points.size() ? points[i].get() : nullptr; }
  // Calls back with the vehicle when it is still there.
  static std::function<void()> Arrival(BaseVehicleMono* vehicle, MoveCallback callback);
};
