#pragma once
// Pictures: RGBA textures and named sprites cut from them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row-major, top row first, 4 bytes a pixel
  std::string name;

  // A stored picture ("Textures/bus" reads Textures/bus.png); none and a log line when missing or broken.
  static std::shared_ptr<Texture> Load(std::string_view path);
  // A plain one-colour picture, where no picture is authored.
  static std::shared_ptr<Texture> Solid(Color c, int w = 4, int h = 4);
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;  // may be none: drawn as a flat colour
  Rect rect;                         // pixels inside the texture
  Color placeholder = Color::White();

  // "SpriteAtlas/ui#btn_start" names sprite btn_start of atlas SpriteAtlas/ui; a path
  // without '#' is a whole picture.
  static std::shared_ptr<Sprite> Load(std::string_view path);
};

}  // namespace engine
