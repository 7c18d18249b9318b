#pragma once
// Colour of passengers, vehicles and boards. None sits below Blue.
#include <cstdint>
#include <string_view>

enum class SkinType : int32_t {
  None = -1,
  Blue = 0,
  Yellow = 1,
  Red = 2,
  Green = 3,
  Purple = 4,
  Pink = 5,
};

// The colour's name as log lines print it ("Red").
constexpr std::string_view SkinTypeName(SkinType t) {
  switch (t) {
    case SkinType::None: return "None";
    case SkinType::Blue: return "Blue";
    case SkinType::Yellow: return "Yellow";
    case SkinType::Red: return "Red";
    case SkinType::Green: return "Green";
    case SkinType::Purple: return "Purple";
    case SkinType::Pink: return "Pink";
  }
  return "None";
}
