#pragma once
// The passengers of a level that have no place yet, per colour. Draws pick
// uniformly among the colours that still have passengers, whatever their
// counts, through the World's Random so that a seed reproduces a level.
#include <cstdint>
#include <memory>
#include <vector>

namespace Orlen {

class ColorBag {
 public:
  // Works on nums itself: every draw lowers the entry of the drawn colour.
  explicit ColorBag(std::shared_ptr<std::vector<int32_t>> nums);

  std::shared_ptr<std::vector<int32_t>> arry;  // entry i: passengers left of colour code i + 1
  std::vector<int32_t> numbers;                // colour indexes still in play

  // One passenger's colour code (1..), or -1 when the bag is empty.
  int GetNum();
  int RemainingCount() const;
};

}  // namespace Orlen
