#pragma once
// The destination board inside a station: departure and destination city.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/assets/serialize.h"

class CityBoard : public engine::Behaviour {
 public:
  static constexpr int kShortNameFontSize = 26;
  static constexpr int kLongNameFontSize = 25;

  engine::Ref<engine::TextMesh> toTextMesh;
  engine::Ref<engine::TextMesh> fromTextMesh;
  engine::Ref<engine::Renderer> boardRander;

  void UpdateTextView(std::string_view fromCity, std::string_view toCity);
  // Slot 0 of the board renderer's shared list; no game step calls it.
  void UpdateBoardColor(std::shared_ptr<engine::Material> material);

  // Under 3 characters (16-bit units): as it comes at size 26; otherwise at
  // size 25 with a line break after the second character.
  static void SetBoardText(std::string_view text, engine::TextMesh* textMesh);
  // The text SetBoardText writes, and its font size.
  static std::string BoardText(std::string_view text, int* fontSize);

  void Serialize(engine::FieldVisitor& v) override;
};
