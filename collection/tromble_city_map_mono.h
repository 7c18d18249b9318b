#pragma once
// The city map of lit stations.
//
// Least body for now: the saved number of lit stations and the station-board
// refresh the level flow asks for; the map itself comes with the collection.
#include "engine/object.h"

class TrombleCityMapMono : public engine::Behaviour {
 public:
  // Saved "CITY_LIGHT", 1 when none: the starting city counts as lit.
  static int TrombleLightCityCount();
  // The saved from- and to-city names follow the lit count.
  static void TrombleUpdateCityInfo() {}
};
