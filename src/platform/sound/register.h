#pragma once
// Registers the sound components by name: AudioSource, AudioListener.
namespace platform {
void RegisterSoundTypes();
}  // namespace platform
