#pragma once
#include "engine/render/text_anchor.h"
// A 3D text label drawn in the scene (a name on a bus, a count on a trophy).
#include <string>

#include "engine/render/renderer.h"

namespace engine {


class TextMesh : public Renderer {
 public:
  std::string text;
  int fontSize = 0;            // 0: the font's own size
  float characterSize = 1.0f;  // world units per em at font size 10
  float lineSpacing = 1.0f;
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::UpperLeft;
  // When above 0: one line at most this wide (world units before scaling),
  // cut with "…" past it.
  float maxWidth = 0;

  static constexpr int kDefaultFontSize = 13;
  // Lines and the longest line's length, in characters (for the layout box).
  int lineCount() const;
  int longestLine() const;
  // Glyphs that are drawn (not spaces or line breaks).
  int visibleCharacters() const;

  RenderBounds bounds() const override;
  int triangleCount() const override { return visibleCharacters() * 2; }
  void Serialize(FieldVisitor& v) override;
};

}  // namespace engine
