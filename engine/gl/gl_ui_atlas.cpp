#include "engine/gl/gl_ui_atlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::sdl {
namespace {

constexpr int kBorder = 1;
// Starting over re-uploads every picture still in use: at once when what a
// frame shows fills no more than this share of the atlas, else not more
// often than every so many frames.
constexpr float kRepackShare = 0.75f;
constexpr long long kFramesBetweenResets = 60;

}  // namespace

GlUiAtlas::~GlUiAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

unsigned GlUiAtlas::texture() {
  if (texture_) return texture_;
  glGenTextures(1, &texture_);
  if (!texture_) return 0;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Reset();
  return texture_;
}

void GlUiAtlas::Reset() {
  entries_.clear();
  shelves_.clear();
  nextShelfY_ = 0;
  lastReset_ = frame_;
}

bool GlUiAtlas::Pack(int w, int h, int& x, int& y) {
  // The lowest shelf it fits on without wasting much of the shelf's height.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_)
    if (s.height >= h && s.height <= h + h / 4 + 2 && kSize - s.used >= w && (!best || s.height < best->height))
      best = &s;
  if (!best) {
    if (nextShelfY_ + h > kSize) return false;
    shelves_.push_back({nextShelfY_, h, 0});
    nextShelfY_ += h;
    best = &shelves_.back();
  }
  x = best->used;
  y = best->y;
  best->used += w;
  return true;
}

bool GlUiAtlas::Find(const std::shared_ptr<Texture>& picture, Place& out) {
  if (!Drawable(picture)) return false;
  const int w = picture->width, h = picture->height;
  if (w + 2 * kBorder > kSize || h > kMaxHeight || !texture()) return false;
  auto it = entries_.find(picture.get());
  if (it == entries_.end() || !it->second.stamp.Matches(picture)) {
    // A slot read earlier this frame keeps its pixels until the frame is drawn.
    const bool reuse = it != entries_.end() && it->second.stamp.width == w && it->second.stamp.height == h &&
                       it->second.lastUsed < frame_;
    int x = 0, y = 0;
    if (reuse) {
      x = it->second.x - kBorder, y = it->second.y - kBorder;
    } else if (!Pack(w + 2 * kBorder, h + 2 * kBorder, x, y)) {
      overflowed_ = true;
      missedArea_ += double(w + 2 * kBorder) * double(h + 2 * kBorder);
      return false;
    }
    // The picture with its edge rows and columns repeated once round it.
    const int bw = w + 2 * kBorder, bh = h + 2 * kBorder;
    std::vector<uint8_t> framed(size_t(bw) * size_t(bh) * 4);
    for (int row = 0; row < bh; ++row) {
      const int from = std::clamp(row - kBorder, 0, h - 1);
      const uint8_t* src = picture->rgba.data() + size_t(from) * size_t(w) * 4;
      uint8_t* dst = framed.data() + size_t(row) * size_t(bw) * 4;
      std::memcpy(dst, src, 4);
      std::memcpy(dst + 4 * kBorder, src, size_t(w) * 4);
      std::memcpy(dst + 4 * size_t(kBorder + w), src + size_t(w - 1) * 4, 4);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, framed.data());
    Entry& e = entries_[picture.get()];
    e = {PictureStamp(picture), x + kBorder, y + kBorder, frame_};
    it = entries_.find(picture.get());
  }
  Entry& e = it->second;
  e.lastUsed = frame_;
  const float s = 1.0f / float(kSize);
  out = {float(e.x) * s, float(e.y) * s, float(w) * s, float(h) * s};
  return true;
}

void GlUiAtlas::EndFrame() {
  ++frame_;
  // Pictures gone for good only hold their slots until the next start over.
  std::erase_if(entries_, [](const auto& kv) { return kv.second.stamp.gone(); });
  if (overflowed_) {
    double shown = missedArea_;
    for (const auto& [key, e] : entries_)
      if (e.lastUsed == frame_ - 1)
        shown += double(e.stamp.width + 2 * kBorder) * double(e.stamp.height + 2 * kBorder);
    if (shown <= kRepackShare * double(kSize) * double(kSize) || frame_ - lastReset_ >= kFramesBetweenResets) Reset();
  }
  overflowed_ = false;
  missedArea_ = 0;
}

}  // namespace engine::sdl
