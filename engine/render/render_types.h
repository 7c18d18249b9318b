#pragma once

namespace engine {

// Registers the renderer, effect, animation and sound components under their
// class names (MeshRenderer, SkinnedMeshRenderer, TextMesh, LineRenderer,
// TrailRenderer, ParticleSystem, EffectAutoHide, Animator, AudioSource). Idempotent.
void RegisterRenderTypes();

}  // namespace engine
