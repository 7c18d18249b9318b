/*
 * Injects pointer and key events between frames and checks what a component sees in Update.
 * KeyProbe records one string per frame because the down and up edges are gone once the frame
 * ends, while held state, position and touch count can be read straight after an injection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

// Writes what Update saw of one key each frame: D (down edge), H (held), U (up edge), '.' for none.
struct KeyProbe : Behaviour {
  KeyCode key = KeyCode::Mouse0;
  std::vector<std::string> frames;
  void Update() override {
    Input& in = Input::Get();
    std::string s;
    if (in.GetKeyDown(key)) s += 'D';
    if (in.GetKey(key)) s += 'H';
    if (in.GetKeyUp(key)) s += 'U';
    frames.push_back(s.empty() ? "." : s);
  }
};

class InputTest : public ::testing::Test {
 protected:
  World world;
  Input& input = world.GetService<Input>();
  KeyProbe* probe = GameObject::Create("Probe")->AddComponent<KeyProbe>();
  void Step() { world.Step(1.0f / 60.0f); }
};

TEST_F(InputTest, PointerEdgesLastOneFrameAfterInjection) {
  Step();
  input.InjectPointerDown({10, 20});
  Step();
  Step();
  // The release frame reads U without H: the key counts as up from the injection on.
  input.InjectPointerUp({30, 40});
  Step();
  Step();
  EXPECT_EQ(probe->frames, (std::vector<std::string>{".", "DH", "H", "U", "."}));
  EXPECT_EQ(input.mousePosition(), (Vec2{30, 40}));
  EXPECT_FALSE(input.GetMouseButtonUp(0)) << "cleared at the end of the frame";
}

TEST_F(InputTest, DownAndUpBetweenTheSameFramesShowBothEdges) {
  input.InjectPointerDown({1, 1});
  input.InjectPointerUp({1, 1});
  Step();
  // Both edges are kept though the key is already up by Update, hence no H.
  EXPECT_EQ(probe->frames, (std::vector<std::string>{"DU"}));
}

TEST_F(InputTest, KeysFollowTheSameEdgesAndIgnoreRepeats) {
  probe->key = KeyCode::RightArrow;
  input.InjectKeyDown(KeyCode::RightArrow);
  Step();
  // A down for a key already held adds no new edge, so the second frame reads H and not DH.
  input.InjectKeyDown(KeyCode::RightArrow);  // auto-repeat from the window
  Step();
  input.InjectKeyUp(KeyCode::RightArrow);
  input.InjectKeyUp(KeyCode::RightArrow);
  Step();
  EXPECT_EQ(probe->frames, (std::vector<std::string>{"DH", "H", "U"}));
  EXPECT_FALSE(input.GetKey(KeyCode::LeftArrow));
}

TEST_F(InputTest, TouchCountAndMousePosition) {
  EXPECT_EQ(input.touchCount(), 0);
  input.InjectPointerDown({100, 200});
  EXPECT_EQ(input.touchCount(), 1);
  input.InjectPointerMove({150, 250});
  EXPECT_EQ(input.mousePosition(), (Vec2{150, 250}));
  EXPECT_TRUE(input.GetKey(KeyCode::Mouse0)) << "the pointer is mouse button 0";
  input.InjectPointerUp({150, 250});
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ReleaseAllLetsGoOfHeldKeys) {
  input.InjectKeyDown(KeyCode::Space);
  input.InjectPointerDown({5, 5});
  Step();
  // Acts like an up for each held key, so the up edges can be read without a further frame.
  input.ReleaseAll();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.anyKey());
}

TEST_F(InputTest, EachWorldHasItsOwnInput) {
  input.InjectKeyDown(KeyCode::A);
  {
    // The newest World answers Input::Get(); when other leaves scope, the outer one answers again
    // with its key still held.
    World other;
    EXPECT_FALSE(Input::Get().GetKey(KeyCode::A));
  }
  EXPECT_TRUE(Input::Get().GetKey(KeyCode::A));
}

}  // namespace
