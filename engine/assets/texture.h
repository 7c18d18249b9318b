#pragma once
// Pictures: RGBA textures, named sprites cut from them, and sprite atlases.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row-major, top row first, 4 bytes a pixel
  std::string name;

  // A stored picture ("Textures/bus" reads Textures/bus.png); none and a log line when missing or broken.
  // Cached per World by path.
  static std::shared_ptr<Texture> Load(std::string_view path);
  // A plain one-colour picture, where no picture is authored.
  static std::shared_ptr<Texture> Solid(Color c, int w = 4, int h = 4);

  // PNG bytes to RGBA8; none and an error line naming `name` when the bytes are not a readable PNG
  // (with `why` given, the reason goes there instead, for a caller that logs its own line).
  static std::shared_ptr<Texture> DecodePng(const uint8_t* data, size_t size, std::string_view name,
                                            std::string* why = nullptr);
  static std::shared_ptr<Texture> DecodePng(const std::vector<uint8_t>& bytes, std::string_view name) {
    return DecodePng(bytes.data(), bytes.size(), name);
  }
  // Reads a PNG file anywhere on disk (downloaded pictures, caches).
  static std::shared_ptr<Texture> LoadPngFile(const std::filesystem::path& file);

  // RGBA8 to PNG bytes; false (and an error line) when the texture is empty or inconsistent.
  bool EncodePng(std::vector<uint8_t>& out) const;
  bool SavePngFile(const std::filesystem::path& file) const;

  // The pixel at (x, y), y counted from the top row; clear outside the picture.
  Color GetPixel(int x, int y) const;
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;  // may be none: drawn as a flat colour
  Rect rect;                         // pixels inside the texture
  Color placeholder = Color::White();
  Vec2 pivot{0.5f, 0.5f};            // fraction of rect, from its bottom-left corner

  // "SpriteAtlas/ui#btn_start" names sprite btn_start of atlas SpriteAtlas/ui; a path
  // without '#' is a whole picture.
  static std::shared_ptr<Sprite> Load(std::string_view path);
  // A sprite over part of a texture (a downloaded picture, say).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f});
};

// A set of named sprites over one picture: "SpriteAtlas/<name>.json" holds
// {"texture": "SpriteAtlas/<name>" (optional), "sprites": [{"name", "rect": [x,y,w,h], "color": [r,g,b,a]}]}.
// Without a picture the sprites keep their placeholder colour.
class SpriteAtlas {
 public:
  // Cached per World; none and an error line when missing or broken.
  static std::shared_ptr<SpriteAtlas> Load(std::string_view path);
  // Parses atlas JSON text; none and an error line naming `path` when it is malformed.
  static std::shared_ptr<SpriteAtlas> Parse(std::string_view json, std::string_view path);

  const std::string& name() const { return name_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The named sprite; none and a warning when the atlas has no such sprite.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  bool HasSprite(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
  int spriteCount() const { return static_cast<int>(sprites_.size()); }

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
