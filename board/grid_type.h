#pragma once
// Kind of board cell. Authored on the cells; nothing sets or tests it yet.
#include <cstdint>

enum class GridType : int32_t {
  None = 0,
  WaitFood = 1,
  Server = 2,
  CookFood = 3,
};
