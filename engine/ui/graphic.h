#pragma once
#include "engine/render/text_anchor.h"
// The things a canvas draws: images, raw pictures and texts.
//
// A graphic takes UI hits where its rectangle lies when `raycastTarget` is
// on (see EventSystem). What is drawn is `drawColor()`: the graphic's colour
// times the tint its control gives it (a pressed button), faded by the
// canvas groups above it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/assets/texture.h"

namespace engine {

class Canvas;
class RectTransform;

// Named shader properties of a UI material (the guide mask's hole, say).
struct UIMaterial {
  std::string name;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, Vec4, std::less<>> vectors;

  void SetFloat(std::string_view n, float v) { floats[std::string(n)] = v; }
  void SetColor(std::string_view n, Color c) { colors[std::string(n)] = c; }
  void SetVector(std::string_view n, Vec4 v) { vectors[std::string(n)] = v; }
  float GetFloat(std::string_view n, float fallback = 0) const;
  Color GetColor(std::string_view n, Color fallback = Color::White()) const;
  Vec4 GetVector(std::string_view n, Vec4 fallback = {}) const;
  bool HasProperty(std::string_view n) const;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Shared between graphics that were given the same one; none draws plainly.
  std::shared_ptr<UIMaterial> material;

  // The material, made on first use.
  UIMaterial& GetMaterial();
  RectTransform& rectTransform() const;
  Canvas* canvas() const;

  // Set by the control that owns the look (Selectable); white when none.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  Color drawColor() const;

  // Whether the screen point lies on this graphic (inside its rectangle and
  // every clipping mask above it). Flags and groups are the caller's business.
  virtual bool ContainsScreenPoint(Vec2 screenPoint) const;

  void Awake() override;
  void Serialize(FieldVisitor& v) override;

 private:
  Color tint_ = Color::White();
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The sprite given in code, else the stored one named by path.
  Sprite* sprite() const;
  std::shared_ptr<Sprite> spriteShared() const;
  void SetSprite(std::shared_ptr<Sprite> s);
  void SetSpritePath(std::string path);
  const std::string& spritePath() const { return spriteAsset_.path; }

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) { fillAmount_ = Clamp01(v); }

  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  void Serialize(FieldVisitor& v) override;

 private:
  AssetRef<Sprite> spriteAsset_;
  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1;
};

class RawImage : public Graphic {
 public:
  Rect uvRect{0, 0, 1, 1};

  Texture* texture() const;
  std::shared_ptr<Texture> textureShared() const;
  void SetTexture(std::shared_ptr<Texture> t);
  void SetTexturePath(std::string path);
  void SetNativeSize();

  void Serialize(FieldVisitor& v) override;

 private:
  AssetRef<Texture> textureAsset_;
  std::shared_ptr<Texture> texture_;
};


// A stretch of text in one style, as rich-text tags leave it.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;  // 0: the text's own font size
  bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
 public:
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  float lineSpacing = 1;
  std::string font;
  // One line (a name): cut with "…" where it would leave the box, never wrapped.
  bool ellipsis = false;
  // A ring round the glyphs (canvas units; 0: none), so that a light text
  // reads on a bright button or over the scene.
  float outlineWidth = 0;
  Color outlineColor = Color::Black();

  // The text as written, tags included.
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  // What shows: tags taken out when rich text is on.
  std::string displayText() const;
  std::vector<TextRun> runs() const;

  // Takes out the tags <color=...>, </color>, <b>, </b>, <i>, </i>,
  // <size=...> and </size>; anything else in angle brackets, and a closing
  // tag with nothing open, stays as text.
  static std::string StripRichText(std::string_view text);
  static std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);
  // "#RRGGBB", "#RRGGBBAA" or a plain colour name ("red", "white", ...).
  static bool ParseColor(std::string_view s, Color& out);

  void Serialize(FieldVisitor& v) override;

 private:
  std::string text_;
};

}  // namespace engine
