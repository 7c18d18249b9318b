/*
 * Sizes a 3D label from its text alone, with no font metrics and nothing cached: line and
 * character counts give a flat local box, which the transform carries into the world.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/assets/serialize.h"

namespace engine {
namespace {

// Counts UTF-8 code points (lead bytes), so Chinese names measure by glyph.
bool IsLeadByte(unsigned char c) { return (c & 0xC0) != 0x80; }

}  // namespace

int TextMesh::lineCount() const {
  if (text.empty()) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

int TextMesh::longestLine() const {
  int best = 0, cur = 0;
  for (unsigned char c : text) {
    if (c == '\n') {
      best = std::max(best, cur);
      cur = 0;
    } else if (IsLeadByte(c)) {
      ++cur;
    }
  }
  // The last line has no break after it, so it is compared here: "ab\nabcd" gives 2 at the break
  // and 4 at the end.
  return std::max(best, cur);
}

int TextMesh::visibleCharacters() const {
  int n = 0;
  for (unsigned char c : text)
    if (IsLeadByte(c) && c != ' ' && c != '\n' && c != '\t' && c != '\r') ++n;
  return n;
}

RenderBounds TextMesh::bounds() const {
  // Glyph boxes are taken as square ems; good enough for culling and tests.
  float em = characterSize * static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize) * 0.1f;
  float w = em * static_cast<float>(longestLine());
  float h = em * lineSpacing * static_cast<float>(lineCount());
  // Relies on the enum's row-by-row order: LowerCenter is 7, so 7 % 3 = 1 centres the box across
  // and 7 / 3 = 2 puts it above the point.
  int a = static_cast<int>(anchor);
  float cx = (a % 3 == 0) ? w * 0.5f : (a % 3 == 1 ? 0.0f : -w * 0.5f);
  float cy = (a / 3 == 0) ? -h * 0.5f : (a / 3 == 1 ? 0.0f : h * 0.5f);
  return RenderBounds::Transformed(transform().localToWorldMatrix(), {cx, cy, 0}, {w, h, 0});
}

void TextMesh::Serialize(FieldVisitor& v) {
  Renderer::Serialize(v);
  Field(v, "text", text);
  Field(v, "fontSize", fontSize);
  Field(v, "characterSize", characterSize);
  Field(v, "lineSpacing", lineSpacing);
  Field(v, "color", color);
  FieldEnum(v, "anchor", anchor);
  Field(v, "maxWidth", maxWidth);
}

}  // namespace engine
