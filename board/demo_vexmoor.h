#pragma once
// An early prototype of the puzzle as a board of UI buttons, kept with its
// two companions and a spare class. Nothing in a level uses them.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/ui/button.h"

class Demo_Vexmoor : public engine::Behaviour {
 public:
  struct DemoCell {
    int X = 0;
    int Y = 0;
    engine::Color color;
    bool IsCanPass = true;
  };

  std::vector<engine::Color> colors;
  // Listed column by column (row x col of them); each button's image shows
  // its cell's colour.
  std::vector<engine::Ref<engine::Button>> buttons;
  int row = 4;
  int col = 5;
  std::vector<std::vector<DemoCell>> grids;  // [row][col]

  // Lays three cells per colour down column 0, then column 1, ..., and paints the buttons.
  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;
};

class Demo_Vexmoor_Bus : public engine::Behaviour {
 public:
  void Start() override {}
  void Update() override {}
};

class Vexmoor_People : public engine::Behaviour {
 public:
  engine::Color color;
  void Serialize(engine::FieldVisitor& v) override { engine::Field(v, "color", color); }
};

class EmptyPlaceholder {};
