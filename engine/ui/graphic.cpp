/*
 * Supplies what a canvas needs to draw and hit-test pictures and texts; nothing is drawn here.
 * Image and RawImage each have two sources, an object given in code and a stored asset, and the
 * one given in code wins while it is set. Text keeps its string as written and works out plain
 * text or styled runs from it on each call. Both results come from WalkRichText, so they agree on
 * which brackets are tags. The Serialize methods run the same lines for reading and writing, and
 * the subclasses call Graphic's first.
 */
#include "engine/ui/graphic.h"

#include <charconv>
#include <cstdlib>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// ---- UIMaterial ----

float UIMaterial::GetFloat(std::string_view n, float fallback) const {
  // The maps compare with std::less<>, so a string_view is looked up without building a
  // std::string.
  auto it = floats.find(n);
  return it == floats.end() ? fallback : it->second;
}

Color UIMaterial::GetColor(std::string_view n, Color fallback) const {
  auto it = colors.find(n);
  return it == colors.end() ? fallback : it->second;
}

Vec4 UIMaterial::GetVector(std::string_view n, Vec4 fallback) const {
  auto it = vectors.find(n);
  return it == vectors.end() ? fallback : it->second;
}

bool UIMaterial::HasProperty(std::string_view n) const {
  return floats.count(n) || colors.count(n) || vectors.count(n);
}

// ---- Graphic ----

UIMaterial& Graphic::GetMaterial() {
  // A material made here has no name, so Serialize writes an empty one for it. If the material is
  // shared, a change made through the returned reference shows on the other graphics too.
  if (!material) material = std::make_shared<UIMaterial>();
  return *material;
}

// Adds the component when it is missing, so this const call can change the object.
RectTransform& Graphic::rectTransform() const { return EnsureRectTransform(gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::drawColor() const {
  Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

bool Graphic::ContainsScreenPoint(Vec2 screenPoint) const {
  // Looks the rectangle up without adding one: a graphic that has none is simply not hit.
  auto* rt = GetComponent<RectTransform>();
  if (!rt || !RectTransform::RectangleContainsScreenPoint(*rt, screenPoint)) return false;
  return RectMask2D::MasksContain(gameObject(), screenPoint);
}

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

void Graphic::Serialize(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "raycastTarget", raycastTarget);
  std::string materialName = material ? material->name : std::string();
  Field(v, "material", materialName);
  // Only the name is stored, not the properties. A different name gets a fresh material instead of
  // a rename, because other graphics may share the old one. The same name keeps the present
  // material with its properties, and an empty name leaves whatever is there.
  if (v.reading() && !materialName.empty() && (!material || material->name != materialName)) {
    material = std::make_shared<UIMaterial>();
    material->name = materialName;
  }
}

// ---- Image ----

Sprite* Image::sprite() const { return sprite_ ? sprite_.get() : spriteAsset_.get(); }

std::shared_ptr<Sprite> Image::spriteShared() const { return sprite_ ? sprite_ : spriteAsset_.shared(); }

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  sprite_ = std::move(s);
  // sprite() falls back to the asset when sprite_ is null, so without this SetSprite(nullptr)
  // would bring the stored sprite back.
  spriteAsset_.Set("");
}

void Image::SetSpritePath(std::string path) {
  // A sprite given in code would hide the one named by the path, so it has to go first.
  sprite_.reset();
  spriteAsset_.Set(std::move(path));
}

void Image::SetNativeSize() {
  Sprite* s = sprite();
  if (!s) return;
  RectTransform& rt = rectTransform();
  // With both anchors at one point the parent adds nothing to the size, so sizeDelta is the size.
  // Left stretched over a parent 200 wide, a 64 pixel sprite would come out 264 wide.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta({s->rect.width, s->rect.height});
}

void Image::Serialize(FieldVisitor& v) {
  Graphic::Serialize(v);
  Field(v, "sprite", spriteAsset_);
  // A path that was read replaces a sprite given in code; an empty one leaves that sprite in
  // place.
  if (v.reading() && !spriteAsset_.path.empty()) sprite_.reset();
  FieldEnum(v, "imageType", type);  // "type" names the component itself
  FieldEnum(v, "fillMethod", fillMethod);
  Field(v, "fillOrigin", fillOrigin);
  Field(v, "fillClockwise", fillClockwise);
  Field(v, "preserveAspect", preserveAspect);
  // Goes through a local so that a value read is clamped by the setter: 1.5 becomes 1. When
  // writing, the same value is set again.
  float fill = fillAmount_;
  Field(v, "fillAmount", fill);
  SetFillAmount(fill);
}

// ---- RawImage ----

Texture* RawImage::texture() const { return texture_ ? texture_.get() : textureAsset_.get(); }

std::shared_ptr<Texture> RawImage::textureShared() const { return texture_ ? texture_ : textureAsset_.shared(); }

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
  texture_ = std::move(t);
  textureAsset_.Set("");
}

void RawImage::SetTexturePath(std::string path) {
  texture_.reset();
  textureAsset_.Set(std::move(path));
}

void RawImage::SetNativeSize() {
  Texture* t = texture();
  if (!t) return;
  RectTransform& rt = rectTransform();
  rt.SetAnchorMax(rt.anchorMin());
  // Counts only the part of the texture that uvRect shows: 256 x 128 with a uvRect of width 0.5
  // and height 1 gives 128 x 128.
  rt.SetSizeDelta({t->width * uvRect.width, t->height * uvRect.height});
}

void RawImage::Serialize(FieldVisitor& v) {
  Graphic::Serialize(v);
  Field(v, "texture", textureAsset_);
  if (v.reading() && !textureAsset_.path.empty()) texture_.reset();
  // The rectangle travels as a Vec4, with width in z and height in w.
  Vec4 uv{uvRect.x, uvRect.y, uvRect.width, uvRect.height};
  Field(v, "uvRect", uv);
  uvRect = {uv.x, uv.y, uv.z, uv.w};
}

// ---- Text ----

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Unquote(std::string_view s) {
  // The quotes must match. The length test keeps a lone quote from counting as both ends, which
  // would make the length below wrap round.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

// One tag's meaning; kind None means the text in brackets is not a tag we know.
struct Tag {
  // WalkRichText uses these values as indexes into an array sized by EndSize, so EndSize must stay
  // last.
  enum Kind { None, Bold, EndBold, Italic, EndItalic, ColorOpen, EndColor, SizeOpen, EndSize } kind = None;
  Color color;
  int size = 0;
};

// Matches exactly, case included. A colour or size that can't be read leaves kind at None, so the
// whole tag shows as text.
Tag ReadTag(std::string_view body) {
  Tag t;
  if (body == "b") t.kind = Tag::Bold;
  else if (body == "/b") t.kind = Tag::EndBold;
  else if (body == "i") t.kind = Tag::Italic;
  else if (body == "/i") t.kind = Tag::EndItalic;
  else if (body == "/color") t.kind = Tag::EndColor;
  else if (body == "/size") t.kind = Tag::EndSize;
  else if (body.starts_with("color=")) {
    if (Text::ParseColor(Unquote(body.substr(6)), t.color)) t.kind = Tag::ColorOpen;
  } else if (body.starts_with("size=")) {
    std::string_view n = Unquote(body.substr(5));
    int v = 0;
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
    // The number must fill the whole value, so "12px" is refused, as is one that overflows. Zero
    // is refused too, since size 0 in a run means the text's own font size.
    if (ec == std::errc() && end == n.data() + n.size() && v > 0) {
      t.kind = Tag::SizeOpen;
      t.size = v;
    }
  }
  return t;
}

// Which open tag a closing tag needs (None for an opening tag).
Tag::Kind Opener(Tag::Kind k) {
  switch (k) {
    case Tag::EndBold: return Tag::Bold;
    case Tag::EndItalic: return Tag::Italic;
    case Tag::EndColor: return Tag::ColorOpen;
    case Tag::EndSize: return Tag::SizeOpen;
    default: return Tag::None;
  }
}

// Walks the text, calling text(piece) for shown text and tag(Tag) for tags.
// A closing tag with nothing open to close is shown as text.
template <class OnText, class OnTag>
void WalkRichText(std::string_view s, OnText&& text, OnTag&& tag) {
  // Counts open tags by kind and keeps no nesting order, so <b><i></b></i> is accepted.
  int open[Tag::EndSize + 1] = {};
  size_t i = 0;
  while (i < s.size()) {
    size_t at = s.find('<', i);
    if (at == std::string_view::npos) {
      text(s.substr(i));
      return;
    }
    // With no '>' left, no later '<' can form a tag either, so the rest goes out as one piece.
    size_t close = s.find('>', at + 1);
    if (close == std::string_view::npos) {
      text(s.substr(i));
      return;
    }
    Tag t = ReadTag(s.substr(at + 1, close - at - 1));
    Tag::Kind opener = Opener(t.kind);
    if (t.kind == Tag::None || (opener != Tag::None && open[opener] == 0)) {
      text(s.substr(i, at + 1 - i));  // a '<' that starts no tag is text
      // Steps past the '<' only, not past the '>', so a tag inside the brackets is still found:
      // "a<<b>" gives the text "a<" and then the tag <b>.
      i = at + 1;
      continue;
    }
    if (opener != Tag::None)
      --open[opener];
    else
      ++open[t.kind];
    // Text before the tag goes out first, so that it keeps the style from before the tag.
    if (at > i) text(s.substr(i, at - i));
    tag(t);
    i = close + 1;
  }
}

}  // namespace

// Leaves out untouched when it returns false.
bool Text::ParseColor(std::string_view s, Color& out) {
  if (s.starts_with("#")) {
    std::string_view hex = s.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha stays 1 when six digits are given: "#FF8000" becomes 1, 128/255 (about 0.5), 0, 1.
    float ch[4] = {1, 1, 1, 1};
    for (size_t k = 0; k < hex.size() / 2; ++k) {
      int hi = HexDigit(hex[2 * k]), lo = HexDigit(hex[2 * k + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  static const std::pair<std::string_view, Color> kNamed[] = {
      {"white", Color::White()},   {"black", Color::Black()},          {"red", Color::Red()},
      {"green", {0, 0.5f, 0, 1}},  {"lime", Color::Green()},           {"blue", Color::Blue()},
      {"yellow", {1, 1, 0, 1}},    {"orange", {1, 0.647f, 0, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},         {"magenta", {1, 0, 1, 1}},
  };
  for (auto& [name, c] : kNamed)
    if (s == name) {
      out = c;
      return true;
    }
  return false;
}

std::string Text::StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  WalkRichText(text, [&](std::string_view piece) { out.append(piece); }, [](const Tag&) {});
  return out;
}

std::vector<TextRun> Text::ParseRichText(std::string_view text, Color baseColor) {
  std::vector<TextRun> runs;
  // The first entries, the base colour and size 0, are never popped, so back() is valid
  // throughout.
  std::vector<Color> colors{baseColor};
  std::vector<int> sizes{0};
  int bold = 0, italic = 0;
  WalkRichText(
      text,
      [&](std::string_view piece) {
        TextRun style{"", colors.back(), bold > 0, italic > 0, sizes.back()};
        if (!runs.empty()) {
          TextRun& last = runs.back();
          // Joins pieces of equal style. "1 <2> 3" arrives as "1 <" and "2> 3" because the bracket
          // is no tag, yet becomes one run.
          if (last.color == style.color && last.bold == style.bold && last.italic == style.italic &&
              last.size == style.size) {
            last.text.append(piece);
            return;
          }
        }
        style.text = std::string(piece);
        runs.push_back(std::move(style));
      },
      [&](const Tag& t) {
        switch (t.kind) {
          case Tag::Bold: ++bold; break;
          case Tag::EndBold: bold = bold > 0 ? bold - 1 : 0; break;
          case Tag::Italic: ++italic; break;
          case Tag::EndItalic: italic = italic > 0 ? italic - 1 : 0; break;
          case Tag::ColorOpen: colors.push_back(t.color); break;
          case Tag::EndColor: if (colors.size() > 1) colors.pop_back(); break;
          case Tag::SizeOpen: sizes.push_back(t.size); break;
          case Tag::EndSize: if (sizes.size() > 1) sizes.pop_back(); break;
          case Tag::None: break;
        }
      });
  return runs;
}

std::string Text::displayText() const { return richText ? StripRichText(text_) : text_; }

std::vector<TextRun> Text::runs() const {
  // Plain text gives one run even when it is empty; rich text that is empty gives none.
  if (!richText) return {TextRun{text_, color}};
  return ParseRichText(text_, color);
}

void Text::Serialize(FieldVisitor& v) {
  Graphic::Serialize(v);
  Field(v, "text", text_);
  Field(v, "fontSize", fontSize);
  FieldEnum(v, "alignment", alignment);
  Field(v, "richText", richText);
  Field(v, "lineSpacing", lineSpacing);
  Field(v, "font", font);
  Field(v, "ellipsis", ellipsis);
  Field(v, "outlineWidth", outlineWidth);
  Field(v, "outlineColor", outlineColor);
}

}  // namespace engine
