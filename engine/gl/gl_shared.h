#pragma once
// What the GL renderer's stages share (its programs, meshes, batches and
// UI): the light, what counts as unseen, and how colours are packed.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine::sdl::gldraw {

// Light from above, a little from the viewer's left and front.
inline const Vec3 kLight = Vec3{-0.35f, 0.85f, -0.4f}.Normalized();
inline constexpr float kAmbient = 0.5f;
inline constexpr float kDiffuse = 0.5f;
inline constexpr float kInvisible = 0.002f;
// Mesh modes of the lit shader.
inline constexpr int kLit = 0, kLitBothSides = 1;

// Whether the box lies wholly outside what viewProj takes into clip space.
bool OffScreen(const Mat4& viewProj, const RenderBounds& b);
// Whether the box lies wholly inside it, in front of the eye.
bool WithinClip(const Mat4& viewProj, const RenderBounds& b);

inline uint8_t Byte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace engine::sdl::gldraw
