#pragma once
// Text drawn with SDL2_ttf: a block of coloured runs is laid out (line breaks,
// wrapping at a width, lines aligned), rendered once into an RGBA picture and
// kept while it is drawn. Blocks are white-independent: alpha is applied when drawn.
// A character the main font lacks (an emoji in a player's name) is drawn from
// the fallback font when that is installed and has it, and left out otherwise.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/assets/texture.h"

namespace engine::sdl {

struct TextSpan {
  std::string text;
  Color color = Color::White();  // alpha ignored: the caller fades the block
  bool bold = false;
  bool italic = false;
  int pixelSize = 0;  // 0: the block's size
};

struct TextRequest {
  std::vector<TextSpan> spans;
  int pixelSize = 14;
  int wrapWidth = 0;  // pixels; 0 keeps lines as written
  float lineSpacing = 1;
  int align = 0;  // lines inside the block: 0 left, 1 centre, 2 right
  // One line: line breaks read as spaces, and a line wider than wrapWidth is
  // cut with "…" so that it fits.
  bool ellipsis = false;
  // A ring of this many pixels round every glyph, in this colour, drawn under it.
  int outlinePx = 0;
  Color outlineColor = Color::Black();
};

struct TextBlock {
  std::shared_ptr<Texture> picture;
  int width = 0, height = 0;
  int pad = 0;  // the outline's width on each side: the glyphs lie inside it
};

class TextCache {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  // Symbols and emoji (Debian's fonts-symbola); optional.
  static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

  explicit TextCache(std::string fontFile = kDefaultFont, std::string fallbackFile = kFallbackFont);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The rendered block; none when there is nothing to show or no font.
  const TextBlock* Get(const TextRequest& request);
  // Forgets blocks not drawn lately.
  void EndFrame();
  size_t size() const { return blocks_.size(); }

 private:
  struct Entry {
    TextBlock block;
    long long lastUsed = 0;
  };
  // The file's font at that size, opened on first use and kept in open; none when the file does not open.
  static _TTF_Font* OpenFont(const std::string& file, std::map<int, FontHandle>& open, int pixelSize);
  _TTF_Font* Font(int pixelSize);
  // The fallback font at that size; none when it is not installed.
  _TTF_Font* FallbackFont(int pixelSize);
  bool Render(const TextRequest& request, Entry& out);

  std::string fontFile_, fallbackFile_;
  Subsystem ttf_;
  bool failed_ = false;  // logged once
  bool fallbackFailed_ = false;  // logged once
  std::map<int, FontHandle> fonts_, fallbackFonts_;
  std::map<std::string, Entry> blocks_;
  long long frame_ = 0;
};

}  // namespace engine::sdl
