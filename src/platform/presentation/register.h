#pragma once
// Registers the presentation components by name: ParticleSystem, TrailRenderer, LineRenderer,
// Animator, Animation, PathMover, Minimap, MinimapMarker.
namespace platform {
void RegisterPresentationTypes();
}  // namespace platform
