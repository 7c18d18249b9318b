// Until the picture loader is merged into this branch, UI tests and benchmarks link against
// these weak stand-ins; the real definitions replace them. Delete this file
// once engine/texture.cpp is in.
#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

__attribute__((weak)) std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  Log::Errorf("test fallback: no picture loader linked for \"{}\"", path);
  return nullptr;
}

__attribute__((weak)) std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
  Log::Errorf("test fallback: no picture loader linked for \"{}\"", path);
  return nullptr;
}

}  // namespace engine
