// The GL renderer's programs and buffers: the shaders of each kind of
// drawing, built and linked once, and the vertex layouts they read.
#include <epoxy/gl.h>

#include <cstddef>
#include <utility>

#include "engine/core/log.h"
#include "engine/gl/gl_renderer.h"
#include "engine/gl/gl_shared.h"

namespace engine::sdl {
namespace {

using namespace gldraw;

// Every vertex stage scales its colours by a tint: a black dimming over
// the whole screen is worked into the colours this way (see
// GlRenderer::Dimming); it is 1 otherwise, which leaves them as they are.
//
// Mesh vertices come already in the world, with their copy's colour.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uTint;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
void main() {
  vNormal = aNormal;
  vWorld = aPos;
  vColor = vec4(aColor.rgb * uTint, aColor.a);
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
uniform float uTint;
out vec4 vColor;
void main() {
  vColor = vec4(aColor.rgb * uTint, aColor.a);
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The colour carried across each face as it comes: the closed meshes above
// and the UI's plain colour.
constexpr const char* kColorFragment = R"(#version 330 core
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
uniform float uTint;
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
  vColor = vec4(aColor.rgb * uTint, aColor.a);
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
// texel it falls in is read, which filtering leaves as it is. 2 more: it
// lies beneath the frame's dimming and takes the tint. One sample and no
// branch in the fragment stage: software GL would run both sides of a branch.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uProj;
uniform float uTint;
out vec4 vColor;
out vec2 vUv;
flat out float vSharp;
void main() {
  gl_Position = uProj * vec4(aPos.xy, 0.0, 1.0);
  float beneath = step(1.5, aPos.z);
  vColor = vec4(aColor.rgb * mix(1.0, uTint, beneath), aColor.a);
  vUv = aUv;
  vSharp = aPos.z - 2.0 * beneath;
}
)";

constexpr const char* kUiFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
flat in float vSharp;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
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

}  // namespace

void GlRenderer::SetTint(float k) {
  if (k == tint_) return;
  tint_ = k;
  for (auto [program, at] : tintAt_) {
    glUseProgram(program);
    glUniform1f(at, k);
  }
}

std::unique_ptr<GlRenderer> GlRenderer::Create() {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->Build()) return nullptr;
  return r;
}

bool GlRenderer::Build() {
  meshProgram_ = LinkProgram(kMeshVertex, kMeshFragment);
  // One vertex stage for every mesh program; what a fragment stage leaves unread the linker drops.
  litProgram_ = LinkProgram(kLitVertex, kColorFragment);
  shellProgram_ = LinkProgram(kMeshVertex, kShellFragment);
  flatProgram_ = LinkProgram(kFlatVertex, kFlatFragment);
  uiProgram_ = LinkProgram(kUiVertex, kUiFragment);
  // Plain colour in the UI (a dimming over the whole screen, a panel's
  // backing): no picture is read. Software GL runs every fragment through the
  // whole shader, a branch it does not take included, so the textured
  // program's sampling would cost such a fill as much as a picture.
  uiPlainProgram_ = LinkProgram(kUiVertex, kColorFragment);
  if (!meshProgram_ || !litProgram_ || !shellProgram_ || !flatProgram_ || !uiProgram_ || !uiPlainProgram_) return false;
  // The stream and the UI each have a buffer: the scene can be drawn again
  // after the UI is uploaded (a dimming's hole).
  for (auto [vao, vbo] : {std::pair{&streamVao_, &streamVbo_}, std::pair{&uiVao_, &uiVbo_}}) {
    glGenVertexArrays(1, vao);
    glGenBuffers(1, vbo);
    glBindVertexArray(*vao);
    glBindBuffer(GL_ARRAY_BUFFER, *vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                          reinterpret_cast<void*>(offsetof(GlVertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, u)));
  }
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
  uiPlainProj_ = Uniform(uiPlainProgram_, "uProj");
  glUseProgram(meshProgram_);
  glUniform3f(Uniform(meshProgram_, "uLight"), kLight.x, kLight.y, kLight.z);
  glUniform1f(Uniform(meshProgram_, "uAmbient"), kAmbient);
  glUniform1f(Uniform(meshProgram_, "uDiffuse"), kDiffuse);
  litViewProj_ = Uniform(litProgram_, "uViewProj");
  shellViewProj_ = Uniform(shellProgram_, "uViewProj");
  const unsigned programs[] = {meshProgram_, litProgram_, shellProgram_, flatProgram_, uiProgram_, uiPlainProgram_};
  for (size_t i = 0; i < tintAt_.size(); ++i) tintAt_[i] = {programs[i], Uniform(programs[i], "uTint")};
  tint_ = 0;
  SetTint(1);
  return true;
}

GlRenderer::~GlRenderer() {
  if (streamVao_) glDeleteVertexArrays(1, &streamVao_);
  if (streamVbo_) glDeleteBuffers(1, &streamVbo_);
  if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
  if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
  if (meshVao_) glDeleteVertexArrays(1, &meshVao_);
  if (meshVbo_) glDeleteBuffers(1, &meshVbo_);
  if (meshEbo_) glDeleteBuffers(1, &meshEbo_);
  if (meshProgram_) glDeleteProgram(meshProgram_);
  if (litProgram_) glDeleteProgram(litProgram_);
  if (shellProgram_) glDeleteProgram(shellProgram_);
  if (flatProgram_) glDeleteProgram(flatProgram_);
  if (uiProgram_) glDeleteProgram(uiProgram_);
  if (uiPlainProgram_) glDeleteProgram(uiPlainProgram_);
}

}  // namespace engine::sdl
