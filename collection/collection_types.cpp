#include "collection/collection_types.h"

#include "collection/city_map_canvas.h"
#include "collection/down_load_image_form_server.h"
#include "collection/tromble_gashapon_machine.h"
#include "engine/serialize.h"

void RegisterCollectionTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<CityMapCanvas>("CityMapCanvas");
    engine::RegisterComponentType<TrombleGashaponMachine>("TrombleGashaponMachine");
    engine::RegisterComponentType<DownLoadImageFormServer>("DownLoadImageFormServer");
    return true;
  }();
  (void)done;
}
