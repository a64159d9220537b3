#pragma once
// Registers the physics components by name (Rigidbody, BoxCollider, SphereCollider,
// CapsuleCollider, MeshCollider, TerrainCollider, WheelCollider) and their enums, for content.
namespace platform {

void RegisterPhysicsTypes();

}  // namespace platform
