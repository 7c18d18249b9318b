/*
 * Passes the render, effect, animation and sound component classes to RegisterComponentType, each
 * under a string equal to its class name.
 */
#include "engine/render/render_types.h"

#include "engine/render/camera.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/assets/serialize.h"

namespace engine {

void RegisterRenderTypes() {
  RegisterComponentType<MeshRenderer>("MeshRenderer");
  RegisterComponentType<OverlayCamera>("OverlayCamera");
  // SkinnedMeshRenderer adds no members to MeshRenderer but is a type of its own, so it needs its
  // own entry to be registered under its own name.
  RegisterComponentType<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  RegisterComponentType<TextMesh>("TextMesh");
  RegisterComponentType<LineRenderer>("LineRenderer");
  RegisterComponentType<TrailRenderer>("TrailRenderer");
  RegisterComponentType<ParticleSystem>("ParticleSystem");
  RegisterComponentType<EffectAutoHide>("EffectAutoHide");
  RegisterComponentType<Animator>("Animator");
  RegisterComponentType<AudioSource>("AudioSource");
}

}  // namespace engine
