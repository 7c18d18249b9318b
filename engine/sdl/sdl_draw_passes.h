#pragma once
// The two halves of a frame drawn by SdlRenderer: the 3D scene pass and the
// UI pass. (They live apart: the 3D text and the UI text headers each name
// their own text anchor.)
#include <SDL.h>

#include <map>
#include <tuple>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render/render_stats.h"
#include "engine/sdl/primitive_mesh.h"
#include "engine/sdl/sdl_text.h"
#include "engine/sdl/sdl_texture_cache.h"

namespace engine {
class ParticleSystem;
class TextMesh;
}

namespace engine::sdl {

// Where a frame goes: output pixels (y down) from engine screen pixels (y up).
struct DrawTarget {
  SDL_Renderer* renderer = nullptr;
  int width = 0, height = 0;    // output pixels
  int screenW = 0, screenH = 0;  // the engine's Screen
  TextureCache* textures = nullptr;
  TextCache* text = nullptr;

  SDL_FPoint FromScreen(float x, float y) const {
    return {x * float(width) / float(screenW), (float(screenH) - y) * float(height) / float(screenH)};
  }
};

SDL_Color ToSdl(Color c);

// Sends vertices as one geometry call; false (and nothing drawn) when empty.
bool SubmitGeometry(SDL_Renderer* r, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);

class ScenePass {
 public:
  void Draw(World& world, const Camera& camera, const DrawTarget& target, RenderStats& stats);

 private:
  // Level faces at or below this height are the ground: painted before
  // everything standing on it, lowest first. Depth order alone cannot settle
  // a shadow or a seat lying on a tile, which it nearly touches.
  static constexpr float kGroundTop = 0.1f;
  static constexpr float kNoGround = 1e30f;

  struct Item {
    float depth;  // distance along the view; the farthest is painted first
    float ground;  // the height of a ground face, else kNoGround
    uint32_t first;  // into vertices_
    uint32_t count;
    SDL_Texture* texture;
  };
  struct ClipVertex {
    Vec4 clip;
    float depth;
    SDL_Color color;
    SDL_FPoint uv;
  };
  void AddTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, SDL_Texture* texture, float bias,
                   float ground);
  void AddPolygon(const ClipVertex* v, int n, SDL_Texture* texture, float bias, float ground = kNoGround);
  ClipVertex Project(Vec3 world, SDL_Color color, SDL_FPoint uv = {0, 0}) const;
  // Whether it drew an outline shell too.
  bool DrawMesh(MeshRenderer& r);
  bool OffScreen(const RenderBounds& b) const;
  void DrawTextMesh(TextMesh& t);
  // Every live particle as a small dot facing the camera.
  void DrawParticles(const ParticleSystem& p);
  void DrawRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths, const std::vector<Color>& colors,
                  bool loop);
  float ProjectedSize(Vec3 center, float worldSize) const;

  // The local mesh of a shape, size, offset and grid, built once.
  const TriangleMesh& MeshFor(const MeshRenderer& r, int grid);
  using MeshKey = std::tuple<int, float, float, float, float, float, float, int>;
  struct WorldVertex {
    Vec3 p, n;
  };

  Mat4 view_, viewProj_;
  Vec3 eye_, forward_;
  Vec3 cameraRight_, cameraUp_;  // world directions of the picture's x and y
  bool ortho_ = false;
  const DrawTarget* target_ = nullptr;
  std::map<MeshKey, TriangleMesh> meshes_;
  std::vector<WorldVertex> world_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<Item> items_;
  std::vector<uint64_t> order_;  // ground first, then far to near; the item index in the low half
  std::vector<SDL_Vertex> batch_;
};

// Every canvas graphic, back to front.
void DrawCanvases(World& world, const DrawTarget& target, RenderStats& stats);

}  // namespace engine::sdl
