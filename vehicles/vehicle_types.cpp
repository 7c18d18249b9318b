/*
 * Fills the engine's component registry with the vehicle, sound and station classes, each paired
 * with the name by which templates refer to it. The work hangs on one function-local static, so
 * the first call registers and later calls fall through.
 */
#include "vehicles/vehicle_types.h"

#include "engine/assets/serialize.h"
#include "passengers/level_bus_station.h"
#include "passengers/level_bus_station_city_board.h"
#include "passengers/level_bus_station_launcher.h"
#include "vehicles/bus_body.h"
#include "vehicles/bus_component.h"
#include "vehicles/special_bus_component.h"
#include "vehicles/train_vehicle_component.h"
#include "vehicles/moto_vehicle_component.h"
#include "vehicles/rider_vehicles.h"
#include "vehicles/rocket_vehicle_component.h"
#include "vehicles/ship_plane_vehicles.h"
#include "vehicles/sleigh_vehicle_component.h"
#include "vehicles/tromble_bus_manager.h"
#include "vehicles/vehicle_audio.h"

void RegisterVehicleTypes() {
  // The lambda runs only while this static is being initialised, which the language does once even
  // if threads race to the first call.
  static const bool done = [] {
    // The name is a separate string literal, so renaming a class leaves it unchanged, and changing
    // the literal breaks templates that still use the old name. A new component type needs its own
    // line in this list.
    engine::RegisterComponentType<VehicleAudio>("VehicleAudio");
    engine::RegisterComponentType<BusBody>("BusBody");
    engine::RegisterComponentType<BusComponent>("BusComponent");
    engine::RegisterComponentType<MultiBusComponent>("MultiBusComponent");
    engine::RegisterComponentType<SpecialBusComponent>("SpecialBusComponent");
    engine::RegisterComponentType<TrainVehicleComponent>("TrainVehicleComponent");
    engine::RegisterComponentType<ShipVehicleComponent>("ShipVehicleComponent");
    engine::RegisterComponentType<PlaneVehicleComponent>("PlaneVehicleComponent");
    engine::RegisterComponentType<SleighVehicleComponent>("SleighVehicleComponent");
    engine::RegisterComponentType<MagicCarpetVehicleComponent>("MagicCarpetVehicleComponent");
    engine::RegisterComponentType<FlySwordVehicleComponent>("FlySwordVehicleComponent");
    engine::RegisterComponentType<MotoVehicleComponent>("MotoVehicleComponent");
    engine::RegisterComponentType<RocketVehicleComponent>("RocketVehicleComponent");
    engine::RegisterComponentType<LevelBusStation>("LevelBusStation");
    engine::RegisterComponentType<LauncherStation>("LauncherStation");
    engine::RegisterComponentType<CityBoard>("CityBoard");
    engine::RegisterComponentType<TrombleBusManager>("TrombleBusManager");
    // The value carries no result; it only gives the static something to be initialised with.
    return true;
  }();
  (void)done;
}
