#pragma once
// Draws what a World holds with OpenGL 3.3 into the framebuffer bound now:
// the loaded scenes through the main camera with a depth buffer (primitive
// meshes built once, carried into the world and lit at their corners when
// they move, drawn a batch of one kind at a time; what is seen through or
// from both sides lit in the shader; 3D texts, lines, trails and
// particles streamed each frame), then the UI canvases on top in canvas
// order as textured quads. The caller owns the context and keeps it current.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/camera.h"
#include "engine/core/engine.h"
#include "engine/render/render_stats.h"
#include "engine/render/renderer.h"
#include "engine/gl/gl_picture.h"
#include "engine/gl/gl_ui_atlas.h"
#include "engine/sdl/primitive_mesh.h"
#include "engine/sdl/sdl_text.h"
#include "engine/assets/texture.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class TextMesh;
class Text;
class Graphic;
}  // namespace engine

namespace engine::sdl {

// A vertex streamed each frame: world (scene) or output pixels (UI).
struct GlVertex {
  float x, y, z;
  uint8_t r, g, b, a;
  float u, v;
};

// The engine's RGBA pictures as GL textures, one per picture, dropped when
// the picture is gone or has not been drawn for a while.
class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;
  // The texture of a picture; 0 for an empty picture. Smooth pictures are
  // filtered when scaled; text, drawn at its own size, keeps sharp pixels.
  unsigned Get(const std::shared_ptr<Texture>& texture, bool smooth = true);
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    PictureStamp stamp;
    unsigned texture = 0;
    long long lastUsed = 0;
  };
  std::map<const Texture*, Entry> entries_;
  long long frame_ = 0;
};

// The mean colour of each picture a mesh is drawn with, sampled once.
class MeanColors {
 public:
  Color Of(const std::shared_ptr<Texture>& texture);
  // Drops the pictures that are gone.
  void Forget();

 private:
  struct Entry {
    PictureStamp stamp;
    Color mean;
  };
  std::unordered_map<const Texture*, Entry> entries_;
};

class GlRenderer {
 public:
  // Needs a current context; none (and an error line) when its shaders do not build.
  static std::unique_ptr<GlRenderer> Create();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Clears to the main camera's background (a dark blue without a camera),
  // draws the scenes and the canvases at width x height output pixels, and
  // publishes the frame's counts in the World's RenderStats.
  void Draw(World& world, int width, int height);

  TextCache& text() { return text_; }
  // The triangles handed to GL in the last frame drawn (what can show of
  // each mesh at its detail, the streamed ones and the UI's); the frame's
  // RenderStats count each renderer's own mesh instead, as the headless pass does.
  long long trianglesHanded() const { return trianglesHanded_; }
  GlTextureCache& textures() { return textures_; }

  // What the UI half needs of a frame.
  struct Frame {
    int width = 0, height = 0;     // output pixels
    int screenW = 0, screenH = 0;  // the engine's Screen
    // Output pixels (y down) from engine screen pixels (y up).
    Vec2 FromScreen(float x, float y) const {
      return {x * float(width) / float(screenW), (float(screenH) - y) * float(height) / float(screenH)};
    }
  };
  // Draws UI vertices (output pixels) with a picture (none: plain colour),
  // filtered when scaled if smooth, in the order given, when the frame's UI
  // is done; counted as a draw call.
  void SubmitUi(const std::vector<GlVertex>& vertices, const std::shared_ptr<Texture>& picture, bool smooth,
                RenderStats& stats);
  // Limits the UI drawing submitted next to an output-pixel rectangle (y down); none lifts it.
  void ClipUi(const int* rect);

  // A black dimming over the whole screen with a hole in it (the
  // tutorial's), worked into the colours of everything beneath it instead
  // of blended over the finished picture: software GL would read and write
  // every pixel once more for that. The scene and the UI beneath the mask
  // are drawn with their colours scaled by `tint`, all but what lies wholly
  // within the hole's box; the box is then cleared and drawn again
  // untinted, and the mask's band round the hole, within that box, is
  // blended over it as any image is.
  struct Dimming {
    const Graphic* mask = nullptr;  // none: nothing is dimmed this way
    float tint = 1;                 // 1 - the mask's alpha
    std::array<int, 4> hole{};      // the hole's box in output pixels, y down: x0, y0, x1, y1
  };
  const Dimming& dimming() const { return dimming_; }
  // The mask is reached: what is submitted from now on shows over the
  // dimming; the hole's box is drawn again before it.
  void ReachDimmingMask();

 private:
  GlRenderer() = default;
  bool Build();

  // A vertex of this frame's meshes, already in the world: one draw takes
  // every opaque mesh of a kind, however many objects they belong to.
  struct WorldVertex {
    float x, y, z;
    uint32_t normal;  // unit length, 10 signed bits an axis (x lowest)
    uint8_t r, g, b, a;
  };
  // Shape, segments around, rings, size, offset.
  using MeshKey = std::tuple<int, int, int, float, float, float, float, float, float>;
  // How finely a round mesh is cut (rings 0: BuildPrimitive's own choice).
  struct Detail {
    int segments, rings;
  };
  // Drawn after the opaque meshes, far to near, without writing depth.
  struct Item {
    float depth;
    int mode;  // a mesh (the range of seeThrough_ from first), or else (-1) a range of the stream
    uint32_t first, count;
    unsigned texture;
    float lift;
    RenderBounds bounds;  // in the world
  };

  const TriangleMesh* MeshFor(const MeshRenderer& r, Detail detail);
  // How finely a round mesh is cut for the pixels it covers in this frame.
  Detail DetailFor(const MeshRenderer& r, const Mat4& model, float shell) const;
  void DrawScene(World& world, const Camera& camera, RenderStats& stats);
  void AddMesh(MeshRenderer& r);
  // Which triangles of a mesh can show: those turned towards the eye (a
  // closed surface), away from it (its outline shell), or all.
  enum class Faces { Front, Back, Both };
  // Adds the mesh carried by model to `vertices` and its triangles that
  // can show, still counter-clockwise from outside, to `indices`; a shell
  // pushes the surface out along its normals. Lit: its colours are lit
  // for each vertex's normal, as the lit shader would. Only the mesh's
  // triangles from firstTriangle up to endTriangle go (a part of it).
  void AppendMesh(const TriangleMesh& mesh, const Mat4& model, Color color, float shell,
                  std::vector<WorldVertex>& vertices, std::vector<uint32_t>& indices, Faces faces,
                  bool lit = false, size_t firstTriangle = 0, size_t endTriangle = SIZE_MAX) const;
  void DrawMeshRange(size_t first, size_t count, int mode);
  void AddTextMesh(TextMesh& t);
  void AddParticles(const ParticleSystem& p);
  void AddRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths, const std::vector<Color>& colors,
                 bool loop);
  void AddStreamItem(uint32_t first, unsigned texture, float lift);
  float ProjectedSize(Vec3 center, float worldSize) const;
  float DepthOf(Vec3 p) const { return -view_.MultiplyPoint(p).z; }
  // Fresh storage for `vertices` in the buffer `vbo`, at least `capacity` bytes.
  void Upload(unsigned vbo, size_t& capacity, const std::vector<GlVertex>& vertices);
  void FlushUi();
  // The UI draws first..end, within the GL scissor box `box` (the whole output: none).
  void DrawUi(size_t first, size_t end, const std::array<int, 4>& box);
  // What of the laid-out scene one pass draws.
  enum class ScenePart {
    kWhole,
    kAroundHole,  // all but what lies wholly within the dimming's hole box
    kHole,        // only what can show within that box
  };
  bool Skipped(ScenePart part, const RenderBounds& b) const;
  // Draws what DrawScene laid out, or a part of it.
  void IssueScene(ScenePart part);
  // Clears the hole's box and draws the scene and the UI beneath the mask
  // into it untinted.
  void RedrawHole();
  // The colour scale of every program (1: colours as they are).
  void SetTint(float k);

  GlTextureCache textures_;
  MeanColors means_;
  long long framesDrawn_ = 0;
  long long trianglesHanded_ = 0;
  TextCache text_;
  unsigned meshProgram_ = 0, litProgram_ = 0, shellProgram_ = 0, flatProgram_ = 0, uiProgram_ = 0, uiPlainProgram_ = 0;
  int litViewProj_ = -1, shellViewProj_ = -1;
  // Uniform locations, looked up once.
  struct {
    int viewProj, eye, forward, ortho, mode;
  } mesh_{};
  struct {
    int view, proj, lift, textured;
  } flat_{};
  int uiProj_ = -1, uiPlainProj_ = -1;
  unsigned streamVao_ = 0, streamVbo_ = 0, uiVao_ = 0, uiVbo_ = 0;
  size_t streamCapacity_ = 0, uiCapacity_ = 0;
  std::array<std::pair<unsigned, int>, 6> tintAt_{};  // each program's tint
  float tint_ = 1;
  Dimming dimming_;
  bool uiTinted_ = false;                // the UI submitted now lies beneath the dimming
  size_t holeDraw_ = SIZE_MAX;           // the first UI draw over the dimming
  std::array<int, 4> holeBox_{};         // GL scissor box
  Color background_;
  bool sceneLaidOut_ = false;            // IssueScene has something to draw
  Mat4 holeClip_;                        // the world to the hole box's own clip space
  unsigned meshVao_ = 0, meshVbo_ = 0, meshEbo_ = 0;
  size_t meshVboCapacity_ = 0, meshEboCapacity_ = 0;
  std::map<MeshKey, TriangleMesh> meshes_;
  // What a mesh renderer handed over when last drawn, and what it depended
  // on: its vertices in the world, and its shell's and surface's triangles
  // that could show, counted from its first vertex.
  struct MeshCopy {
    const MeshRenderer* owner = nullptr;  // none once taken over by this frame
    // What the vertices were made from: while it all stays the same, they do too.
    struct Inputs {
      const TriangleMesh* mesh = nullptr;
      Mat4 model;
      Color color, partColor, outlineColor;  // partColor: the second part's
      float outlineWidth = 0;
      bool shell = false;
      Vec3 eye, forward;
      bool ortho = false;
      bool operator==(const Inputs&) const = default;
    } from;
    std::vector<WorldVertex> vertices;
    std::vector<uint32_t> shellIndices, surfaceIndices;
  };
  // Last frame's copies in the order they were drawn, and this frame's.
  // Renderers come in the same order frame after frame, so a copy is
  // nearly always found where the last one was taken; a copy not drawn
  // this frame goes.
  MeshCopy& TakeCopy(const MeshRenderer& r);
  std::vector<MeshCopy> copies_, nextCopies_;
  size_t copyCursor_ = 0;
  std::unordered_map<const MeshRenderer*, size_t> copyAt_;  // built on the first miss of a frame
  bool copyAtBuilt_ = false;
  // The frame's triangles by how they are drawn, in the order they lie in
  // the index buffer: the closed surfaces (flat faced, then round), then
  // their outline shells (only their rims pass the depth test then), then
  // the surfaces lit on both sides, then what is seen through.
  enum Batch : uint8_t { kFacets, kLitBatch, kShells, kBothSides, kSeeThrough, kBatches };
  using Batches = std::array<size_t, kBatches>;
  // Where this frame's copies go: its copy (by its place in this frame's
  // list), and the batch its surface joins.
  struct Piece {
    uint32_t copy;
    Batch batch;
    RenderBounds bounds;  // in the world, its shell included
    // Its triangles in the index buffer: the shell's, and the surface's in its batch.
    uint32_t shellFirst = 0, shellCount = 0, surfaceFirst = 0, surfaceCount = 0;
  };
  std::vector<Piece> pieces_;
  size_t meshVertexCount_ = 0;
  Batches batchIndices_{};  // indices in each batch
  Batches sceneAt_{};       // where each batch of the frame starts
  // Where each batch starts in the index buffer.
  Batches BatchStarts() const;
  // Writes this frame's vertices and triangles straight into the mesh
  // buffers; false (and an error line) when they cannot be written.
  bool UploadMeshes();

  // The frame being drawn.
  Frame frame_;
  Mat4 view_, proj_, viewProj_;
  Vec3 eye_, forward_, cameraRight_, cameraUp_;
  bool ortho_ = false;
  std::vector<GlVertex> stream_;
  std::vector<Item> items_;
  // This frame's see-through triangles (their copies' vertices counted
  // from the first vertex of the frame), in the order they are drawn.
  std::vector<uint32_t> seeThrough_, sortedSeeThrough_;
  bool frontIsCcw_ = true;  // outward faces turn counter-clockwise on screen
  std::vector<Vec3> side_;
  // The UI submitted this frame, drawn at its end.
  struct UiDraw {
    uint32_t first, count;
    unsigned texture;
    bool clipped;
    std::array<int, 4> clip;  // GL scissor box
    std::array<float, 4> extent;  // its vertices' box in output pixels (y down): x0, y0, x1, y1
  };
  std::vector<GlVertex> ui_;
  std::vector<UiDraw> uiDraws_;
  GlUiAtlas atlas_;
  bool uiClipped_ = false;
  std::array<int, 4> uiClip_{};
};

// A UI text laid out as the canvas draws it in a rectangle of width x height
// output pixels: its block, and where the block lies in the rectangle's unit
// square, (u0, v0) bottom-left to (u1, v1) top-right. No block: nothing shows.
struct UiTextPlacement {
  const TextBlock* block = nullptr;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};
UiTextPlacement PlaceUiText(TextCache& cache, const Text& t, float width, float height, Color color);

// The frame's dimming: the first hole mask among the canvas graphics (back
// to front) drawn whole and unclipped, black, over the whole output; none
// otherwise (a mask is then drawn as it is).
GlRenderer::Dimming FindDimming(const std::vector<Graphic*>& graphics, const GlRenderer::Frame& frame);

// The canvas graphics, back to front.
void DrawCanvasesGl(const std::vector<Graphic*>& graphics, GlRenderer& renderer, const GlRenderer::Frame& frame,
                    RenderStats& stats);

}  // namespace engine::sdl
