#pragma once
// Integer pairs in stored records: a pair is written {"x": 1, "y": 2}, a
// list of pairs as an array of such objects. Level data and door cells use
// them for (column, row) positions.
#include <string_view>
#include <vector>

#include "engine/assets/serialize.h"
#include "foundation/vec2_int.h"

inline void FieldPoint(engine::FieldVisitor& v, std::string_view name, Vec2Int& p) {
  if (!v.BeginRecord(name)) return;
  int x = p.x;
  int y = p.y;
  v.Value("x", x);
  v.Value("y", y);
  p = {x, y};
  v.EndRecord();
}

inline void FieldPoints(engine::FieldVisitor& v, std::string_view name, std::vector<Vec2Int>& points) {
  int n = v.BeginList(name, static_cast<int>(points.size()));
  if (v.reading() && n >= 0) points.resize(static_cast<size_t>(n));
  for (int i = 0; i < n && i < static_cast<int>(points.size()); ++i) {
    v.BeginElement(i);
    FieldPoint(v, "", points[static_cast<size_t>(i)]);
    v.EndElement();
  }
  v.EndList();
}
