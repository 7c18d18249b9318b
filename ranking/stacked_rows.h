#pragma once
// The standings lists' rows: copies of one hidden row, one below the other
// from the top of the list.
#include <string>

#include "engine/assets/template.h"
#include "engine/ui/rect_transform.h"

namespace GameUI {

// Copies `row` into `list` as row k (from 0): named "Row<k + 1>", its middle
// k and a half rows below the list's top. None when the copy holds no Row;
// that copy is left as it came, unnamed and unplaced.
template <class Row>
Row* AddStackedRow(Row& row, engine::GameObject& list, int k, float rowHeight) {
  engine::GameObject* copy = engine::Instantiate(row.gameObject(), &list);
  Row* copied = copy ? copy->GetComponent<Row>() : nullptr;
  if (!copied) return nullptr;
  copy->SetName("Row" + std::to_string(k + 1));
  if (auto* rect = copy->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({0, -(rowHeight * static_cast<float>(k) + rowHeight / 2)});
  return copied;
}

}  // namespace GameUI
