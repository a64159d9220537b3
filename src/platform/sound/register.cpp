/*
 * Ties each sound component's class to the name it is registered under.
 */
#include "platform/sound/register.h"

#include "platform/sound/audio_listener.h"
#include "platform/sound/audio_source.h"

namespace platform {

void RegisterSoundTypes() {
  RegisterType<AudioSource>("AudioSource");
  RegisterType<AudioListener>("AudioListener");
}

}  // namespace platform
