// The pictures the GL renderer draws with: each picture's texture, and the
// mean colour a mesh takes from its picture.
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/gl/gl_renderer.h"

namespace engine::sdl {
namespace {

constexpr long long kKeepTextureFrames = 300;

// The mean colour of a picture, from a coarse grid of samples.
Color MeanColor(const Texture& t) {
  if (t.width <= 0 || t.height <= 0) return Color::White();
  float r = 0, g = 0, b = 0, a = 0;
  constexpr int kSamples = 6;
  for (int j = 0; j < kSamples; ++j)
    for (int i = 0; i < kSamples; ++i) {
      Color c = t.GetPixel((2 * i + 1) * t.width / (2 * kSamples), (2 * j + 1) * t.height / (2 * kSamples));
      r += c.r, g += c.g, b += c.b, a += c.a;
    }
  float n = kSamples * kSamples;
  return {r / n, g / n, b / n, a / n};
}

}  // namespace

Color MeanColors::Of(const std::shared_ptr<Texture>& texture) {
  Entry& e = entries_[texture.get()];
  // New pixels, or a new picture where a freed one was, are sampled again.
  if (!e.stamp.Matches(texture)) e = {PictureStamp(texture), MeanColor(*texture)};
  return e.mean;
}

void MeanColors::Forget() {
  std::erase_if(entries_, [](const auto& kv) { return kv.second.stamp.gone(); });
}

// ---- textures ----

GlTextureCache::~GlTextureCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) glDeleteTextures(1, &e.texture);
}

unsigned GlTextureCache::Get(const std::shared_ptr<Texture>& texture, bool smooth) {
  if (!Drawable(texture)) return 0;
  Entry& e = entries_[texture.get()];
  e.lastUsed = frame_;
  if (e.texture && e.stamp.Matches(texture)) return e.texture;
  if (!e.texture) glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->rgba.data());
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  e.stamp = PictureStamp(texture);
  return e.texture;
}

void GlTextureCache::EndFrame() {
  ++frame_;
  std::erase_if(entries_, [&](auto& kv) {
    bool drop = kv.second.stamp.gone() || frame_ - kv.second.lastUsed > kKeepTextureFrames;
    if (drop && kv.second.texture) glDeleteTextures(1, &kv.second.texture);
    return drop;
  });
}

}  // namespace engine::sdl
