/*
 * Ties the strings used in content to the physics enums and component classes. One call registers
 * three enums first and then seven component types, and it keeps no state of its own.
 */
#include "platform/physics/register.h"

#include "platform/core/type_info.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"

namespace platform {

void RegisterPhysicsTypes() {
  // The enums go in ahead of the components that hold them as fields, as Rigidbody does with
  // collisionDetection.
  RegisterEnum<CollisionDetection>({{"Discrete", CollisionDetection::Discrete}, {"Continuous", CollisionDetection::Continuous}});
  RegisterEnum<CapsuleAxis>({{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
  RegisterEnum<ForceMode>({{"Force", ForceMode::Force},
                           {"Acceleration", ForceMode::Acceleration},
                           {"Impulse", ForceMode::Impulse},
                           {"VelocityChange", ForceMode::VelocityChange}});
  // These strings are the type names content uses, so changing one breaks content that names it.
  RegisterType<Rigidbody>("Rigidbody");
  RegisterType<BoxCollider>("BoxCollider");
  RegisterType<SphereCollider>("SphereCollider");
  RegisterType<CapsuleCollider>("CapsuleCollider");
  RegisterType<MeshCollider>("MeshCollider");
  RegisterType<TerrainCollider>("TerrainCollider");
  RegisterType<WheelCollider>("WheelCollider");
}

}  // namespace platform
