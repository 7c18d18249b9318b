#pragma once
// The vehicle kinds; the numbers are stored in skin sets and compared by the pools.
#include <cstdint>

enum class VehicleType : int32_t {
  Bus = 0,
  Ship = 1,
  Plane = 2,
  Train = 3,
  Rocket = 4,
  Moto = 5,
  Sleigh = 6,
  MagicCarpet = 7,
  FlySword = 8,
  BusMutil = 9,
  BusSpecial = 10,
};
