// The GL renderer's batches and buffers: the frame's meshes written into
// one vertex and one index buffer, batch after batch, and drawn a batch at
// a time; and what is streamed each frame (3D texts, particles, lines and
// trails) into the stream buffer, to be drawn with what is seen through.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/gl/gl_renderer.h"
#include "engine/gl/gl_shared.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"

namespace engine::sdl {
namespace {

using namespace gldraw;

// How much nearer than its depth a 3D text is drawn (world units): a label
// lies a hair in front of the face it is written on (a sign, a door).
constexpr float kLabelLift = 0.5f;
// A particle is drawn as a hexagon: round enough for a dot, four triangles.
constexpr int kDotCorners = 6;

GlVertex Vertex(Vec3 p, Color c, float u = 0, float v = 0) {
  return {p.x, p.y, p.z, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), u, v};
}

int AlignOf(TextAnchor a) { return static_cast<int>(a) % 3; }

}  // namespace

GlRenderer::Batches GlRenderer::BatchStarts() const {
  Batches starts{};
  for (size_t b = 1; b < kBatches; ++b) starts[b] = starts[b - 1] + batchIndices_[b - 1];
  return starts;
}

bool GlRenderer::UploadMeshes() {
  glBindVertexArray(meshVao_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  const size_t vertexBytes = meshVertexCount_ * sizeof(WorldVertex);
  Batches at = BatchStarts();
  const size_t indexBytes = (at[kSeeThrough] + batchIndices_[kSeeThrough]) * sizeof(uint32_t);
  // Fresh storage each frame, as for the stream: a frame still being drawn
  // from the last is not waited for.
  meshVboCapacity_ = std::max(meshVboCapacity_, vertexBytes);
  meshEboCapacity_ = std::max(meshEboCapacity_, indexBytes);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(meshVboCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(meshEboCapacity_), nullptr, GL_STREAM_DRAW);
  constexpr GLbitfield kWrite = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
  auto* vertices = vertexBytes ? static_cast<WorldVertex*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), kWrite))
                               : nullptr;
  auto* indices = static_cast<uint32_t*>(glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexBytes), kWrite));
  if ((vertexBytes && !vertices) || !indices) {
    if (vertices) glUnmapBuffer(GL_ARRAY_BUFFER);
    if (indices) glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    Log::Errorf("gl: the mesh buffers cannot be written ({} vertices); the frame's meshes are left out",
                meshVertexCount_);
    return false;
  }
  auto add = [&](const std::vector<uint32_t>& from, size_t& to, uint32_t base, uint32_t& first, uint32_t& count) {
    uint32_t* out = indices + to;
    for (size_t i = 0; i < from.size(); ++i) out[i] = from[i] + base;
    first = uint32_t(to), count = uint32_t(from.size());
    to += from.size();
  };
  uint32_t base = 0;
  for (Piece& piece : pieces_) {
    const MeshCopy& copy = copies_[piece.copy];  // this frame's, swapped in
    if (!copy.vertices.empty()) std::memcpy(vertices + base, copy.vertices.data(), copy.vertices.size() * sizeof(WorldVertex));
    add(copy.shellIndices, at[kShells], base, piece.shellFirst, piece.shellCount);
    if (piece.batch != kSeeThrough)
      add(copy.surfaceIndices, at[piece.batch], base, piece.surfaceFirst, piece.surfaceCount);
    base += uint32_t(copy.vertices.size());
  }
  if (!seeThrough_.empty()) std::memcpy(indices + at[kSeeThrough], seeThrough_.data(), seeThrough_.size() * sizeof(uint32_t));
  // Unmapping fails only when the storage was lost meanwhile: nothing to draw from then.
  const bool kept = (!vertices || glUnmapBuffer(GL_ARRAY_BUFFER)) & glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
  return kept;
}

void GlRenderer::DrawMeshRange(size_t first, size_t count, int mode) {
  if (count == 0) return;
  glUniform1i(mesh_.mode, mode);
  glBindVertexArray(meshVao_);
  glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, reinterpret_cast<void*>(first * sizeof(uint32_t)));
}

void GlRenderer::Upload(unsigned vbo, size_t& capacity, const std::vector<GlVertex>& vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  size_t bytes = vertices.size() * sizeof(GlVertex);
  if (bytes == 0) return;
  // Fresh storage each time: the draws still reading the last contents need not be waited for.
  capacity = std::max(bytes, capacity);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());
}

void GlRenderer::AddStreamItem(uint32_t first, unsigned texture, float lift) {
  uint32_t count = uint32_t(stream_.size()) - first;
  if (count == 0) return;
  Vec3 c{};
  RenderBounds box{{stream_[first].x, stream_[first].y, stream_[first].z}, {stream_[first].x, stream_[first].y, stream_[first].z}};
  for (uint32_t i = first; i < first + count; ++i) {
    const Vec3 p{stream_[i].x, stream_[i].y, stream_[i].z};
    c += p;
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
  }
  c = c * (1.0f / float(count));
  items_.push_back({DepthOf(c) - lift, -1, first, count, texture, lift, box});
}

void GlRenderer::AddTextMesh(TextMesh& t) {
  if (t.text.empty() || t.color.a <= kInvisible) return;
  Mat4 m = t.transform().localToWorldMatrix();
  float em = t.characterSize * float(t.fontSize > 0 ? t.fontSize : TextMesh::kDefaultFontSize) * 0.1f;
  float worldEm = m.MultiplyVector({0, em, 0}).Length();
  int px = std::clamp(int(std::lround(ProjectedSize(t.transform().position(), worldEm))), 4, 256);
  TextRequest req;
  req.spans.push_back({t.text, t.color});
  req.pixelSize = px;
  req.lineSpacing = t.lineSpacing;
  req.align = AlignOf(t.anchor);
  if (t.maxWidth > 0) {
    req.ellipsis = true;
    req.wrapWidth = std::max(1, int(std::lround(t.maxWidth / em * float(px))));
  }
  const TextBlock* block = text_.Get(req);
  if (!block) return;
  unsigned tex = textures_.Get(block->picture, false);
  if (!tex) return;
  float w = float(block->width) / float(px) * em, h = float(block->height) / float(px) * em;
  int a = static_cast<int>(t.anchor);
  float x0 = a % 3 == 0 ? 0 : (a % 3 == 1 ? -w / 2 : -w);
  float y1 = a / 3 == 0 ? 0 : (a / 3 == 1 ? h / 2 : h);  // top edge
  Color white{1, 1, 1, t.color.a};
  GlVertex bl = Vertex(m.MultiplyPoint({x0, y1 - h, 0}), white, 0, 1);
  GlVertex tl = Vertex(m.MultiplyPoint({x0, y1, 0}), white, 0, 0);
  GlVertex tr = Vertex(m.MultiplyPoint({x0 + w, y1, 0}), white, 1, 0);
  GlVertex br = Vertex(m.MultiplyPoint({x0 + w, y1 - h, 0}), white, 1, 1);
  auto first = uint32_t(stream_.size());
  stream_.insert(stream_.end(), {bl, tl, tr, bl, tr, br});
  AddStreamItem(first, tex, kLabelLift);
}

void GlRenderer::AddParticles(const ParticleSystem& ps) {
  if (ps.particleCount() == 0) return;
  // The material tints every particle, as the particle shader multiplies it in.
  const Color tint = ps.EffectiveColor(0);
  static const std::array<Vec2, kDotCorners> corners = [] {
    std::array<Vec2, kDotCorners> out;
    for (int k = 0; k < kDotCorners; ++k) {
      float a = 2 * kPi * float(k) / float(kDotCorners);
      out[size_t(k)] = {std::cos(a), std::sin(a)};
    }
    return out;
  }();
  auto first = uint32_t(stream_.size());
  for (const ParticleSystem::Particle& p : ps.particles()) {
    Color c = ps.ColorOf(p);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    if (c.a <= kInvisible) continue;
    const float radius = ps.SizeOf(p) * 0.5f;
    if (radius <= 0) continue;
    GlVertex dot[kDotCorners];
    for (int k = 0; k < kDotCorners; ++k) {
      Vec2 o = corners[size_t(k)] * radius;
      dot[k] = Vertex(p.position + cameraRight_ * o.x + cameraUp_ * o.y, c);
    }
    for (int k = 1; k + 1 < kDotCorners; ++k) stream_.insert(stream_.end(), {dot[0], dot[k], dot[k + 1]});
  }
  AddStreamItem(first, 0, 0);
}

void GlRenderer::AddRibbon(const std::vector<Vec3>& p, const std::vector<float>& widths,
                           const std::vector<Color>& colors, bool loop) {
  size_t n = p.size();
  if (n < 2) return;
  side_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Vec3 prev = i > 0 ? p[i - 1] : (loop ? p[n - 1] : p[i]);
    Vec3 next = i + 1 < n ? p[i + 1] : (loop ? p[0] : p[i]);
    Vec3 toEye = ortho_ ? -forward_ : eye_ - p[i];
    side_[i] = Vec3::Cross(next - prev, toEye).Normalized() * (widths[i] * 0.5f);
  }
  auto first = uint32_t(stream_.size());
  size_t segments = loop ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    size_t j = (i + 1) % n;
    GlVertex a = Vertex(p[i] - side_[i], colors[i]), b = Vertex(p[i] + side_[i], colors[i]);
    GlVertex c = Vertex(p[j] + side_[j], colors[j]), d = Vertex(p[j] - side_[j], colors[j]);
    stream_.insert(stream_.end(), {a, b, c, a, c, d});
  }
  AddStreamItem(first, 0, 0);
}

}  // namespace engine::sdl
