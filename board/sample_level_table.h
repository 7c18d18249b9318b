#pragma once
// Six hand-made sample levels in a text form of their own, kept for trying
// the generator outside a level, and the behaviour that reads one of them
// into passenger points. Nothing in a level uses them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

// One sample: a bus sequence, the board's passengers as "X_Y_C" entries
// (column, row, colour code) joined by commas, and per colour code 1..5 the
// passengers that have no board cell.
struct SampleLevelInfo {
  std::vector<int32_t> bus;
  std::string peopleData;
  std::array<int32_t, 5> hideCount{};
};

class SampleLevelTable {
 public:
  SampleLevelTable();

  std::array<SampleLevelInfo, 2> lv2Data;
  std::array<SampleLevelInfo, 2> lv3Data;
  std::array<SampleLevelInfo, 2> lv4Data;
};

// A passenger of a sample; one without a board cell stands at (-1, -1).
struct PeoplePoint {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t C = 0;
  bool operator==(const PeoplePoint&) const = default;
};

class LoadLevel : public engine::Behaviour {
 public:
  std::vector<PeoplePoint> peoples;  // stays empty: LoadData keeps its lists to itself

  struct Loaded {
    std::vector<PeoplePoint> points;  // the board entries, then the hidden passengers by colour
    std::vector<int32_t> bus;
  };
  // Reads one sample. An entry that is not three numbers joined by
  // underscores is skipped with an error line.
  Loaded LoadData(const SampleLevelInfo& levelInfo);
};
