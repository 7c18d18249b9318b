/*
 * Draws random passenger colours from shared per-colour counts until they run out.
 */
#include "board/color_bag.h"

#include <algorithm>

#include "engine/core/random.h"

namespace Orlen {

ColorBag::ColorBag(std::shared_ptr<std::vector<int32_t>> nums) : arry(std::move(nums)) {
  if (!arry) arry = std::make_shared<std::vector<int32_t>>();
  for (int32_t i = 0; i < static_cast<int32_t>(arry->size()); ++i) numbers.push_back(i);
}

int ColorBag::GetNum() {
  for (size_t i = 0; i < arry->size(); ++i)
    if ((*arry)[i] < 1) std::erase(numbers, static_cast<int32_t>(i));
  if (numbers.empty()) return -1;
  // With counts {0, 2, 1}, numbers is {1, 2}; pick 0 gives index 1, the counts become {0, 1, 1}
  // and the result is code 2.
  int pick = engine::Random::Get().Range(0, static_cast<int>(numbers.size()));
  int32_t a = numbers[static_cast<size_t>(pick)];
  --(*arry)[static_cast<size_t>(a)];
  return a + 1;
}

int ColorBag::RemainingCount() const {
  int sum = 0;
  for (int32_t n : *arry) sum += n;
  return sum;
}

}  // namespace Orlen
