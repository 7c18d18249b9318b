#include "engine/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/core/screen.h"
#include "engine/sdl/primitive_mesh.h"
#include "engine/ui/canvas.h"

namespace engine::sdl {
namespace {

// What shows where no camera draws.
constexpr Color kNoCameraBackground{0.12f, 0.14f, 0.2f, 1};
// Light from above, a little from the viewer's left and front.
const Vec3 kLight = Vec3{-0.35f, 0.85f, -0.4f}.Normalized();
constexpr float kAmbient = 0.5f;
constexpr float kDiffuse = 0.5f;
// How much nearer than its depth a 3D text is drawn (world units): a label
// lies a hair in front of the face it is written on (a sign, a door).
constexpr float kLabelLift = 0.5f;
// A particle is drawn as a hexagon: round enough for a dot, four triangles.
constexpr int kDotCorners = 6;
constexpr long long kKeepTextureFrames = 300;
constexpr long long kForgetMeansFrames = 300;
constexpr size_t kMaxMeshes = 512;  // sizes animated every frame must not grow this forever
constexpr float kInvisible = 0.002f;
// The cosine past which a triangle is surely turned from (or towards) the eye.
constexpr float kSurelyTurned = 1e-3f;

// The material properties the look honours (see assets/README.md). Slot 0
// is the surface; every slot may add an outline shell, which is how a
// figure's outline slot ("man-white") shows: its own surface is not drawn.
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kOutlineWidth = "_OutlineWidth";
constexpr std::string_view kOutlineColor = "_OutlineColor";
constexpr std::string_view kEmission = "_Emission";
constexpr std::string_view kGray = "_Gray";

// Mesh modes of the lit shader.
constexpr int kLit = 0, kLitBothSides = 1;

// Mesh vertices come already in the world, with their copy's colour.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
void main() {
  vNormal = aNormal;
  vWorld = aPos;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
uniform vec3 uLight;
uniform vec3 uEye;
uniform vec3 uForward;
uniform int uOrtho;
uniform int uMode;
uniform float uAmbient;
uniform float uDiffuse;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = uOrtho != 0 ? -uForward : uEye - vWorld;
  if (uMode == 1 && dot(n, toEye) <= 0.0) n = -n;
  float s = uAmbient + uDiffuse * max(0.0, dot(n, uLight));
  fragColor = vec4(clamp(vColor.rgb * s, 0.0, 1.0), vColor.a);
}
)";

// An outline shell shows only its far side (its front faces are culled):
// the rim around the mesh, where the surface drawn before does not hide it.
constexpr const char* kShellFragment = R"(#version 330 core
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Closed opaque meshes, their back faces culled: lit on the CPU at each
// corner (their copies keep the colours while they stand still), the
// colour carried across each face. Nothing discarded, so hidden fragments
// are dropped before they are shaded.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kLitFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Streamed vertices: lines, trails, particles, 3D texts and the UI. A lift
// moves the depth nearer without moving the picture.
constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uView;
uniform mat4 uProj;
uniform float uLift;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec4 v = uView * vec4(aPos, 1.0);
  vec4 c = uProj * v;
  if (uLift != 0.0) {
    vec4 l = uProj * (v + vec4(0.0, 0.0, uLift, 0.0));
    c = vec4(c.xy * (l.w / c.w), l.z, l.w);
  }
  gl_Position = c;
  vColor = aColor;
  vUv = aUv;
}
)";

constexpr const char* kFlatFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
void main() {
  fragColor = uTextured != 0 ? vColor * texture(uTexture, vUv) : vColor;
}
)";

// The UI, in output pixels: a picture from the atlas (or one of its own),
// or plain colour. A vertex's z, unused for depth, says whether its picture
// is read unfiltered (text, drawn at its own size): the centre of the
// texel it falls in is read, which filtering leaves as it is. One sample
// and no branch: software GL would run both sides of a branch.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uProj;
out vec4 vColor;
out vec2 vUv;
flat out float vSharp;
void main() {
  gl_Position = uProj * vec4(aPos.xy, 0.0, 1.0);
  vColor = aColor;
  vUv = aUv;
  vSharp = aPos.z;
}
)";

constexpr const char* kUiFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
flat in float vSharp;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
void main() {
  if (uTextured == 0) {
    fragColor = vColor;
    return;
  }
  vec2 size = vec2(textureSize(uTexture, 0));
  vec2 uv = vSharp > 0.5 ? (floor(vUv * size) + 0.5) / size : vUv;
  fragColor = vColor * textureLod(uTexture, uv, 0.0);
}
)";

unsigned CompileShader(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Errorf("gl: a shader does not compile: {}", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

unsigned LinkProgram(const char* vertex, const char* fragment) {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex), fs = CompileShader(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Errorf("gl: a shader program does not link: {}", log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

GLint Uniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

uint8_t Byte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

GlVertex Vertex(Vec3 p, Color c, float u = 0, float v = 0) {
  return {p.x, p.y, p.z, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), u, v};
}

// A named value in one of a material's maps; none when it is absent.
template <class Map>
const typename Map::mapped_type* Named(const Map& values, std::string_view name) {
  auto it = values.find(name);
  return it == values.end() ? nullptr : &it->second;
}

// The block's value over the material's, when either has it.
bool FindFloat(const Material* m, const MaterialPropertyBlock* block, std::string_view name, float& out) {
  const float* f = block ? Named(block->floats(), name) : nullptr;
  if (!f && m) f = Named(m->properties().floats(), name);
  if (f) out = *f;
  return f != nullptr;
}

bool FindColor(const Material* m, const MaterialPropertyBlock* block, std::string_view name, Color& out) {
  const Color* c = block ? Named(block->colors(), name) : nullptr;
  if (!c && m) c = Named(m->properties().colors(), name);
  if (c) out = *c;
  return c != nullptr;
}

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

namespace {

Color Grayed(Color c) {
  float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  l = 0.35f + 0.5f * l;  // a washed-out gray reads as "not now" better than a dark one
  return {l, l, l, c.a};
}

bool InMask(const Camera& cam, const GameObject& g) {
  int layer = g.layer();
  return layer < 0 || layer > 31 || (cam.cullingMask & (1 << layer)) != 0;
}

bool OffScreen(const Mat4& viewProj, const RenderBounds& b) {
  int left = 0, right = 0, below = 0, above = 0, behind = 0;
  for (int i = 0; i < 8; ++i) {
    Vec3 c{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    Vec4 p = viewProj * Vec4{c.x, c.y, c.z, 1};
    left += p.x < -p.w, right += p.x > p.w, below += p.y < -p.w, above += p.y > p.w, behind += p.z < -p.w;
  }
  return left == 8 || right == 8 || below == 8 || above == 8 || behind == 8;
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

int AlignOf(TextAnchor a) { return static_cast<int>(a) % 3; }

void SetBlending() {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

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

// ---- the renderer ----

std::unique_ptr<GlRenderer> GlRenderer::Create() {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->Build()) return nullptr;
  return r;
}

bool GlRenderer::Build() {
  meshProgram_ = LinkProgram(kMeshVertex, kMeshFragment);
  // One vertex stage for every mesh program; what a fragment stage leaves unread the linker drops.
  litProgram_ = LinkProgram(kLitVertex, kLitFragment);
  shellProgram_ = LinkProgram(kMeshVertex, kShellFragment);
  flatProgram_ = LinkProgram(kFlatVertex, kFlatFragment);
  uiProgram_ = LinkProgram(kUiVertex, kUiFragment);
  if (!meshProgram_ || !litProgram_ || !shellProgram_ || !flatProgram_ || !uiProgram_) return false;
  glGenVertexArrays(1, &streamVao_);
  glGenBuffers(1, &streamVbo_);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                        reinterpret_cast<void*>(offsetof(GlVertex, r)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, u)));
  glBindVertexArray(0);
  glGenVertexArrays(1, &meshVao_);
  glGenBuffers(1, &meshVbo_);
  glGenBuffers(1, &meshEbo_);
  glBindVertexArray(meshVao_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshEbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<void*>(offsetof(WorldVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(WorldVertex),
                        reinterpret_cast<void*>(offsetof(WorldVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(WorldVertex),
                        reinterpret_cast<void*>(offsetof(WorldVertex, r)));
  glBindVertexArray(0);
  mesh_ = {Uniform(meshProgram_, "uViewProj"), Uniform(meshProgram_, "uEye"), Uniform(meshProgram_, "uForward"),
           Uniform(meshProgram_, "uOrtho"), Uniform(meshProgram_, "uMode")};
  flat_ = {Uniform(flatProgram_, "uView"), Uniform(flatProgram_, "uProj"), Uniform(flatProgram_, "uLift"),
           Uniform(flatProgram_, "uTextured")};
  glUseProgram(flatProgram_);
  glUniform1i(Uniform(flatProgram_, "uTexture"), 0);
  glUseProgram(uiProgram_);
  glUniform1i(Uniform(uiProgram_, "uTexture"), 0);
  uiProj_ = Uniform(uiProgram_, "uProj");
  uiTextured_ = Uniform(uiProgram_, "uTextured");
  glUseProgram(meshProgram_);
  glUniform3f(Uniform(meshProgram_, "uLight"), kLight.x, kLight.y, kLight.z);
  glUniform1f(Uniform(meshProgram_, "uAmbient"), kAmbient);
  glUniform1f(Uniform(meshProgram_, "uDiffuse"), kDiffuse);
  litViewProj_ = Uniform(litProgram_, "uViewProj");
  shellViewProj_ = Uniform(shellProgram_, "uViewProj");
  return true;
}

GlRenderer::~GlRenderer() {
  if (streamVao_) glDeleteVertexArrays(1, &streamVao_);
  if (streamVbo_) glDeleteBuffers(1, &streamVbo_);
  if (meshVao_) glDeleteVertexArrays(1, &meshVao_);
  if (meshVbo_) glDeleteBuffers(1, &meshVbo_);
  if (meshEbo_) glDeleteBuffers(1, &meshEbo_);
  if (meshProgram_) glDeleteProgram(meshProgram_);
  if (litProgram_) glDeleteProgram(litProgram_);
  if (shellProgram_) glDeleteProgram(shellProgram_);
  if (flatProgram_) glDeleteProgram(flatProgram_);
  if (uiProgram_) glDeleteProgram(uiProgram_);
}

void GlRenderer::UploadStream(const std::vector<GlVertex>& vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  size_t bytes = vertices.size() * sizeof(GlVertex);
  if (bytes == 0) return;
  // Fresh storage each time: the draws still reading the last contents need not be waited for.
  streamCapacity_ = std::max(bytes, streamCapacity_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(streamCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());
}

const TriangleMesh* GlRenderer::MeshFor(const MeshRenderer& r, Detail detail) {
  MeshKey key{int(r.shape()), detail.segments, detail.rings, r.meshSize.x, r.meshSize.y, r.meshSize.z,
              r.meshOffset.x, r.meshOffset.y, r.meshOffset.z};
  auto it = meshes_.find(key);
  if (it == meshes_.end()) {
    it = meshes_.emplace(key, TriangleMesh{}).first;
    TriangleMesh& m = it->second;
    BuildPrimitive(r.shape(), r.meshSize, r.meshOffset, 1, m, detail.segments, detail.rings);
    m.facetted = std::all_of(m.triangles.begin(), m.triangles.end(), [&](const std::array<uint32_t, 3>& t) {
      return m.vertices[t[0]].normal == m.vertices[t[1]].normal && m.vertices[t[0]].normal == m.vertices[t[2]].normal;
    });
  }
  return it->second.triangles.empty() ? nullptr : &it->second;
}

namespace {

// A closed opaque mesh whose every face is flat is lit once for each face
// on the CPU: a face's normal is the same at every pixel of it.
bool Facetted(const TriangleMesh& mesh, bool opaque) { return opaque && !mesh.doubleSided && mesh.facetted; }

// A unit vector in GL's packed signed form: 10 bits for each of x, y, z.
uint32_t PackNormal(Vec3 n) {
  auto bits = [](float c) { return uint32_t(int32_t(std::lround(std::clamp(c, -1.0f, 1.0f) * 511.0f))) & 0x3ffu; };
  return bits(n.x) | bits(n.y) << 10 | bits(n.z) << 20;
}

struct LookOut {
  Color color = Color::White();
  float outlineWidth = 0;
  Color outlineColor = Color::White();
};

LookOut LookOf(const MeshRenderer& r, MeanColors& means) {
  LookOut look;
  const MaterialPropertyBlock* b = r.HasPropertyBlock() ? &r.propertyBlock() : nullptr;
  const auto& slots = r.sharedMaterials();
  const Material* surface = slots.empty() ? nullptr : slots.front().get();

  FindColor(surface, b, kColor, look.color);
  if (surface)
    if (const auto* tex = Named(surface->properties().textures(), Material::kMainTex); tex && *tex) {
      Color t = means.Of(*tex);
      look.color = {look.color.r * t.r, look.color.g * t.g, look.color.b * t.b, look.color.a * t.a};
    }
  float emission = 0;
  if (FindFloat(surface, b, kEmission, emission) && emission > 0) {
    float e = std::min(emission, 1.0f);
    look.color = {Lerp(look.color.r, 1.0f, e), Lerp(look.color.g, 1.0f, e), Lerp(look.color.b, 1.0f, e),
                  look.color.a};
  }
  float gray = 0;
  if (FindFloat(surface, b, kGray, gray) && gray > 0.5f) look.color = Grayed(look.color);

  // The widest shell of any slot; the block speaks for every slot, as it does for the surface.
  for (size_t i = 0; i < std::max<size_t>(slots.size(), 1); ++i) {
    const Material* m = i < slots.size() ? slots[i].get() : nullptr;
    float width = 0;
    if (!FindFloat(m, b, kOutlineWidth, width) || width <= look.outlineWidth) continue;
    look.outlineWidth = width;
    if (!FindColor(m, b, kOutlineColor, look.outlineColor))
      look.outlineColor = {look.color.r * 0.3f, look.color.g * 0.3f, look.color.b * 0.3f, look.color.a};
  }
  return look;
}

}  // namespace

void GlRenderer::AppendMesh(const TriangleMesh& mesh, const Mat4& model, Color color, float shell,
                            std::vector<WorldVertex>& vertices, std::vector<uint32_t>& indices, Faces faces,
                            bool lit) const {
  // Normals go through the inverse-transpose (non-uniform scale): the
  // cofactors of the 3 x 3 over its determinant.
  auto a = [&](int row, int col) { return model.at(row, col); };
  float n[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      n[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  const float det = a(0, 0) * n[0][0] + a(0, 1) * n[0][1] + a(0, 2) * n[0][2];
  const float sign = det < 0 ? -1.0f : 1.0f;
  const auto base = uint32_t(vertices.size());
  vertices.reserve(vertices.size() + mesh.vertices.size());
  for (const MeshVertex& v : mesh.vertices) {
    Vec3 p = model.MultiplyPoint(v.position);
    const Vec3& m = v.normal;
    Vec3 w{n[0][0] * m.x + n[0][1] * m.y + n[0][2] * m.z, n[1][0] * m.x + n[1][1] * m.y + n[1][2] * m.z,
           n[2][0] * m.x + n[2][1] * m.y + n[2][2] * m.z};
    float len = w.Length();
    w = len > 1e-20f ? w * (sign / len) : Vec3{0, 0, 0};
    p += w * shell;
    Color c = color;
    if (lit) {
      // As the lit shader would for this normal, which is the whole face's.
      const float s = kAmbient + kDiffuse * std::max(0.0f, Vec3::Dot(w, kLight));
      c = {std::clamp(color.r * s, 0.0f, 1.0f), std::clamp(color.g * s, 0.0f, 1.0f), std::clamp(color.b * s, 0.0f, 1.0f),
           color.a};
    }
    vertices.push_back({p.x, p.y, p.z, PackNormal(w), Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
  }
  // A mirroring model turns the winding over: turn it back.
  const size_t second = det < 0 ? 2 : 1, third = det < 0 ? 1 : 2;
  indices.reserve(indices.size() + mesh.triangles.size() * 3);
  const WorldVertex* v = vertices.data() + base;
  for (const auto& t : mesh.triangles) {
    const uint32_t a = t[0], b = t[second], c = t[third];
    if (faces != Faces::Both) {
      // Software GL shades and bins every triangle handed to it, even one it
      // then culls: the sides that cannot show are left out here. Only
      // triangles turned clearly away go; those nearly edge-on are left to
      // GL's own culling, so the picture is the same.
      const Vec3 pa{v[a].x, v[a].y, v[a].z};
      const Vec3 n = Vec3::Cross(Vec3{v[b].x, v[b].y, v[b].z} - pa, Vec3{v[c].x, v[c].y, v[c].z} - pa);
      const Vec3 toEye = ortho_ ? -forward_ : eye_ - pa;
      const float facing = Vec3::Dot(n, toEye);
      const float margin = kSurelyTurned * n.Length() * toEye.Length();
      if (faces == Faces::Front ? facing < -margin : facing > margin) continue;
    }
    indices.push_back(base + a);
    indices.push_back(base + b);
    indices.push_back(base + c);
  }
}

void GlRenderer::DrawMeshRange(size_t first, size_t count, int mode) {
  if (count == 0) return;
  glUniform1i(mesh_.mode, mode);
  glBindVertexArray(meshVao_);
  glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, reinterpret_cast<void*>(first * sizeof(uint32_t)));
}

// Adds an opaque mesh to its batch, or keeps a see-through one for later; whether it has a shell.
bool GlRenderer::AddMesh(MeshRenderer& r) {
  RenderBounds b = r.bounds();
  if (OffScreen(viewProj_, b)) return false;
  LookOut look = LookOf(r, means_);
  if (look.color.a <= kInvisible) return false;
  Mat4 model = r.transform().localToWorldMatrix();
  const Detail detail = DetailFor(r, model, look.outlineWidth);
  const TriangleMesh* mesh = MeshFor(r, detail);
  if (!mesh) return false;
  // A gray figure keeps its white shell: only the surface is grayed.
  const bool shell = look.outlineWidth > 0 && look.outlineColor.a > kInvisible;
  const bool opaque = look.color.a >= 0.999f;
  // Most of a board stands still: what it handed over last frame is handed
  // over again while nothing it depends on has moved.
  MeshCopy& copy = TakeCopy(r);
  const bool same = copy.mesh == mesh && std::equal(model.m, model.m + 16, copy.model.m) && copy.color == look.color &&
                    copy.outlineColor == look.outlineColor && copy.outlineWidth == look.outlineWidth &&
                    copy.shell == shell && copy.eye == eye_ && copy.forward == forward_ && copy.ortho == ortho_;
  if (!same) {
    copy.mesh = mesh, copy.model = model, copy.color = look.color, copy.outlineColor = look.outlineColor;
    copy.outlineWidth = look.outlineWidth, copy.shell = shell, copy.eye = eye_, copy.forward = forward_;
    copy.ortho = ortho_;
    copy.vertices.clear(), copy.shellIndices.clear(), copy.surfaceIndices.clear();
    if (shell)
      AppendMesh(*mesh, model, look.outlineColor, look.outlineWidth, copy.vertices, copy.shellIndices, Faces::Back);
    const Faces faces = opaque && !mesh->doubleSided ? Faces::Front : Faces::Both;
    AppendMesh(*mesh, model, look.color, 0, copy.vertices, copy.surfaceIndices, faces, faces == Faces::Front);
  }
  // Only counted here: the vertices and triangles are written straight
  // into the buffers once the frame's meshes are all known.
  const auto base = uint32_t(meshVertexCount_);
  meshVertexCount_ += copy.vertices.size();
  batchIndices_[kShells] += copy.shellIndices.size();
  Batch batch = kSeeThrough;
  if (opaque) {
    batch = mesh->doubleSided ? kBothSides : (Facetted(*mesh, opaque) ? kFacets : kLitBatch);
    batchIndices_[batch] += copy.surfaceIndices.size();
  } else {
    const auto first = uint32_t(seeThrough_.size());
    for (uint32_t i : copy.surfaceIndices) seeThrough_.push_back(i + base);
    const int mode = mesh->doubleSided ? kLitBothSides : kLit;
    items_.push_back({DepthOf(b.center()), mode, first, uint32_t(seeThrough_.size()) - first, 0, 0});
  }
  pieces_.push_back({uint32_t(nextCopies_.size() - 1), batch});
  return shell;
}

GlRenderer::MeshCopy& GlRenderer::TakeCopy(const MeshRenderer& r) {
  // A few renderers skipped since last frame (off screen, hidden) leave
  // the next copy a step or two further on.
  constexpr size_t kLookAhead = 4;
  MeshCopy* found = nullptr;
  for (size_t k = 0; k < kLookAhead && copyCursor_ + k < copies_.size(); ++k) {
    if (copies_[copyCursor_ + k].owner == &r) {
      found = &copies_[copyCursor_ + k];
      copyCursor_ += k + 1;
      break;
    }
  }
  if (!found) {
    if (!copyAtBuilt_) {
      copyAtBuilt_ = true;
      copyAt_.clear();
      for (size_t i = 0; i < copies_.size(); ++i)
        if (copies_[i].owner) copyAt_.emplace(copies_[i].owner, i);
    }
    if (auto it = copyAt_.find(&r); it != copyAt_.end() && copies_[it->second].owner == &r) found = &copies_[it->second];
  }
  if (found) {
    found->owner = nullptr;  // taken: a renderer drawn twice in a frame gets a copy of its own
    nextCopies_.push_back(std::move(*found));
  } else {
    nextCopies_.emplace_back();
  }
  MeshCopy& copy = nextCopies_.back();
  copy.owner = &r;
  return copy;
}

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
  auto add = [&](const std::vector<uint32_t>& from, size_t& to, uint32_t base) {
    uint32_t* out = indices + to;
    for (size_t i = 0; i < from.size(); ++i) out[i] = from[i] + base;
    to += from.size();
  };
  uint32_t base = 0;
  for (const Piece& piece : pieces_) {
    const MeshCopy& copy = copies_[piece.copy];  // this frame's, swapped in
    if (!copy.vertices.empty()) std::memcpy(vertices + base, copy.vertices.data(), copy.vertices.size() * sizeof(WorldVertex));
    add(copy.shellIndices, at[kShells], base);
    if (piece.batch != kSeeThrough) add(copy.surfaceIndices, at[piece.batch], base);
    base += uint32_t(copy.vertices.size());
  }
  if (!seeThrough_.empty()) std::memcpy(indices + at[kSeeThrough], seeThrough_.data(), seeThrough_.size() * sizeof(uint32_t));
  // Unmapping fails only when the storage was lost meanwhile: nothing to draw from then.
  const bool kept = (!vertices || glUnmapBuffer(GL_ARRAY_BUFFER)) & glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
  return kept;
}

GlRenderer::Detail GlRenderer::DetailFor(const MeshRenderer& r, const Mat4& model, float shell) const {
  const MeshShape shape = r.shape();
  if (shape != MeshShape::Sphere && shape != MeshShape::Capsule && shape != MeshShape::Cylinder)
    return {kRoundSegments, 0};
  // The widest round cross-section in world units; a sphere's poles count too.
  Vec3 h = r.meshSize * 0.5f;
  float radius = std::max(model.MultiplyVector({h.x, 0, 0}).Length(), model.MultiplyVector({0, 0, h.z}).Length());
  if (shape == MeshShape::Sphere) radius = std::max(radius, model.MultiplyVector({0, h.y, 0}).Length());
  Vec3 centre = model.MultiplyPoint(r.meshOffset);
  const float toPixels = float(frame_.height) / float(frame_.screenH);
  if (shell > 0) {
    // The rim of an outline is thin: every edge of it keeps near the true shape.
    float pixels = ProjectedSize(centre, radius + shell) * toPixels;
    return {RoundSegmentsFor(pixels, kOutlineStrayPixels), 0};
  }
  const int segments = RoundSegmentsFor(ProjectedSize(centre, radius) * toPixels);
  if (shape == MeshShape::Cylinder) return {segments, 0};
  // Rings follow the round ends' own height too: a stretched end needs more.
  float ends = radius;
  if (shape == MeshShape::Capsule) {
    const float r = std::min({std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)});
    ends = std::max(ends, model.MultiplyVector({0, r, 0}).Length());
  }
  return {segments, FewestRingsFor(RoundSegmentsFor(ProjectedSize(centre, ends) * toPixels))};
}

float GlRenderer::ProjectedSize(Vec3 center, float worldSize) const {
  Vec4 a = viewProj_ * Vec4{center.x, center.y, center.z, 1};
  Vec3 q = center + cameraUp_ * worldSize;
  Vec4 b = viewProj_ * Vec4{q.x, q.y, q.z, 1};
  if (a.w <= 1e-4f || b.w <= 1e-4f) return 0;
  return std::fabs(b.y / b.w - a.y / a.w) * 0.5f * float(frame_.screenH);
}

void GlRenderer::AddStreamItem(uint32_t first, unsigned texture, float lift) {
  uint32_t count = uint32_t(stream_.size()) - first;
  if (count == 0) return;
  Vec3 c{};
  for (uint32_t i = first; i < first + count; ++i) c += Vec3{stream_[i].x, stream_[i].y, stream_[i].z};
  c = c * (1.0f / float(count));
  items_.push_back({DepthOf(c) - lift, -1, first, count, texture, lift});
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

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  SetBlending();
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
      if (AddMesh(*mr)) stats.AddDrawCall(mr->triangleCount());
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
  const Batches at = BatchStarts();
  const Batches& sizes = batchIndices_;
  const size_t indexCount = at[kSeeThrough] + sizes[kSeeThrough];
  if (indexCount > 0 && !UploadMeshes())
    std::erase_if(items_, [](const Item& it) { return it.mode >= 0; });
  else if (indexCount > 0) {
    // Closed meshes show only their outward faces, and a shell only its far side.
    glEnable(GL_CULL_FACE);
    glFrontFace(frontIsCcw_ ? GL_CCW : GL_CW);
    auto closed = [&](unsigned program, int viewProj, size_t first, size_t count) {
      if (count == 0) return;
      glUseProgram(program);
      glUniformMatrix4fv(viewProj, 1, GL_FALSE, viewProj_.m);
      glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, reinterpret_cast<void*>(first * sizeof(uint32_t)));
    };
    glCullFace(GL_BACK);
    // Every closed surface comes lit already: flat faces in one colour a
    // face (the shell's plain colour draws them), round ones blended between corners.
    closed(shellProgram_, shellViewProj_, at[kFacets], sizes[kFacets]);
    closed(litProgram_, litViewProj_, at[kLitBatch], sizes[kLitBatch]);
    glCullFace(GL_FRONT);
    closed(shellProgram_, shellViewProj_, at[kShells], sizes[kShells]);
    glDisable(GL_CULL_FACE);
    glUseProgram(meshProgram_);
    DrawMeshRange(at[kBothSides], sizes[kBothSides], kLitBothSides);
  }
  if (items_.empty()) return;

  UploadStream(stream_);
  glDepthMask(GL_FALSE);
  glUseProgram(flatProgram_);
  glUniformMatrix4fv(flat_.view, 1, GL_FALSE, view_.m);
  glUniformMatrix4fv(flat_.proj, 1, GL_FALSE, proj_.m);
  int program = 1;  // which is in use: 0 mesh, 1 flat
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (it.mode >= 0) {
      if (program != 0) glUseProgram(meshProgram_), program = 0;
      uint32_t count = it.count;
      while (i + 1 < items_.size() && items_[i + 1].mode == it.mode) count += items_[++i].count;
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

void GlRenderer::SubmitUi(const std::vector<GlVertex>& vertices, const std::shared_ptr<Texture>& picture, bool smooth,
                          RenderStats& stats) {
  if (vertices.empty()) return;
  stats.AddDrawCall(long(vertices.size() / 3));
  auto first = uint32_t(ui_.size());
  ui_.insert(ui_.end(), vertices.begin(), vertices.end());
  const auto added = std::span(ui_).subspan(first);
  // The atlas holds what stays inside its picture; coordinates beyond the
  // edge would read its neighbours there.
  const bool inside = std::all_of(added.begin(), added.end(), [](const GlVertex& v) {
    constexpr float kSlack = 1e-4f;
    return v.u >= -kSlack && v.u <= 1 + kSlack && v.v >= -kSlack && v.v <= 1 + kSlack;
  });
  const float sharp = smooth ? 0.0f : 1.0f;
  for (GlVertex& v : added) v.z = sharp;
  GlUiAtlas::Place place{};
  unsigned texture = 0;
  if (!picture) {
    texture = 0;  // plain colour reads no texture at all: a dimming over the whole screen stays cheap
  } else if (inside && atlas_.Find(picture, place)) {
    texture = atlas_.texture();
    for (GlVertex& v : added)
      v.u = place.offsetU + v.u * place.scaleU, v.v = place.offsetV + v.v * place.scaleV;
  } else {
    texture = textures_.Get(picture, smooth);
  }
  // What follows on with the same picture and clip is one draw: its triangles still go in order.
  if (!uiDraws_.empty()) {
    UiDraw& last = uiDraws_.back();
    if (last.texture == texture && last.clipped == uiClipped_ && last.clip == uiClip_ && last.first + last.count == first) {
      last.count += uint32_t(vertices.size());
      return;
    }
  }
  uiDraws_.push_back({first, uint32_t(vertices.size()), texture, uiClipped_, uiClip_});
}

void GlRenderer::ClipUi(const int* rect) {
  uiClipped_ = rect != nullptr;
  if (rect) uiClip_ = {rect[0], frame_.height - (rect[1] + rect[3]), rect[2], rect[3]};
  else uiClip_ = {};
}

void GlRenderer::FlushUi() {
  // One upload for the whole UI: fresh storage for every graphic would cost
  // far more than the drawing.
  UploadStream(ui_);
  glBindVertexArray(streamVao_);
  unsigned bound = ~0u;
  for (const UiDraw& d : uiDraws_) {
    if (d.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(d.clip[0], d.clip[1], d.clip[2], d.clip[3]);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (d.texture != bound) {
      bound = d.texture;
      glUniform1i(uiTextured_, d.texture ? 1 : 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, d.texture);
    }
    glDrawArrays(GL_TRIANGLES, GLint(d.first), GLsizei(d.count));
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Draw(World& world, int width, int height) {
  RenderStats& stats = world.GetService<RenderStats>();
  Screen& screen = world.GetService<Screen>();
  frame_ = {width, height, screen.width(), screen.height()};

  stats.BeginFrame();
  // Nothing left over from a frame cut short.
  ui_.clear();
  uiDraws_.clear();
  uiClipped_ = false;
  Camera* cam = Camera::main();
  Color bg = cam ? cam->backgroundColor : kNoCameraBackground;
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(Clamp01(bg.r), Clamp01(bg.g), Clamp01(bg.b), 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (width > 0 && height > 0 && frame_.screenW > 0 && frame_.screenH > 0) {
    if (cam) DrawScene(world, *cam, stats);
    // Canvases follow the screen the frame is drawn at, on top of the scene in their own order.
    Canvas::ForceUpdateCanvases(world);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    SetBlending();
    glUseProgram(uiProgram_);
    Mat4 pixels;  // output pixels, y down, to clip space
    pixels.at(0, 0) = 2.0f / float(width);
    pixels.at(0, 3) = -1;
    pixels.at(1, 1) = -2.0f / float(height);
    pixels.at(1, 3) = 1;
    glUniformMatrix4fv(uiProj_, 1, GL_FALSE, pixels.m);
    DrawCanvasesGl(world, *this, frame_, stats);
    FlushUi();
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
