/*
 * Opens an SDL window with an OpenGL 3.3 core context and ties it to a World through two hooks:
 * one pumps SDL events into Input at the start of a frame, the other draws in the Render phase.
 * StepAndDraw turns real time into fixed steps and then draws once. Draw fills the back buffer, so
 * Capture has to run before Present swaps it. The hooks hold a raw pointer to the window, so the
 * destructor removes them before it tears anything down.
 */
#include "engine/sdl/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/render/render_stats.h"
#include "engine/core/screen.h"
#include "engine/gl/gl_context.h"

namespace engine::sdl {
namespace {

// Letters and digits are mapped by offset, which needs both enums to keep them in an unbroken run:
// SDLK_c is SDLK_a + 2 and gives KeyCode::A + 2. A key not covered gives None.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  static constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 13> kKeys{{
      {SDLK_SPACE, KeyCode::Space},
      {SDLK_RETURN, KeyCode::Return},
      {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_BACKSPACE, KeyCode::Backspace},
      {SDLK_TAB, KeyCode::Tab},
      {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_RIGHT, KeyCode::RightArrow},
      {SDLK_UP, KeyCode::UpArrow},
      {SDLK_DOWN, KeyCode::DownArrow},
      {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_RSHIFT, KeyCode::RightShift},
      {SDLK_LCTRL, KeyCode::LeftControl},
      {SDLK_RCTRL, KeyCode::RightControl},
  }};
  for (auto [sdlKey, key] : kKeys)
    if (sdlKey == k) return key;
  return KeyCode::None;
}

// SDL buttons 1 (left), 3 (right), 2 (middle) are the engine's 0, 1, 2.
int MapButton(Uint8 b) {
  if (b == SDL_BUTTON_LEFT) return 0;
  if (b == SDL_BUTTON_RIGHT) return 1;
  if (b == SDL_BUTTON_MIDDLE) return 2;
  return -1;
}

}  // namespace

SdlWindow::SdlWindow(World& world) : world_(world) {}

// Every early return destroys the half-built window, which the destructor copes with by testing
// the hooks and the context. The hooks are added last, so a failed Open leaves none in the World.
std::unique_ptr<SdlWindow> SdlWindow::Open(World& world, const WindowOptions& o) {
  std::unique_ptr<SdlWindow> w(new SdlWindow(world));
  w->video_ = Subsystem::Start(Subsystem::Kind::Video);
  if (!w->video_) return nullptr;
  // SDL's stand-in drivers show nothing and have no GL: there is no display to open a window on.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if (name.empty() || name == "offscreen" || name == "dummy") {
    Log::Infof("sdl: the video driver \"{}\" has no display", name);
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  w->window_.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                    o.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!w->window_) {
    Log::Errorf("sdl: cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  w->gl_ = SDL_GL_CreateContext(w->window_.get());
  if (!w->gl_) {
    Log::Errorf("gl: no OpenGL 3.3 context for the window: {}", SDL_GetError());
    return nullptr;
  }
  if (SDL_GL_SetSwapInterval(1) != 0) Log::Infof("gl: no vsync ({}); frames are paced by the clock", SDL_GetError());
  w->draw_ = GlRenderer::Create();
  if (!w->draw_) return nullptr;
  w->SyncSize();
  Log::Infof("window: {} x {} pixels, {} video, OpenGL {}", w->drawW_, w->drawH_, SDL_GetCurrentVideoDriver(),
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  world.GetService<RenderStats>().ClaimByBackend(true);
  SdlWindow* self = w.get();
  w->pumpHook_ = world.AddHook(FramePhase::BeginFrame, Input::kBeginFrameOrder, [self] { self->Pump(); });
  w->drawHook_ = world.AddHook(FramePhase::Render, kRenderOrder, [self] {
    if (self->drawing_) self->Draw();
  });
  // Both clocks start here, so that the time spent opening the window is not turned into
  // simulation steps.
  w->frameStart_ = SDL_GetPerformanceCounter();
  w->lastFrame_ = w->frameStart_;
  return w;
}

SdlWindow::~SdlWindow() {
  if (pumpHook_) world_.RemoveHook(pumpHook_);
  if (drawHook_) world_.RemoveHook(drawHook_);
  // A non-zero pump hook means that Open got past its claim on RenderStats; only then is there a
  // claim to give back.
  if (pumpHook_) world_.GetService<RenderStats>().ClaimByBackend(false);
  if (gl_) {
    // Its buffers and textures belong to the context.
    SDL_GL_MakeCurrent(window_.get(), gl_);
    draw_.reset();
    SDL_GL_MakeCurrent(window_.get(), nullptr);
    SDL_GL_DeleteContext(gl_);
  }
  window_.reset();
}

void SdlWindow::SyncSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_.get(), &w, &h);
  // An empty size is ignored: the last good one stays, and Screen is not given a zero from here.
  if (w <= 0 || h <= 0) return;
  drawW_ = w;
  drawH_ = h;
  world_.GetService<Screen>().SetSize(w, h);
}

void SdlWindow::Pump() {
  std::vector<SDL_Event> events;
  // The swap puts the events held over from the last pump ahead of the new ones and leaves
  // deferred_ empty to collect this pump's.
  events.swap(deferred_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) events.push_back(e);
  std::array<bool, 3> pressed{};  // buttons pressed in this pump
  bool deferring = false;
  for (const SDL_Event& ev : events) {
    if (ev.type == SDL_MOUSEBUTTONUP && !deferring) {
      int b = MapButton(ev.button.button);
      if (b >= 0 && pressed[size_t(b)]) deferring = true;
    }
    bool isInput = ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP || ev.type == SDL_MOUSEMOTION ||
                   ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP;
    // After the first held release all later mouse and key events wait too, so their order is
    // kept. Down, up and move in one pump: the down is handled now, the up and the move at the
    // start of the next pump. Window and quit events are never held back.
    if (deferring && isInput) {
      deferred_.push_back(ev);
      continue;
    }
    if (ev.type == SDL_MOUSEBUTTONDOWN) {
      int b = MapButton(ev.button.button);
      if (b >= 0) pressed[size_t(b)] = true;
    }
    Handle(ev);
  }
}

void SdlWindow::Handle(const SDL_Event& e) {
  Input& input = world_.GetService<Input>();
  // Mouse positions come in window points, y down; the engine wants drawable pixels, y up.
  auto toScreen = [&](int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    float sx = float(drawW_) / float(ww > 0 ? ww : 1), sy = float(drawH_) / float(wh > 0 ? wh : 1);
    // With a 540 x 960 window and a 1080 x 1920 drawable both scales are 2, so the window point
    // (100, 200) becomes (200, 1520).
    return Vec2{float(x) * sx, float(drawH_) - float(y) * sy};
  };
  switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) SyncSize();
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
      break;
    case SDL_MOUSEMOTION: input.InjectPointerMove(toScreen(e.motion.x, e.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
      if (int b = MapButton(e.button.button); b >= 0) input.InjectPointerDown(toScreen(e.button.x, e.button.y), b);
      break;
    case SDL_MOUSEBUTTONUP:
      if (int b = MapButton(e.button.button); b >= 0) input.InjectPointerUp(toScreen(e.button.x, e.button.y), b);
      break;
    case SDL_KEYDOWN:
      // A held key sends repeated key-down events; only the first one reaches Input.
      if (!e.key.repeat) input.InjectKeyDown(MapKey(e.key.keysym.sym));
      break;
    case SDL_KEYUP: input.InjectKeyUp(MapKey(e.key.keysym.sym)); break;
    default: break;
  }
}

void SdlWindow::Draw() {
  SDL_GL_MakeCurrent(window_.get(), gl_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  draw_->Draw(world_, drawW_, drawH_);
}

void SdlWindow::Present() { SDL_GL_SwapWindow(window_.get()); }

// With a step of 0.02 s, 0.05 s of real time gives two steps and leaves 0.01 s pending for the
// next call. A stall of 0.5 s gives four steps, and the 0.42 s left is cut to 0.02 s. When a
// smaller limit ends the loop, the remainder stays pending in full.
int SdlWindow::StepAndDraw(float step, int limit) {
  const uint64_t now = SDL_GetPerformanceCounter();
  pending_ += double(now - lastFrame_) / double(SDL_GetPerformanceFrequency());
  lastFrame_ = now;
  int steps = 0;
  // Each World step runs the Render hook as well; this keeps the hook from drawing, so that
  // several steps cost one draw.
  drawing_ = false;
  limit = std::min(limit, kMaxStepsPerFrame);
  while (pending_ >= double(step) && steps < limit) {
    world_.Step(step);
    pending_ -= double(step);
    ++steps;
  }
  drawing_ = true;
  // What a stall left over beyond the catch-up is dropped, not carried.
  if (steps == kMaxStepsPerFrame && pending_ > double(step)) pending_ = double(step);
  Draw();
  return steps;
}

std::shared_ptr<Texture> SdlWindow::Capture() const {
  SDL_GL_MakeCurrent(window_.get(), gl_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  auto tex = ReadGlPixels(drawW_, drawH_);
  if (!tex) Log::Error("sdl: cannot read the window's pixels");
  return tex;
}

// At 50 fps a frame lasts 20 ms: a call 12 ms after frameStart_ sleeps 8 ms. The start then moves
// to the due time, not to the time of waking, so small oversleeps do not add up. With fps at 0 or
// below it does not sleep.
void SdlWindow::PaceFrame(int fps) {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t frame = fps > 0 ? freq / uint64_t(fps) : 0;
  uint64_t now = SDL_GetPerformanceCounter();
  uint64_t due = frameStart_ + frame;
  if (now < due) {
    SDL_Delay(static_cast<Uint32>((due - now) * 1000 / freq));
    frameStart_ = due;
  } else {
    frameStart_ = now;  // late: start afresh rather than rush to catch up
  }
}

}  // namespace engine::sdl
