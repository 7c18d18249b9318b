#include "collection/tromble_city_map_mono.h"

#include "foundation/game_services.h"

int TrombleCityMapMono::TrombleLightCityCount() { return GameServices::GetSaveStore().GetInt("CITY_LIGHT", 1); }
