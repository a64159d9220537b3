#pragma once
// GameManager: the in-level game state and the flying HUD's labels. What the level run, the
// objective triggers and the tutorial need of it is here: the game state (AtInGame while flying),
// the ring counter ("3/8"), and the speed and altitude labels with the wing-tip trails and the end
// of the tilt hint, refreshed after every frame's updates while the level runs. The crash and
// time-out continue offers and the buttons that leave the level come with the continue rules.
#include <vector>

#include "platform/core/engine.h"
#include "platform/presentation/trail_renderer.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class GameManager : public Component {
 public:
  enum class GameState { AtInGame = 0, AtPause = 1, AtLevelC = 2, AtLevelF = 3 };

  static inline Ref<GameManager> myScript;
  /// Trails show from this speed (m/s) up.
  static constexpr int kTrailSpeed = 250;
  /// Above this altitude (m) the tilt hint is over.
  static constexpr int kTiltHintAltitude = 200;

  Ref<Text> Text_Speed;
  Ref<Text> Text_Altitude;
  Ref<Text> Text_Collectable;  // the ring counter
  GameState MyGameState = GameState::AtInGame;
  Ref<GameObject> Clouds;  // the cloud layer, switched on on the first frame
  std::vector<Ref<TrailRenderer>> tr;  // every trail of the scene, looked up on the first pass

  void Awake() override { myScript = this; }
  void Start() override;
  void LateUpdate() override;
  /// The ring counter: rings flown through "/" rings the level requires.
  void UpdateCollectText();

  static void describe(TypeInfo<GameManager>& t);
  static void RegisterEnums();

 private:
  int myspeed = -1;          // speed last shown
  int shownAltitude_ = -1;   // altitude last shown
  bool trailsFound_ = false;
  bool trailsOn_ = false;
};

}  // namespace game
