#pragma once
// A development bench for the level generator: before its first frame it
// builds a fixed 8 x 8 mirror, fills it with colours from a small pool and
// logs how the first buses would be chosen by a plain layer rule (simpler
// than the real bus plan). Nothing in a level uses it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/grid_map.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class TestMapLv2 : public engine::Behaviour {
 public:
  using Cell = Orlen::GridMap::Cell;

  std::unique_ptr<Orlen::GridMap> gridMap;
  std::array<int32_t, 5> colorArry{7, 6, 6, 6, 6};  // passengers per colour code 1..5
  std::array<int32_t, 5> arry{};                    // counted passengers per colour code 1..5
  std::vector<int32_t> numArrys;                    // the colour pool

  void Start() override;

  // One colour code from the pool; the pool keeps its entries, so every draw
  // follows the pool's colour mix (1 when the pool is empty).
  int GetIndex();
  bool HasEnoughBuses(int targetCount) const;
  void InitBus();
  void CreateBus();
  static engine::Color GetColor(int id);
  // Road neighbours left, right and up of each cell, each once; a neighbour
  // in exclude is refused, and nothing is added to it.
  std::vector<Cell*> NextFrontier(const std::vector<Cell*>& rootCell, const std::vector<Cell*>& exclude);
};
