/*
 * Puts the public physics interface in front of one PhysicsScene, which holds the settings and
 * does the stepping and ray casting. Changes to what may collide go into the scene's filters first
 * and then reset the affected pairs, so that existing contacts follow the new rule. At scene start
 * the defaults are restored before the scene's own settings are laid over them; after that, each
 * PhysicsStep stage advances the simulation once.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/codec.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"

namespace platform {
namespace {

btCollisionObject* BulletObjectOf(const Collider& c, const detail::ColliderState* s) {
  (void)c;
  // A collider without state has no Bullet object, and the result is null.
  if (!s) return nullptr;
  // A Compound collider is represented by its body's collision object; the other placements use
  // the collider's own.
  if (s->placement == detail::ColliderState::Placement::Compound) return s->body->body.get();
  return s->object.get();
}

// A layer in settings: a number 0 … 31 or a layer name of project.json; -1 when neither.
int SettingsLayer(const Json& j, World& world) {
  if (j.is_number_integer()) {
    const int layer = j.get<int>();
    return layer >= 0 && layer < kLayerCount ? layer : -1;
  }
  // A name that is not found has to come back negative, as the caller tests only for values below
  // 0.
  return j.is_string() ? world.GetResources().LayerByName(j.get<std::string>()) : -1;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<detail::PhysicsScene>()) {}

// Defined here because the header only forward-declares PhysicsScene, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::Gravity() const { return scene_->gravity; }
void PhysicsWorld::SetGravity(Vec3 metresPerSecondSquared) {
  // A NaN or infinity in one component makes the sum non-finite, so a single test covers all
  // three; such a vector leaves the old gravity in place.
  if (std::isfinite(metresPerSecondSquared.x + metresPerSecondSquared.y + metresPerSecondSquared.z))
    scene_->SetGravity(metresPerSecondSquared);
}

bool PhysicsWorld::QueriesHitTriggers() const { return scene_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { scene_->queriesHitTriggers = hit; }

bool PhysicsWorld::LayersCollide(int a, int b) const { return scene_->layers.Collides(a, b); }
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  // Resetting covers all pairs of the scene, so a call that changes nothing returns before it.
  if (scene_->layers.Collides(a, b) == collide) return;
  scene_->layers.Set(a, b, collide);
  scene_->ResetAllPairs();
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  // A collider cannot be paired with itself, and a repeated call must not throw away contacts or
  // wake bodies for nothing.
  if (&a == &b || IsCollisionIgnored(a, b) == ignore) return;
  scene_->SetIgnored(detail::IdOf(a), detail::IdOf(b), ignore);
  // Contacts made before the change are thrown away so that the pair is looked at afresh.
  scene_->ResetPairs(BulletObjectOf(a, a.state_.get()));
  scene_->ResetPairs(BulletObjectOf(b, b.state_.get()));
  // Bullet does not simulate sleeping bodies, so one resting on the other collider would stay
  // where it is after the pair starts being ignored.
  scene_->WakeBodiesOf(a);
  scene_->WakeBodiesOf(b);
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
  return scene_->IsIgnored(detail::IdOf(a), detail::IdOf(b));
}

void PhysicsWorld::SetSimulationEnabled(bool enabled) { scene_->simulationEnabled = enabled; }
bool PhysicsWorld::SimulationEnabled() const { return scene_->simulationEnabled; }

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggers triggers) const {
  detail::PhysicsScene::RayOptions options;
  options.layerMask = layerMask;
  // The world default is looked up at each call, so a later SetQueriesHitTriggers affects the next
  // cast. Otherwise only Collide gives true, and Ignore gives false.
  options.hitTriggers = triggers == QueryTriggers::UseWorldDefault ? scene_->queriesHitTriggers
                                                                    : triggers == QueryTriggers::Collide;
  return scene_->Raycast(origin, direction, maxDistance, options, &hit);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                           QueryTriggers triggers) const {
  // The scene's result is filled in as usual and dropped; only whether something was hit is
  // returned.
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

size_t PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                                uint32_t layerMask, QueryTriggers triggers) const {
  detail::PhysicsScene::RayOptions options;
  options.layerMask = layerMask;
  options.hitTriggers = triggers == QueryTriggers::UseWorldDefault ? scene_->queriesHitTriggers
                                                                    : triggers == QueryTriggers::Collide;
  return scene_->RaycastAll(origin, direction, maxDistance, options, hits);
}

size_t PhysicsWorld::BodyCount() const { return scene_->BodyCount(); }

size_t PhysicsWorld::ColliderCount() const {
  // Sync comes before counting, so the count is of the scene as Sync leaves it. This const method
  // can still change the scene, as constness does not reach through the unique_ptr.
  scene_->Sync();
  return scene_->ColliderCount();
}

void PhysicsWorld::OnStage(FrameStage stage, World& world) {
  // Other stages are ignored. The step length is the fixed one, not the time of the rendered
  // frame.
  if (stage == FrameStage::PhysicsStep) scene_->Step(world.GetTime().FixedDeltaTime());
}

void PhysicsWorld::OnSceneStart(const SceneInfo& scene, const Json& settings, World& world) {
  // Every scene starts from the defaults; the simulation switch stays as the game left it.
  scene_->SetGravity({0, -9.81f, 0});
  scene_->queriesHitTriggers = true;
  scene_->layers.Reset();

  const std::string file = "content/scenes/" + scene.name + ".json: /settings/physics";
  const auto warn = [&](const std::string& at, const std::string& message) {
    world.GetLog().Write(file + at + ": " + message + " (ignored)");
  };
  const auto it = settings.find("physics");
  if (it == settings.end()) {
    // The layer table has just been reset and may differ from the previous scene's, so pairs are
    // reset even when there is nothing to read.
    scene_->ResetAllPairs();
    return;
  }
  if (!it->is_object()) {
    warn("", "expects an object of physics settings, got " + DescribeJson(*it));
    return;
  }
  // Keys are handled independently: a bad value is logged and skipped, and the remaining keys
  // still apply.
  for (const auto& [key, value] : it->items()) {
    if (key == "gravity") {
      // Check has to pass before the three elements are indexed and converted.
      if (const std::string e = Codec<Vec3>::Check(value); !e.empty()) warn("/gravity", e);
      else scene_->SetGravity({value[0].get<float>(), value[1].get<float>(), value[2].get<float>()});
    } else if (key == "queriesHitTriggers") {
      if (value.is_boolean()) scene_->queriesHitTriggers = value.get<bool>();
      else warn("/queriesHitTriggers", "expects true or false, got " + DescribeJson(value));
    } else if (key == "ignoreLayerCollisions") {
      if (!value.is_array()) {
        warn("/ignoreLayerCollisions", "expects a list of layer pairs [[a, b], …], got " + DescribeJson(value));
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i) {
        const Json& pair = value[i];
        // The index is zero-based, so a fault in the second pair is reported at
        // /ignoreLayerCollisions/1.
        const std::string at = "/ignoreLayerCollisions/" + std::to_string(i);
        if (!pair.is_array() || pair.size() != 2) {
          warn(at, "expects a pair of layers [a, b], got " + DescribeJson(pair));
          continue;
        }
        const int a = SettingsLayer(pair[0], world), b = SettingsLayer(pair[1], world);
        if (a < 0 || b < 0) {
          warn(at, "expects layers 0 … 31 or layer names of project.json, got " + pair.dump());
          continue;
        }
        // Written straight to the table instead of through SetLayersCollide, which would reset all
        // pairs for each entry; one reset after the loop serves the whole list.
        scene_->layers.Set(a, b, false);
      }
    } else {
      warn("/" + key, "unknown physics setting (known: gravity, queriesHitTriggers, ignoreLayerCollisions)");
    }
  }
  scene_->ResetAllPairs();
}

}  // namespace platform
