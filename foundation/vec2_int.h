#pragma once
// A pair of 32-bit ints. The board uses it for map positions (x = row,
// y = column) and level data for (X = column, Y = row) positions.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <fmt/format.h>

struct Vec2Int {
  int32_t x = 0;
  int32_t y = 0;

  constexpr Vec2Int() = default;
  constexpr Vec2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vec2Int&) const = default;

  // "(x, y)", the form log lines print positions in.
  std::string ToString() const { return fmt::format("({}, {})", x, y); }
};

template <>
struct std::hash<Vec2Int> {
  size_t operator()(const Vec2Int& v) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                 static_cast<uint32_t>(v.y));
  }
};
