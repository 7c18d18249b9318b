/*
 * Builds a small grid, fills it with three cells per colour and copies the cell colours onto the
 * button images.
 */
#include "board/demo_vexmoor.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/graphic.h"

void Demo_Vexmoor::Start() {
  grids.assign(static_cast<size_t>(std::max(row, 0)), std::vector<DemoCell>(static_cast<size_t>(std::max(col, 0))));
  for (int i = 0; i < row; ++i)
    for (int j = 0; j < col; ++j) {
      DemoCell& c = grids[static_cast<size_t>(i)][static_cast<size_t>(j)];
      // X holds the row and Y the column here, whereas the local x below counts columns and y
      // counts rows.
      c.X = i;
      c.Y = j;
      c.IsCanPass = true;
    }

  int x = 0;
  int y = 0;
  bool full = false;
  for (const engine::Color& colour : colors)
    for (int k = 0; k < 3 && !full; ++k) {
      // With row = 4, the first colour takes rows 0 to 2 of column 0; the second takes row 3, then
      // rows 0 and 1 of column 1.
      if (y >= row) {
        ++x;
        y = 0;
      }
      if (x >= col) {
        engine::Log::Error("Demo_Vexmoor: 颜色太多, 格子不够");
        full = true;
        break;
      }
      engine::Log::Info(fmt::format("{}   {}", x, y));
      DemoCell& c = grids[static_cast<size_t>(y)][static_cast<size_t>(x)];
      c.IsCanPass = false;
      c.color = colour;
      ++y;
    }
  for (int i = 0; i < col; ++i)
    for (int j = 0; j < row; ++j) {
      // With row = 4, the cell in column 2, row 1 belongs to button 4 * 2 + 1 = 9.
      size_t index = static_cast<size_t>(row * i + j);
      engine::Button* button = index < buttons.size() ? buttons[index].get() : nullptr;
      engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
      if (image) image->color = grids[static_cast<size_t>(j)][static_cast<size_t>(i)].color;
    }
}

void Demo_Vexmoor::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "colors", colors);
  engine::Field(v, "buttons", buttons);
  engine::Field(v, "row", row);
  engine::Field(v, "col", col);
}
