/*
 * Ties each presentation component class to the name it is registered under. The names are written
 * out as strings, so renaming a class does not change its registered name, and a further component
 * type needs its own call here.
 */
#include "platform/presentation/register.h"

#include "platform/presentation/animation.h"
#include "platform/presentation/animator.h"
#include "platform/presentation/line_renderer.h"
#include "platform/presentation/minimap.h"
#include "platform/presentation/particle_system.h"
#include "platform/presentation/path_mover.h"
#include "platform/presentation/trail_renderer.h"

namespace platform {

void RegisterPresentationTypes() {
  RegisterType<ParticleSystem>("ParticleSystem");
  RegisterType<TrailRenderer>("TrailRenderer");
  RegisterType<LineRenderer>("LineRenderer");
  RegisterType<Animator>("Animator");
  RegisterType<Animation>("Animation");
  RegisterType<PathMover>("PathMover");
  RegisterType<Minimap>("Minimap");
  RegisterType<MinimapMarker>("MinimapMarker");
}

}  // namespace platform
