#include "collection/collection_types.h"

#include "collection/city_map_canvas.h"
#include "collection/tromble_gashapon_machine.h"
#include "engine/serialize.h"

void RegisterCollectionTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<CityMapCanvas>("CityMapCanvas");
    engine::RegisterComponentType<TrombleGashaponMachine>("TrombleGashaponMachine");
    return true;
  }();
  (void)done;
}
