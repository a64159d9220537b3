#pragma once
// Registers the render library's component types (Camera, Light, MeshRenderer, Terrain) and
// its enum names; once at start-up, before the first scene loads.
namespace platform {
void RegisterRenderTypes();
}  // namespace platform
