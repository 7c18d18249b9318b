// The GL renderer's frame: the scenes through the main camera (meshes,
// gl_meshes.cpp; their batches and what is streamed, gl_batches.cpp), then
// the canvases (gl_ui_draw.cpp), with the programs of gl_programs.cpp.
#include "engine/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/gl/gl_shared.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"

namespace engine::sdl {
namespace {

using namespace gldraw;

// What shows where no camera draws.
constexpr Color kNoCameraBackground{0.12f, 0.14f, 0.2f, 1};
constexpr long long kForgetMeansFrames = 300;
constexpr size_t kMaxMeshes = 512;  // sizes animated every frame must not grow this forever

bool InMask(const Camera& cam, const GameObject& g) {
  int layer = g.layer();
  return layer < 0 || layer > 31 || (cam.cullingMask & (1 << layer)) != 0;
}

// Whether faces turned towards the camera come out counter-clockwise on
// screen: a mirroring camera turns them over.
bool FrontIsCcw(const Mat4& viewProj, Vec3 eye, Vec3 forward, Vec3 right, Vec3 up) {
  Vec3 c = eye + forward;
  auto screen = [&](Vec3 p) {
    Vec4 q = viewProj * Vec4{p.x, p.y, p.z, 1};
    return Vec2{q.x / q.w, q.y / q.w};
  };
  Vec2 a = screen(c), b = screen(c + right * 0.1f), d = screen(c + up * 0.1f);
  float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
  bool towards = Vec3::Dot(Vec3::Cross(right, up), forward) < 0;
  return (area > 0) == towards;
}

void SetBlending() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

void GlRenderer::DrawScene(World& world, const Camera& camera, RenderStats& stats) {
  view_ = camera.worldToCameraMatrix();
  proj_ = camera.projectionMatrix();
  viewProj_ = proj_ * view_;
  eye_ = camera.transform().position();
  forward_ = camera.transform().forward();
  ortho_ = camera.orthographic;
  const Mat4 cameraToWorld = view_.Inverse();
  cameraRight_ = cameraToWorld.MultiplyVector({1, 0, 0}).Normalized();
  cameraUp_ = cameraToWorld.MultiplyVector({0, 1, 0}).Normalized();
  frontIsCcw_ = FrontIsCcw(viewProj_, eye_, forward_, cameraRight_, cameraUp_);
  stream_.clear();
  items_.clear();
  seeThrough_.clear();
  pieces_.clear();
  meshVertexCount_ = 0;
  batchIndices_ = {};
  // Sizes animated every frame must not grow the meshes kept forever; they
  // are dropped between frames, never while this frame still points at them.
  // The copies point at the meshes: they go with them.
  if (meshes_.size() >= kMaxMeshes) meshes_.clear(), copies_.clear();
  nextCopies_.clear();
  nextCopies_.reserve(copies_.size());
  copyCursor_ = 0;
  copyAtBuilt_ = false;
  const bool cut = dimming_.mask && holeBox_[2] > 0 && holeBox_[3] > 0;
  if (cut) {
    // Clip space to the hole box's own.
    const float W = float(frame_.width), H = float(frame_.height);
    const float nx0 = 2 * float(holeBox_[0]) / W - 1, nx1 = 2 * float(holeBox_[0] + holeBox_[2]) / W - 1;
    const float ny0 = 2 * float(holeBox_[1]) / H - 1, ny1 = 2 * float(holeBox_[1] + holeBox_[3]) / H - 1;
    Mat4 toBox;
    toBox.at(0, 0) = 2 / (nx1 - nx0);
    toBox.at(0, 3) = -(nx1 + nx0) / (nx1 - nx0);
    toBox.at(1, 1) = 2 / (ny1 - ny0);
    toBox.at(1, 3) = -(ny1 + ny0) / (ny1 - ny0);
    holeClip_ = toBox * viewProj_;
  }

  glUseProgram(meshProgram_);
  glUniformMatrix4fv(mesh_.viewProj, 1, GL_FALSE, viewProj_.m);
  glUniform3f(mesh_.eye, eye_.x, eye_.y, eye_.z);
  glUniform3f(mesh_.forward, forward_.x, forward_.y, forward_.z);
  glUniform1i(mesh_.ortho, ortho_ ? 1 : 0);

  std::vector<Vec3> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  for (Renderer* r : world.FindObjectsOfType<Renderer>()) {
    if (!r->isVisible() || !InMask(camera, r->gameObject())) continue;
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      AddMesh(*mr);
    } else if (auto* tm = dynamic_cast<TextMesh*>(r)) {
      AddTextMesh(*tm);
    } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
      pts.clear(), widths.clear(), colors.clear();
      int n = lr->positionCount();
      for (int i = 0; i < n; ++i) {
        float t = n > 1 ? float(i) / float(n - 1) : 0;
        pts.push_back(lr->WorldPosition(i));
        widths.push_back(Lerp(lr->startWidth, lr->endWidth, t));
        colors.push_back(Color::Lerp(lr->startColor, lr->endColor, t));
      }
      AddRibbon(pts, widths, colors, lr->loop);
    } else if (auto* tr = dynamic_cast<TrailRenderer*>(r)) {
      // The newest point (at the object) takes the start width and colour.
      pts.clear(), widths.clear(), colors.clear();
      int n = tr->positionCount();
      for (int i = 0; i < n; ++i) {
        float t = n > 1 ? 1 - float(i) / float(n - 1) : 0;
        pts.push_back(tr->GetPosition(i));
        widths.push_back(Lerp(tr->startWidth, tr->endWidth, t));
        colors.push_back(Color::Lerp(tr->startColor, tr->endColor, t));
      }
      AddRibbon(pts, widths, colors, false);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
      AddParticles(*ps);
    }
    stats.AddDrawCalls(r->drawCallCount(), r->triangleCount());
  }

  // Copies not drawn this frame go; the rest are next frame's to take.
  copies_.swap(nextCopies_);

  // What can be seen through goes last, far to near, testing depth but not
  // writing it; equal depths keep the order they were made in. Its
  // triangles are laid out in that order, so that neighbours go in one draw.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  sortedSeeThrough_.clear();
  for (Item& it : items_) {
    if (it.mode < 0) continue;
    const auto at = uint32_t(sortedSeeThrough_.size());
    sortedSeeThrough_.insert(sortedSeeThrough_.end(), seeThrough_.begin() + it.first,
                             seeThrough_.begin() + it.first + it.count);
    it.first = at;
  }
  seeThrough_.swap(sortedSeeThrough_);
  batchIndices_[kSeeThrough] = seeThrough_.size();

  // Every mesh in one buffer, its batches one after the other.
  sceneAt_ = BatchStarts();
  const size_t indexCount = sceneAt_[kSeeThrough] + batchIndices_[kSeeThrough];
  trianglesHanded_ += static_cast<long long>(indexCount / 3 + stream_.size() / 3);
  if (indexCount > 0 && !UploadMeshes()) {
    std::erase_if(items_, [](const Item& it) { return it.mode >= 0; });
    batchIndices_ = {};
  }
  if (!items_.empty()) Upload(streamVbo_, streamCapacity_, stream_);
  sceneLaidOut_ = true;
  // Under a dimming, what lies wholly within the hole's box waits for the
  // box to be drawn again.
  IssueScene(cut ? ScenePart::kAroundHole : ScenePart::kWhole);
}

bool GlRenderer::Skipped(ScenePart part, const RenderBounds& b) const {
  switch (part) {
    case ScenePart::kWhole: return false;
    case ScenePart::kAroundHole: return WithinClip(holeClip_, b);
    case ScenePart::kHole: return OffScreen(holeClip_, b);
  }
  return false;
}

void GlRenderer::IssueScene(ScenePart part) {
  if (!sceneLaidOut_) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  SetBlending();
  const Batches& at = sceneAt_;
  const Batches& sizes = batchIndices_;
  if (at[kSeeThrough] + sizes[kSeeThrough] > 0) {
    glBindVertexArray(meshVao_);
    // Closed meshes show only their outward faces, and a shell only its far side.
    glEnable(GL_CULL_FACE);
    glFrontFace(frontIsCcw_ ? GL_CCW : GL_CW);
    // Some of the scene: only the pieces that pass, in runs of neighbours.
    auto runs = [&](Batch batch, size_t first, size_t count, auto&& draw) {
      if (part == ScenePart::kWhole) return draw(first, count);
      size_t from = 0, n = 0;
      for (const Piece& piece : pieces_) {
        const bool shell = batch == kShells;
        if (!shell && piece.batch != batch) continue;
        const uint32_t start = shell ? piece.shellFirst : piece.surfaceFirst;
        const uint32_t size = shell ? piece.shellCount : piece.surfaceCount;
        if (size == 0 || Skipped(part, piece.bounds)) continue;
        if (n > 0 && from + n == start) {
          n += size;
          continue;
        }
        if (n > 0) draw(from, n);
        from = start, n = size;
      }
      if (n > 0) draw(from, n);
    };
    auto closed = [&](unsigned program, int viewProj, Batch batch) {
      if (sizes[batch] == 0) return;
      glUseProgram(program);
      glUniformMatrix4fv(viewProj, 1, GL_FALSE, viewProj_.m);
      runs(batch, at[batch], sizes[batch], [](size_t from, size_t n) {
        glDrawElements(GL_TRIANGLES, GLsizei(n), GL_UNSIGNED_INT, reinterpret_cast<void*>(from * sizeof(uint32_t)));
      });
    };
    glCullFace(GL_BACK);
    // Every closed surface comes lit already: flat faces in one colour a
    // face (the shell's plain colour draws them), round ones blended between corners.
    closed(shellProgram_, shellViewProj_, kFacets);
    closed(litProgram_, litViewProj_, kLitBatch);
    glCullFace(GL_FRONT);
    closed(shellProgram_, shellViewProj_, kShells);
    glDisable(GL_CULL_FACE);
    glUseProgram(meshProgram_);
    runs(kBothSides, at[kBothSides], sizes[kBothSides],
         [&](size_t from, size_t n) { DrawMeshRange(from, n, kLitBothSides); });
  }
  if (items_.empty()) return;

  glDepthMask(GL_FALSE);
  glUseProgram(flatProgram_);
  glUniformMatrix4fv(flat_.view, 1, GL_FALSE, view_.m);
  glUniformMatrix4fv(flat_.proj, 1, GL_FALSE, proj_.m);
  int program = 1;  // which is in use: 0 mesh, 1 flat
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (Skipped(part, it.bounds)) continue;
    if (it.mode >= 0) {
      if (program != 0) glUseProgram(meshProgram_), program = 0;
      uint32_t count = it.count;
      while (i + 1 < items_.size() && items_[i + 1].mode == it.mode && !Skipped(part, items_[i + 1].bounds))
        count += items_[++i].count;
      DrawMeshRange(at[kSeeThrough] + it.first, count, it.mode);
      continue;
    }
    if (program != 1) glUseProgram(flatProgram_), program = 1;
    glUniform1f(flat_.lift, it.lift);
    glUniform1i(flat_.textured, it.texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, it.texture);
    glBindVertexArray(streamVao_);
    glDrawArrays(GL_TRIANGLES, GLint(it.first), GLsizei(it.count));
  }
  glDepthMask(GL_TRUE);
}

void GlRenderer::ReachDimmingMask() {
  uiTinted_ = false;
  holeDraw_ = uiDraws_.size();
}

void GlRenderer::RedrawHole() {
  if (holeBox_[2] <= 0 || holeBox_[3] <= 0) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(holeBox_[0], holeBox_[1], holeBox_[2], holeBox_[3]);
  glDepthMask(GL_TRUE);
  glClearColor(Clamp01(background_.r), Clamp01(background_.g), Clamp01(background_.b), 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SetTint(1);
  IssueScene(ScenePart::kHole);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  SetBlending();
}

void GlRenderer::Draw(World& world, int width, int height) {
  RenderStats& stats = world.GetService<RenderStats>();
  Screen& screen = world.GetService<Screen>();
  frame_ = {width, height, screen.width(), screen.height()};

  stats.BeginFrame();
  trianglesHanded_ = 0;
  // Nothing left over from a frame cut short.
  ui_.clear();
  uiDraws_.clear();
  uiClipped_ = false;
  sceneLaidOut_ = false;
  dimming_ = {};
  holeDraw_ = SIZE_MAX;
  Camera* cam = Camera::main();
  background_ = cam ? cam->backgroundColor : kNoCameraBackground;
  std::vector<Graphic*> graphics;
  const bool drawn = width > 0 && height > 0 && frame_.screenW > 0 && frame_.screenH > 0;
  if (drawn) {
    // Canvases follow the screen the frame is drawn at, on top of the scene
    // in their own order; a dimming among them is known before the scene.
    Canvas::ForceUpdateCanvases(world);
    graphics = Canvas::GraphicsInDrawOrder(world);
    dimming_ = FindDimming(graphics, frame_);
  }
  const std::array<int, 4>& hole = dimming_.hole;
  holeBox_ = {hole[0], height - hole[3], hole[2] - hole[0], hole[3] - hole[1]};
  uiTinted_ = dimming_.mask != nullptr;
  SetTint(dimming_.tint);
  const Color bg{background_.r * dimming_.tint, background_.g * dimming_.tint, background_.b * dimming_.tint, 1};
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(Clamp01(bg.r), Clamp01(bg.g), Clamp01(bg.b), 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (drawn) {
    if (cam) DrawScene(world, *cam, stats);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    SetBlending();
    Mat4 pixels;  // output pixels, y down, to clip space
    pixels.at(0, 0) = 2.0f / float(width);
    pixels.at(0, 3) = -1;
    pixels.at(1, 1) = -2.0f / float(height);
    pixels.at(1, 3) = 1;
    glUseProgram(uiPlainProgram_);
    glUniformMatrix4fv(uiPlainProj_, 1, GL_FALSE, pixels.m);
    glUseProgram(uiProgram_);
    glUniformMatrix4fv(uiProj_, 1, GL_FALSE, pixels.m);
    DrawCanvasesGl(graphics, *this, frame_, stats);
    FlushUi();
    trianglesHanded_ += static_cast<long long>(ui_.size() / 3);
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);
  stats.EndFrame();
  textures_.EndFrame();
  if (++framesDrawn_ % kForgetMeansFrames == 0) means_.Forget();
  atlas_.EndFrame();
  text_.EndFrame();
}

}  // namespace engine::sdl
