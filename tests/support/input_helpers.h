#pragma once
// Drives the real input path from tests: inject, then step frames.
// Global on purpose: every test executable links these.
#include "engine/core/engine.h"
#include "engine/core/math.h"

inline constexpr float kInputStepSeconds = 1.0f / 60.0f;

// Press in one frame, release in the next.
void Tap(engine::World& world, engine::Vec2 pos);
// Press at from, move to `to` over `steps` frames, release there.
void Drag(engine::World& world, engine::Vec2 from, engine::Vec2 to, int steps = 5);
// Press (and hold) at pos for one frame.
void PressAndStep(engine::World& world, engine::Vec2 pos);
void ReleaseAndStep(engine::World& world, engine::Vec2 pos);
