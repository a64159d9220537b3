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
//
// The level's end (level_end.cpp): a landing check or a destination asks LevelComplete_Call. With
// every ring flown through it is won: the outro camera looks on while the aeroplane brakes, 3 s
// later the progress is stored and the orbit view sweeps aside for 1 s, then the victory page
// opens (Rewards_Tween). Too few rings lose it ("YOU HAVE MISSED STARS"); so does a mid station
// reached with fewer than half of them. Defeat_In opens the defeat page with the reason.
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

  // The level's end (level_end.cpp).
  /// Theme 1, each frame: the brake button shows while the wheels are on a runway.
  void LevelCompleteCheck();
  /// Themes 2 and 3, each frame: stopped on the level's deck or runway wins it.
  void LevelCompleteCheck2();
  void LevelCompleteCheck3();
  /// A mid station reached: stop there with at least half the rings, else the level is lost.
  void MidDestination_check();
  /// A landing or destination: won with every ring flown through, lost without.
  void LevelComplete_Call();
  /// 3 s after a won level: the HUD goes, the progress is stored, the orbit view sweeps.
  void MakeDelayComplete();
  /// The outro's sweep: the orbit view's sideways offset from its height offset to 25 m in 1 s.
  void OrbitCamX();
  void SetOrbitCamX(float value);
  /// The same sweep, for the user interface.
  void LevelCompleteEffect();
  /// The end of the sweep: the victory page.
  void SetOrbitCamFalse();
  /// The progress of a won level: training done, or the next level (and country) opened.
  void CheckLevelComplete_Stuff();
  /// The defeat page with its reason: "Crashed", "notcollected" or "TimeOut".
  void Defeat_In(std::string _reson);

  /// The ground name that wins a level of a theme by stopping on it, or null when the level has
  /// none (theme 1, and the levels of themes 2 and 3 the landing table leaves out).
  static const char* LandingTarget(int theme, int level);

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
  /// Stopped on the theme's landing target while flying: the level is won.
  void CheckLanding(int theme);
  /// Too few rings: the aeroplane brakes to a stop and the level is lost.
  void FailNotCollected();
  /// The outro's camera (the intro's) beside the aeroplane, looking at it.
  void PlaceOutroCamera(GameObject& plane);

  bool stoppedLogged_ = false;  // theme 2 level 7's debug line for a stop is written
};

}  // namespace game
