/*
 * Opens one surfaceless EGL context for the process and draws into a framebuffer object, as there
 * is no window surface to draw to. Callers take the context from Shared(), which makes it current
 * again, then Bind() a size, draw, and read the result back with Capture(). The framebuffer and
 * the renderer belong to that context, so it must be current whenever they are used. Failures come
 * back as null or false.
 */
#include "engine/gl/gl_context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/gl/gl_renderer.h"

namespace engine::sdl {

GlOffscreen* GlOffscreen::Shared() {
  // Kept until the process ends: tearing it down at exit would only unload
  // the GL driver, whose own allocations would then read as leaks.
  static GlOffscreen* shared = nullptr;
  // Set before the attempt, so a failed Open() is not repeated: later calls return null without
  // trying EGL again.
  static bool tried = false;
  if (!tried) {
    tried = true;
    auto g = std::unique_ptr<GlOffscreen>(new GlOffscreen());
    if (g->Open()) shared = g.release();
  }
  // Done on each call, since another context may have become current in between. A failure returns
  // null this time but keeps the context for the next call.
  if (shared &&
      !eglMakeCurrent(shared->display_, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(shared->context_))) {
    Log::Errorf("gl: cannot make the off-screen context current (EGL error {:#x})", eglGetError());
    return nullptr;
  }
  return shared;
}

bool GlOffscreen::Open() {
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    Log::Error("gl: no OpenGL context: EGL has no surfaceless platform (install Mesa's EGL)");
    return false;
  }
  EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
    Log::Errorf("gl: no OpenGL context: EGL does not start (error {:#x})", eglGetError());
    return false;
  }
  // Stored as soon as it is initialized, as context_ is below: if a later step fails, the
  // destructor ends just what was begun.
  display_ = d;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    Log::Error("gl: no OpenGL context: EGL offers no desktop OpenGL");
    return false;
  }
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(d, configAttribs, &config, 1, &count) || count < 1) config = nullptr;  // no-config context
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttribs);
  if (c == EGL_NO_CONTEXT) {
    Log::Errorf("gl: no OpenGL 3.3 context (EGL error {:#x})", eglGetError());
    return false;
  }
  context_ = c;
  if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c)) {
    Log::Errorf("gl: cannot make the off-screen context current (EGL error {:#x})", eglGetError());
    return false;
  }
  return true;
}

GlOffscreen::~GlOffscreen() {
  if (!display_) return;
  auto d = static_cast<EGLDisplay>(display_);
  if (context_) {
    // GL deletes names in the current context, so this one must be current before the renderer and
    // framebuffer go.
    if (eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_))) {
      renderer_.reset();
      DropFramebuffer();
    }
    // Released first: EGL puts off destroying a context that is still current.
    eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(d, static_cast<EGLContext>(context_));
  }
  eglTerminate(d);
}

void GlOffscreen::DropFramebuffer() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // With the names at zero a second call does nothing, and the next Bind() builds afresh.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool GlOffscreen::Bind(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // The same size again reuses the framebuffer; its old contents stay, as nothing is cleared here.
  if (fbo_ && width == width_ && height == height_) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
  }
  DropFramebuffer();
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Errorf("gl: cannot make a {} x {} framebuffer", width, height);
    DropFramebuffer();
    return false;
  }
  // Recorded only once complete: after a failed Bind() the size stays 0 x 0 and Capture() returns
  // null.
  width_ = width;
  height_ = height;
  return true;
}

GlRenderer* GlOffscreen::renderer() {
  // A failed build is remembered and not tried again.
  if (!renderer_ && !rendererFailed_) {
    renderer_ = GlRenderer::Create();
    rendererFailed_ = !renderer_;
  }
  return renderer_.get();
}

std::shared_ptr<Texture> GlOffscreen::Capture() const { return ReadGlPixels(width_, height_); }

std::shared_ptr<Texture> ReadGlPixels(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto tex = std::make_shared<Texture>();
  tex->width = width;
  tex->height = height;
  tex->name = "screenshot";
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> up(row * size_t(height));
  // Rows must lie tightly in the buffer: at an alignment of 8, a row of 3 pixels (12 bytes) would
  // be padded to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
  // GL counts rows from the bottom; pictures from the top.
  tex->rgba.resize(up.size());
  // With a height of 3, picture row 0 comes from GL row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(tex->rgba.data() + size_t(y) * row, up.data() + size_t(height - 1 - y) * row, row);
  return tex;
}

}  // namespace engine::sdl
