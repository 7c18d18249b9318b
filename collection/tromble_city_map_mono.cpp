#include "collection/tromble_city_map_mono.h"

#include "engine/prefs.h"
#include "foundation/game_services.h"

int TrombleCityMapMono::TrombleLightCityCount() {
  return engine::ClampSaved("CITY_LIGHT", GameServices::GetSaveStore().GetInt("CITY_LIGHT", 1), 1, engine::kMaxSavedCount);
}
