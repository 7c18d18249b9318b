/*
 * Turns styled spans of text into pictures with SDL_ttf and keeps them for reuse. Get looks a
 * request up by its key and calls Render only when no picture is stored; Render takes its fonts
 * from Font and FallbackFont, which hold one open font per pixel size. Those fonts are shared
 * between requests, so a style or outline set on one is put back after use. EndFrame advances the
 * frame count by which unused pictures are dropped.
 */
#include "engine/sdl/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <cmath>

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

// At 60 frames a second this is two seconds without use.
constexpr long long kKeepFrames = 120;
constexpr int kMaxPixelSize = 512;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

// The byte length of the UTF-8 sequence starting with c (1 for stray bytes).
size_t Utf8Length(unsigned char c) {
  // The lead byte tells the length: 0xE2, which starts "…", gives 3. A continuation byte, 0x80 to
  // 0xBF, falls through to 1.
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// Whatever changes the picture has to be part of the key, or two different requests would share
// one picture. Line spacing counts in hundredths, so 1.25 is stored as 125 and finer differences
// are ignored.
std::string Key(const TextRequest& r) {
  std::string k = std::to_string(r.pixelSize) + '|' + std::to_string(r.wrapWidth) + '|' +
                  std::to_string(std::lround(r.lineSpacing * 100)) + '|' + std::to_string(r.align) +
                  (r.ellipsis ? "|e" : "");
  if (r.outlinePx > 0)
    k += "|o" + std::to_string(r.outlinePx) + ',' + std::to_string(Byte(r.outlineColor.r)) + ',' +
         std::to_string(Byte(r.outlineColor.g)) + ',' + std::to_string(Byte(r.outlineColor.b));
  for (const TextSpan& s : r.spans) {
    k += '\x1f';
    k += std::to_string(Byte(s.color.r)) + ',' + std::to_string(Byte(s.color.g)) + ',' +
         std::to_string(Byte(s.color.b)) + ',' + std::to_string(s.pixelSize) + (s.bold ? "b" : "") +
         (s.italic ? "i" : "") + ':';
    k += s.text;
  }
  return k;
}

// A character as laid out: span is an index into the request's spans, and advance is its width in
// pixels when measured alone.
struct Glyph {
  std::string text;  // one character
  size_t span;
  int advance;
  bool fallback = false;  // drawn from the fallback font
};

// The width must stay the sum of the advances; call Recount after taking glyphs out.
struct Line {
  std::vector<Glyph> glyphs;
  int width = 0;
  void Recount() {
    width = 0;
    for (const Glyph& g : glyphs) width += g.advance;
  }
};

// The code point of the UTF-8 sequence s (a stray byte reads as itself).
uint32_t CodePoint(const std::string& s) {
  // Goes through unsigned char, or bytes above 0x7F could turn negative. The bytes E2 80 A6 then
  // give 0x2000 | 0 | 0x26 = 0x2026.
  const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i])); };
  if (s.size() == 4) return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
  if (s.size() == 3) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
  if (s.size() == 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
  return s.empty() ? 0 : b(0);
}

// Joiners, variation selectors and skin tones only shape the emoji beside
// them: drawn on their own they would be boxes or swatches.
bool IsEmojiModifier(uint32_t cp) {
  return cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
         (cp >= 0xE0020 && cp <= 0xE007F);
}

int StyleOf(const TextSpan& s) { return (s.bold ? TTF_STYLE_BOLD : 0) | (s.italic ? TTF_STYLE_ITALIC : 0); }

}  // namespace

// If the font library does not start, ttf_ stays empty, both font getters return null and so does
// Get.
TextCache::TextCache(std::string fontFile, std::string fallbackFile)
    : fontFile_(std::move(fontFile)),
      fallbackFile_(std::move(fallbackFile)),
      ttf_(Subsystem::Start(Subsystem::Kind::Fonts)) {}

TextCache::~TextCache() {
  // Fonts and textures go before the font library stops.
  blocks_.clear();
  fonts_.clear();
  fallbackFonts_.clear();
}

_TTF_Font* TextCache::OpenFont(const std::string& file, std::map<int, FontHandle>& open, int pixelSize) {
  // Clamped before the lookup, so sizes 512 and 600 share one open font.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  auto it = open.find(pixelSize);
  if (it != open.end()) return it->second.get();
  FontHandle f(TTF_OpenFontIndex(file.c_str(), pixelSize, 0));
  if (!f) return nullptr;
  return open.emplace(pixelSize, std::move(f)).first->second.get();
}

_TTF_Font* TextCache::FallbackFont(int pixelSize) {
  if (!ttf_ || fallbackFailed_ || fallbackFile_.empty()) return nullptr;
  _TTF_Font* f = OpenFont(fallbackFile_, fallbackFonts_, pixelSize);
  if (!f) {
    Log::Warningf("sdl: no fallback font {} ({}); characters the main font lacks are left out", fallbackFile_,
                  TTF_GetError());
    // One failure at any size ends all further tries, which keeps the warning to a single line.
    fallbackFailed_ = true;
  }
  return f;
}

_TTF_Font* TextCache::Font(int pixelSize) {
  if (!ttf_ || failed_) return nullptr;
  _TTF_Font* f = OpenFont(fontFile_, fonts_, pixelSize);
  if (!f) {
    Log::Errorf("sdl: cannot open font {}: {}", fontFile_, TTF_GetError());
    failed_ = true;
  }
  return f;
}

// Gives null for text of nothing but white space, for a size of 0 or less, and when Render fails.
// A failure is not stored, so the next call tries again. The block belongs to the cache and goes
// once EndFrame finds it unused for too long.
const TextBlock* TextCache::Get(const TextRequest& request) {
  bool any = false;
  for (const TextSpan& s : request.spans)
    if (s.text.find_first_not_of(" \n\r\t") != std::string::npos) any = true;
  if (!any || request.pixelSize <= 0) return nullptr;
  std::string key = Key(request);
  auto it = blocks_.find(key);
  if (it == blocks_.end()) {
    Entry e;
    if (!Render(request, e)) return nullptr;
    it = blocks_.emplace(std::move(key), std::move(e)).first;
  }
  it->second.lastUsed = frame_;
  return &it->second.block;
}

void TextCache::EndFrame() {
  ++frame_;
  // A picture last used in frame 10 is still kept at 130 and goes at 131.
  std::erase_if(blocks_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

// Works in stages: split into lines, shorten with an ellipsis, measure the lines, draw, then copy
// the pixels out. A false return leaves out untouched.
bool TextCache::Render(const TextRequest& r, Entry& out) {
  auto sizeOf = [&](const TextSpan& s) { return s.pixelSize > 0 ? s.pixelSize : r.pixelSize; };
  // Lay out glyph by glyph so that wrapping works for text without spaces.
  const bool wrap = r.wrapWidth > 0 && !r.ellipsis;
  // Starts with one line, so lines.back() and lines[0] exist even before a character is placed.
  std::vector<Line> lines(1);
  for (size_t si = 0; si < r.spans.size(); ++si) {
    const TextSpan& s = r.spans[si];
    TTF_Font* font = Font(sizeOf(s));
    if (!font) return false;
    // Set before measuring, since bold and italic can change a character's width.
    TTF_SetFontStyle(font, StyleOf(s));
    for (size_t i = 0; i < s.text.size();) {
      // A sequence cut off at the end of the text is taken as far as it goes, so nothing is read
      // past it.
      size_t n = std::min(Utf8Length(static_cast<unsigned char>(s.text[i])), s.text.size() - i);
      std::string ch = s.text.substr(i, n);
      i += n;
      if (ch == "\r") continue;
      // Text with an ellipsis stays on one line, which is why the cut below looks at lines[0]
      // alone.
      if (ch == "\n" && r.ellipsis) ch = " ";
      if (ch == "\n") {
        lines.emplace_back();
        continue;
      }
      const uint32_t cp = CodePoint(ch);
      if (IsEmojiModifier(cp)) continue;
      bool fallback = false;
      TTF_Font* face = font;
      if (cp > 0x7F && !TTF_GlyphIsProvided32(font, cp)) {
        TTF_Font* other = FallbackFont(sizeOf(s));
        if (!other || !TTF_GlyphIsProvided32(other, cp)) continue;  // no font has it: left out
        face = other;
        fallback = true;
      }
      int w = 0, h = 0;
      if (TTF_SizeUTF8(face, ch.c_str(), &w, &h) != 0) continue;
      Line& line = lines.back();
      // The first character is taken even if it is wider than the limit, or an empty line would
      // come before it. A space may hang over the edge instead of opening a new line.
      if (wrap && !line.glyphs.empty() && line.width + w > r.wrapWidth && ch != " ") {
        // Break after the last space when there is one, else before this character.
        Line next;
        size_t space = line.glyphs.size();
        // Stops at index 1: breaking at a space in front would leave an empty line.
        for (size_t k = line.glyphs.size(); k-- > 1;)
          if (line.glyphs[k].text == " ") {
            space = k;
            break;
          }
        if (space < line.glyphs.size()) {
          // If "e" does not fit after "ab cd", the line keeps "ab", the space is dropped, and "cd"
          // moves down to be joined by the "e".
          next.glyphs.assign(line.glyphs.begin() + long(space) + 1, line.glyphs.end());
          line.glyphs.erase(line.glyphs.begin() + long(space), line.glyphs.end());
          line.Recount();
        }
        next.glyphs.push_back({std::move(ch), si, w, fallback});
        next.Recount();
        // Adding a line can move the vector's storage, so the reference line must not be used
        // after this.
        lines.push_back(std::move(next));
        continue;
      }
      line.glyphs.push_back({std::move(ch), si, w, fallback});
      line.width += w;
    }
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  }
  if (r.ellipsis && r.wrapWidth > 0 && lines[0].width > r.wrapWidth) {
    // Cut from the end until the line and its "…" fit, in the last kept glyph's style.
    Line& line = lines[0];
    while (!line.glyphs.empty()) {
      const size_t span = line.glyphs.back().span;
      TTF_Font* f = Font(sizeOf(r.spans[span]));
      if (!f) return false;
      const char* mark = TTF_GlyphIsProvided32(f, 0x2026) ? "\u2026" : "...";
      int markW = 0, markH = 0;
      TTF_SizeUTF8(f, mark, &markW, &markH);
      line.glyphs.pop_back();
      while (!line.glyphs.empty() && line.glyphs.back().text == " ") line.glyphs.pop_back();
      line.Recount();
      // With a limit of 100 and a mark 12 wide, glyphs go until 88 or less is left. When none
      // remain the mark is placed anyway, even if it is too wide.
      if (line.width + markW <= r.wrapWidth || line.glyphs.empty()) {
        line.glyphs.push_back({mark, span, markW, false});
        line.width += markW;
        break;
      }
    }
  }

  // Line heights: the tallest font on each line; empty lines take the block's size.
  std::vector<int> ascent(lines.size()), height(lines.size());
  int blockW = 0, blockH = 0;
  TTF_Font* baseFont = Font(r.pixelSize);
  if (!baseFont) return false;
  for (size_t li = 0; li < lines.size(); ++li) {
    int asc = 0, skip = 0;
    if (lines[li].glyphs.empty()) {
      asc = TTF_FontAscent(baseFont);
      skip = TTF_FontLineSkip(baseFont);
    }
    for (const Glyph& g : lines[li].glyphs) {
      TTF_Font* f = Font(sizeOf(r.spans[g.span]));
      asc = std::max(asc, TTF_FontAscent(f));
      skip = std::max(skip, TTF_FontLineSkip(f));
    }
    ascent[li] = asc;
    bool last = li + 1 == lines.size();
    // The last line takes at least the base font's full height and no spacing, as no line follows
    // it. For the others a skip of 20 at spacing 1.5 gives 30, and never less than 1.
    height[li] = last ? std::max(skip, TTF_FontHeight(baseFont)) : std::max(1, int(std::lround(float(skip) * r.lineSpacing)));
    blockW = std::max(blockW, lines[li].width);
    blockH += height[li];
  }
  if (blockW <= 0 || blockH <= 0) return false;

  // Room for the outline on every side: text of 100 by 20 with an outline of 2 needs 104 by 24.
  const int pad = std::clamp(r.outlinePx, 0, 32);
  const int textW = blockW;
  blockW += 2 * pad, blockH += 2 * pad;
  SurfaceHandle block(SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_RGBA32));
  if (!block) {
    Log::Errorf("sdl: cannot make a text surface: {}", SDL_GetError());
    return false;
  }
  SDL_FillRect(block.get(), nullptr, 0);
  // The rings first, then the glyphs over them; without rings the glyphs' coverage is copied as it is.
  auto draw = [&](bool outline) {
    int y = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
      const Line& line = lines[li];
      // Aligned within the unpadded width: a line of 60 in a text of 100 starts at 20 when centred
      // and at 40 on the right.
      int x = r.align == 1 ? (textW - line.width) / 2 : r.align == 2 ? textW - line.width : 0;
      // Consecutive glyphs of one span and font render as one piece.
      for (size_t gi = 0; gi < line.glyphs.size();) {
        const size_t span = line.glyphs[gi].span;
        const bool fallback = line.glyphs[gi].fallback;
        std::string piece;
        int pieceW = 0;
        for (; gi < line.glyphs.size() && line.glyphs[gi].span == span && line.glyphs[gi].fallback == fallback; ++gi) {
          piece += line.glyphs[gi].text;
          pieceW += line.glyphs[gi].advance;
        }
        const TextSpan& s = r.spans[span];
        TTF_Font* f = fallback ? FallbackFont(sizeOf(s)) : Font(sizeOf(s));
        if (!f) continue;
        TTF_SetFontStyle(f, StyleOf(s));
        if (outline) TTF_SetFontOutline(f, pad);
        const Color& ink = outline ? r.outlineColor : s.color;
        SDL_Color c{Byte(ink.r), Byte(ink.g), Byte(ink.b), 255};
        SurfaceHandle glyphs(TTF_RenderUTF8_Blended(f, piece.c_str(), c));
        // The open font is shared, so an outline left on would widen whatever is measured or drawn
        // with it next.
        if (outline) TTF_SetFontOutline(f, 0);
        TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
        if (glyphs) {
          // Ringed pieces are laid over one another (the rings of neighbours overlap).
          SDL_SetSurfaceBlendMode(glyphs.get(), pad > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
          // An outlined piece is as much larger on each side as the outline is wide.
          const int at = outline ? 0 : pad;
          // Fonts of different sizes meet on one baseline: with a line ascent of 30, a font whose
          // ascent is 12 starts 18 lower.
          SDL_Rect dst{x + at, y + ascent[li] - TTF_FontAscent(f) + at, glyphs->w, glyphs->h};
          SDL_BlitSurface(glyphs.get(), nullptr, block.get(), &dst);
        }
        // Steps by the measured advances, not by the picture's width, so the pieces end where the
        // layout and alignment expect.
        x += pieceW;
      }
      y += height[li];
    }
  };
  if (pad > 0) draw(true);
  draw(false);
  auto picture = std::make_shared<Texture>();
  picture->width = blockW;
  picture->height = blockH;
  picture->name = "text";
  picture->rgba.resize(size_t(blockW) * size_t(blockH) * 4);
  SDL_LockSurface(block.get());
  // Copied row by row because a surface's rows may be longer than width * 4 bytes, while the
  // picture's are packed.
  for (int row = 0; row < blockH; ++row)
    std::memcpy(picture->rgba.data() + size_t(row) * size_t(blockW) * 4,
                static_cast<const uint8_t*>(block->pixels) + size_t(row) * size_t(block->pitch), size_t(blockW) * 4);
  SDL_UnlockSurface(block.get());
  out.block = {std::move(picture), blockW, blockH, pad};
  return true;
}

}  // namespace engine::sdl
