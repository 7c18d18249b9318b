#include "vehicles/vehicle_types.h"

#include "engine/serialize.h"
#include "passengers/level_bus_station.h"
#include "passengers/level_bus_station_city_board.h"
#include "passengers/level_bus_station_launcher.h"
#include "vehicles/bus_body.h"
#include "vehicles/bus_component.h"
#include "vehicles/special_bus_component.h"
#include "vehicles/train_vehicle_component.h"
#include "vehicles/vehicle_audio.h"

void RegisterVehicleTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<VehicleAudio>("VehicleAudio");
    engine::RegisterComponentType<BusBody>("BusBody");
    engine::RegisterComponentType<BusComponent>("BusComponent");
    engine::RegisterComponentType<MultiBusComponent>("MultiBusComponent");
    engine::RegisterComponentType<SpecialBusComponent>("SpecialBusComponent");
    engine::RegisterComponentType<TrainVehicleComponent>("TrainVehicleComponent");
    engine::RegisterComponentType<LevelBusStation>("LevelBusStation");
    engine::RegisterComponentType<LauncherStation>("LauncherStation");
    engine::RegisterComponentType<CityBoard>("CityBoard");
    return true;
  }();
  (void)done;
}
