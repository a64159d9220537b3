#pragma once
// LevelManager: one level run in the gameplay scene. It reads the player's choice (theme, level,
// aeroplane) at creation; on its first frame it makes the aeroplane from its template and stands
// it on the level's start pose ("Pos/<set>/<level>") with the pilot input off, while the task
// pop-up shows. The pop-up's start button starts the passenger intro (none in training), whose end
// assigns the level: the layout ("Levels/<set>/<level>", or "Levels/Help/<level>" in training)
// builds the props, the clock gets the level's time, the camera follows and the pilot takes over.
// While the level runs it brakes a stopping aeroplane and asks the landing check of the theme each
// frame.
//
// Phases: set-up (task pop-up) → intro → flying → mid station / completing / continue offer; see
// the triggers (ring_count.h, star_count.h, destination_point_check.h) for what counts.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/template_ref.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class LevelFullData;

class LevelManager : public Component {
 public:
  static inline Ref<LevelManager> myScript;
  /// The player's aeroplane: the copy made from Flights[Selected_Flight − 1].
  static inline Ref<GameObject> MyPlayer;
  /// Rings the level requires (the ring counter's denominator).
  static inline int TotalRings = 0;
  /// Checkpoints passed.
  static inline int checkPointScore = 0;
  /// A continue offer is open: completion attempts are ignored.
  static inline bool Lfailed = false;
  /// A mid station has been passed: the next intro releases the aeroplane instead of assigning.
  static inline bool ISDestinTemp = false;

  /// Level sets the ten countries share (countries 5 … 9 fly the sets of 0 … 4).
  static constexpr int kLevelSets = 5;
  /// While braking, the velocity moves toward zero by this factor of the frame time each frame.
  static constexpr float kBrakeBlend = 0.01f;

  bool Is_Test = false;     // keep the scene's choice below instead of the stored one
  int Selected_Level = 0;   // level number, 1-based
  int Selected_Flight = 0;  // aeroplane number, 1-based: Flights[Selected_Flight − 1]
  int Selected_Theme = 0;   // 1 destination, 2 ship deck, 3 runway or deck
  Ref<GameObject> Btn_Start;    // hidden when flying begins
  Ref<GameObject> ThrottelObj;  // the throttle lever (a Scrollbar with its InputAxisScrollbar)
  bool Is_LevelStarted = false;    // flying has begun (never cleared)
  bool Is_LevelCompleted = false;  // the completion sequence has reached its end
  Ref<GameObject> LightsObject;    // lights the intro puts on the start pose
  // Per-level tables, index = level number − 1.
  std::vector<float> LevelTime;          // nominal level time (s), for the star rating
  std::vector<TemplateRef> Flights;      // aeroplane templates, index = aeroplane number − 1
  std::vector<std::string> HelpTask;     // task text in training
  Ref<GameObject> pos;                   // the start pose object of this run
  std::vector<std::string> LevelTask;    // task text
  std::vector<Vec3> StarValues;          // coins of the stars: y second, z third
  std::vector<int> TotalStarsInLevel;    // stars that earn the third star
  std::vector<int> TotalRingsInLevel;    // rings, until the layout says
  Ref<GameObject> Victory_Page, Defeat_Page;  // result pages
  Ref<Text> DefeatMeassageTxt;                // the defeat reason
  int CollectedStars = 0;
  int CollectedRings = 0;
  Ref<Rigidbody> RefRigidBody;   // its constraints are copied onto the aeroplane while braking
  Ref<GameObject> Skip_btn;      // the intro's skip button
  Ref<Transform> SavePointPos;   // the respawn pose: the start, then each checkpoint passed
  Ref<Camera> MainCamm;          // the chase camera
  Ref<LevelFullData> _LFULLDATA; // the loaded layout's numbers
  bool ApplyBrakes = false;      // brake the aeroplane each frame
  int country_name = 0;          // the level set number, 1 … 5
  int child_name = 0;            // the level number in resource paths

  void Awake() override;
  void Start() override;
  void Update() override;

  /// The task pop-up's start: in training the level at once, otherwise the intro.
  void StartBusScene();
  /// The skip button and the back key during the intro.
  void SkipIntro();
  /// Flying begins: the layout, the clock, the camera, the pilot.
  void AssignLevelTask();
  /// The presets of theme 2 levels (full throttle on 10, engine failure on 7).
  void AssignFlightValues2();
  /// Releases the aeroplane (brakes off, free, dynamic).
  void StartPlane();
  /// Freezes the aeroplane where it is.
  void StopPlane();
  /// After a mid station: the intro again, ending by releasing the aeroplane.
  void StartNextBusScene();

  /// The level set number (1 … 5) of a country index (0 … 9).
  static int LevelSetOf(int countryIndex);
  /// Entry `number` − 1 of a per-level table, or null (logged, naming the table) when the level
  /// number lies outside it.
  template <class T>
  const T* TableEntry(const std::vector<T>& table, const char* tableName, int number) const {
    if (number >= 1 && size_t(number) <= table.size()) return &table[size_t(number) - 1];
    ReportOutside(tableName, number, table.size());
    return nullptr;
  }

  static void describe(TypeInfo<LevelManager>& t);

 private:
  bool Training() const;
  /// Stands the aeroplane on the start pose (the pose object's local position and rotation).
  void PutOnStartPose();
  /// The intro has ended (or there is none): assign the level, or release the aeroplane after a
  /// mid station.
  void IntroEnded();
  /// What the back key does while flying.
  void SetFlyingBackAction();
  void ReportOutside(const char* tableName, int number, size_t size) const;

  const MethodDesc* landingCheck_ = nullptr;  // the theme's landing check, once it exists
};

}  // namespace game
