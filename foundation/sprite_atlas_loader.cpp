/*
 * Finds a sprite in two steps, first loading the atlas and then checking it for the name, so that
 * each kind of failure gets its own error line before null is returned.
 */
#include "foundation/sprite_atlas_loader.h"

#include <string>

#include "engine/core/log.h"

std::shared_ptr<engine::Sprite> SpriteAtlasLoader::GetSprite(std::string_view atlasName,
                                                              std::string_view spriteName) {
  std::shared_ptr<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load("SpriteAtlas/" + std::string(atlasName));
  if (!atlas) {
    engine::Log::Error("图集：" + std::string(atlasName) + "不存在,请检查！");
    return nullptr;
  }
  if (!atlas->HasSprite(spriteName)) {
    engine::Log::Error("$" + std::string(atlasName) + " 图集中 Sprite " + std::string(spriteName) + "不存在,请检查！");
    return nullptr;
  }
  return atlas->GetSprite(spriteName);
}
