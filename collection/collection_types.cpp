#include "collection/collection_types.h"

#include "collection/city_map_canvas.h"
#include "collection/tromble_gashapon_machine.h"
#include "collection/tromble_skin_panel.h"
#include "engine/serialize.h"

void RegisterCollectionTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<CityMapCanvas>("CityMapCanvas");
    engine::RegisterComponentType<TrombleGashaponMachine>("TrombleGashaponMachine");
    engine::RegisterComponentType<GameUI::TrombleSkinPanel>("TrombleSkinPanel");
    engine::RegisterComponentType<GameUI::TrombleSkinItem>("TrombleSkinItem");
    return true;
  }();
  (void)done;
}
