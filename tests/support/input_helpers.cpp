/*
 * Steps one frame after an injected press or release, so the scene sees them in separate frames;
 * taps and drags build on that.
 */
#include "support/input_helpers.h"

#include "engine/input/input.h"

using engine::Input;
using engine::Vec2;

void PressAndStep(engine::World& world, Vec2 pos) {
  world.GetService<Input>().InjectPointerDown(pos);
  world.Step(kInputStepSeconds);
}

void ReleaseAndStep(engine::World& world, Vec2 pos) {
  world.GetService<Input>().InjectPointerUp(pos);
  world.Step(kInputStepSeconds);
}

void Tap(engine::World& world, Vec2 pos) {
  PressAndStep(world, pos);
  ReleaseAndStep(world, pos);
}

void Drag(engine::World& world, Vec2 from, Vec2 to, int steps) {
  if (steps < 1) steps = 1;
  PressAndStep(world, from);
  Input& input = world.GetService<Input>();
  // Starts at 1 because the press covered `from`: 5 steps give 0.2, 0.4 and so on to 1.0, `to`
  // itself.
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    input.InjectPointerMove(from + (to - from) * t);
    world.Step(kInputStepSeconds);
  }
  ReleaseAndStep(world, to);
}
