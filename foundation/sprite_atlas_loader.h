#pragma once
// Pictures by name from a stored atlas chosen by name ("SpriteAtlas/<atlas>").
#include <memory>
#include <string_view>

#include "engine/assets/texture.h"

class SpriteAtlasLoader {
 public:
  // None, with an error line, when the atlas or the picture is missing.
  static std::shared_ptr<engine::Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName);
};
