#pragma once
// Drawing with no window: OpenGL on Mesa's surfaceless EGL into a framebuffer.
// Needs no display and no GPU, so screenshots and picture tests run anywhere.
#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/assets/texture.h"

namespace engine::sdl {

// What the World holds now, drawn at the screen's size. The World's render
// counters hold this frame afterwards; who counts later frames is unchanged.
std::shared_ptr<Texture> RenderToTexture(World& world);
// The same, written as a PNG file; false (and an error line) when it cannot be written.
bool RenderToPng(World& world, const std::filesystem::path& path);

}  // namespace engine::sdl
