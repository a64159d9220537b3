#pragma once
// The player's sound switches and the buttons' click sound. Two independent switches:
// Sound_RS sets the overall volume (1 or 0) and stores "true" / "false" under its key;
// SwichSound pauses or resumes all audio and stores "AudioPaused" (1 / 0). SoundFx, put on a
// button, plays the button sound on each click.
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

/// The labelled switch: a picture and a label for on and off.
class Sound_RS : public Component {
 public:
  static inline Ref<Sound_RS> myScript;

  Ref<Image> SoundBtn;
  std::string Sound_Off_Texture, Sound_On_Texture;
  std::string SoundS;        // the stored value last read
  std::string Prefs_String;  // the key it stores under
  Ref<Text> Text_Sound;
  std::string Text_Sound_On, Text_Sound_Off;

  void Awake() override;
  void Start() override;
  /// The button: on → off → on; a stored value that is neither "true" nor "false" stays.
  void CheckSound();

  static void describe(TypeInfo<Sound_RS>& t);

 private:
  void Show(bool on);
};

/// The two-icon switch: sprites[0] shows while sound plays, sprites[1] while it is paused.
class SwichSound : public Component {
 public:
  std::array<Ref<GameObject>, 2> sprites;

  void OnEnable() override;
  void Switch();

  static void describe(TypeInfo<SwichSound>& t);
};

/// The button sound on every click of the button on its object.
class SoundFx : public Component {
 public:
  void Start() override;
  void PlayClick();

  static void describe(TypeInfo<SoundFx>& t);
};

}  // namespace game
