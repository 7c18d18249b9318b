// The window front end on a display (xvfb-run on machines without one):
// screen size, events into Input, drawing, closing and real time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "app/pixels.h"
#include "engine/input/input.h"
#include "engine/render/render_stats.h"
#include "engine/core/screen.h"
#include "engine/sdl/sdl_window.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Each test gets its own World and a real 300 by 500 window opened on it. Tests put events on
// SDL's own queue and then step the world, so what they check has gone the whole way from the
// queue to Input.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping inside SetUp also skips the test body, but TearDown still runs; window is then null
    // and reset() does nothing.
    if (!UseWindowDrivers()) GTEST_SKIP() << "no display: these run under xvfb-run";
    window = sdl::SdlWindow::Open(world, {.width = 300, .height = 500, .title = "test"});
    ASSERT_TRUE(window);
    // Whatever opening the window queued, the display's own pointer and focus news included.
    for (int i = 0; i < 5; ++i) {
      // Window events can arrive a little after the window opens, so one flush is not enough. Five
      // rounds of wait, pump and flush cover about 50 ms; a stray pointer event left behind could
      // change the position a test reads.
      SDL_Delay(10);
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
  }
  void TearDown() override { window.reset(); }

  // Coordinates are SDL's, with y counted down from the top edge. The state field is derived from
  // the type so that the two agree, as in a real event.
  void PushButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    // SDL copies the event into its queue, so a local variable is enough here.
    SDL_PushEvent(&e);
  }
  void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  // What the frame's behaviours saw: edges last only for the frame after the events.
  struct Seen {
    bool down = false, held = false, up = false;
    Vec2 position;
  };
  // Runs exactly one frame and reads Input from a hook in its Update phase, where behaviours would
  // read it. Reading after Step() could miss the edges.
  Seen StepWatching(KeyCode key = KeyCode::Mouse0) {
    Seen seen;
    int hook = world.AddHook(FramePhase::Update, 0, [&] {
      Input& in = Input::Get();
      seen = {in.GetKeyDown(key), in.GetKey(key), in.GetKeyUp(key), in.mousePosition()};
    });
    Step();
    // The hook holds references to seen and key, which are gone once this returns, so it must not
    // outlive the call.
    world.RemoveHook(hook);
    return seen;
  }
  void Step() { world.Step(1.0f / 60.0f); }

  World world{EngineConfig{.screenWidth = 1080, .screenHeight = 1920}};
  std::unique_ptr<sdl::SdlWindow> window;
};

// The world was configured for 1080 by 1920, so 300 by 500 can only have come from the window.
TEST_F(SdlWindowTest, TheScreenTakesTheWindowsDrawableSize) {
  EXPECT_EQ(Screen::Get().width(), 300);
  EXPECT_EQ(Screen::Get().height(), 500);
  EXPECT_TRUE(world.GetService<RenderStats>().claimedByBackend());
}

TEST_F(SdlWindowTest, APressComesInWithYFromTheBottom) {
  PushButton(SDL_MOUSEBUTTONDOWN, 30, 100);
  Seen pressed = StepWatching();
  EXPECT_TRUE(pressed.down);
  // 100 down from the top of a 500 high window is 500 - 100 = 400 up from the bottom; the release
  // at 450 gives 50 in the same way.
  EXPECT_EQ(pressed.position, (Vec2{30, 400}));
  PushButton(SDL_MOUSEBUTTONUP, 60, 450);
  Seen released = StepWatching();
  EXPECT_TRUE(released.up);
  EXPECT_FALSE(released.held);
  EXPECT_EQ(released.position, (Vec2{60, 50}));
}

TEST_F(SdlWindowTest, AQuickClickIsHeldForOneFrameBeforeItsRelease) {
  // Both events are queued before any step, so one frame finds press and release together. The
  // release has to wait for the next frame, or a behaviour polling the held state would miss the
  // click.
  PushButton(SDL_MOUSEBUTTONDOWN, 10, 10);
  PushButton(SDL_MOUSEBUTTONUP, 10, 10);
  Seen first = StepWatching();
  EXPECT_TRUE(first.down);
  EXPECT_TRUE(first.held);
  EXPECT_FALSE(first.up);
  Seen second = StepWatching();
  EXPECT_TRUE(second.up);
  EXPECT_FALSE(second.held);
}

TEST_F(SdlWindowTest, KeysMapToKeyCodes) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  const Case cases[] = {{SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
                        {SDLK_0, KeyCode::Alpha0},      {SDLK_9, KeyCode::Alpha9},
                        {SDLK_SPACE, KeyCode::Space},   {SDLK_ESCAPE, KeyCode::Escape},
                        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RSHIFT, KeyCode::RightShift}};
  for (const Case& c : cases) {
    PushKey(SDL_KEYDOWN, c.sdl);
    // Press and release each get a frame of their own, so each edge is seen alone.
    EXPECT_TRUE(StepWatching(c.key).down) << SDL_GetKeyName(c.sdl);
    PushKey(SDL_KEYUP, c.sdl);
    EXPECT_TRUE(StepWatching(c.key).up) << SDL_GetKeyName(c.sdl);
  }
}

TEST_F(SdlWindowTest, EachFrameIsDrawnAndClosingEndsTheLoop) {
  Step();
  auto frame = window->Capture();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 300);
  EXPECT_EQ(frame->height, 500);
  // The middle of the 300 by 500 frame.
  Color c = PixelAt(*frame, {150, 250});
  EXPECT_LT(c.r, 0.3f) << "the cleared background, not white";
  window->Present();
  EXPECT_FALSE(window->closed());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The quit event only takes effect when a step reads the queue, so closed() is checked on both
  // sides of it.
  Step();
  EXPECT_TRUE(window->closed());
}

}  // namespace

namespace {

// The frame loop of the executable on real time: 3 s of it advance the game
// clock by 3 s (within 5 %), however long each frame takes to draw.
TEST_F(SdlWindowTest, ThreeSecondsOfRealTimeAdvanceTheGameByThreeSeconds) {
  constexpr float kStep = 1.0f / 60.0f;
  Time& time = world.time();
  // The game clock may not start at zero, so only the difference counts.
  const float before = time.time();
  const auto start = std::chrono::steady_clock::now();
  window->StepAndDraw(kStep);  // the clock starts at the first frame
  const auto deadline = start + std::chrono::seconds(3);
  int frames = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    window->StepAndDraw(kStep);
    window->Present();
    window->PaceFrame(60);
    ++frames;
  }
  // Measured again after the loop, because the last frame can end past the deadline. For 3 s the
  // allowed gap is 0.15 s.
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double game = time.time() - before;
  EXPECT_NEAR(game, real, 0.05 * real) << frames << " frames drawn";
}

}  // namespace
