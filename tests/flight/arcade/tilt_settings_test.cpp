// The player's tilt options: what the stored settings do to the tilt input's axis, and the named
// buttons (F2 … F5 on a desktop) that change them, kept across runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "flight/arcade/tilt_input.h"
#include "flight/arcade/tilt_settings.h"
#include "flight_fixture.h"
#include "platform/settings/settings.h"
#include "platform/ui/text.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;
using game::TiltInput;
using game::TiltSettings;
using Around = TiltInput::AxisOptions;

namespace {

/// A device acceleration (g, device axes) whose roll angle is `rollDegrees` and, while the roll
/// is within ±90°, whose pitch angle is `pitchDegrees` (beyond, the device is upside down: 180°
/// more pitch).
Vec3 Attitude(float rollDegrees, float pitchDegrees) {
  const float r = rollDegrees * kDegToRad, p = pitchDegrees * kDegToRad;
  // Both y and z carry cos r, so z / -y stays tan p whatever the roll, and x / -y is tan r.
  // Normalizing keeps those ratios and only sets the length to 1 g: Attitude(0, 0) gives {0, -1,
  // 0}, a device held level.
  return glm::normalize(Vec3{std::sin(r), -std::cos(r), std::cos(r) * std::tan(p)});
}

// Fixture with one roll and one pitch tilt feeding two virtual axes, "Mouse X" and "Mouse Y". Both
// are already awake when a test body starts, so options written straight to the store need a
// re-enable, while those set through TiltSettings reach them at once.
class TiltOptions : public FlightTest {
 protected:
  void SetUp() override {
    // This flag is static and the lock test leaves it false, so it is set again before each test
    // here.
    game::ControlPoint::EnableControls = true;
    Ground(0);
    plane = &Plane({0, 500, 0});  // high enough for roll tilt
    plane->Move(0, 0.0001f, 0, 0, false);
    roll = &MakeTilt("Roll", Around::ForwardAxis, "Mouse X");
    pitch = &MakeTilt("Pitch", Around::SidewaysAxis, "Mouse Y");
  }
  TiltInput& MakeTilt(const char* name, Around around, const char* axis) {
    GameObject& o = world.CreateObject(name);
    // Inactive until the axis and its name are filled in, so the component first wakes with its
    // mapping complete.
    o.SetActive(false);
    auto& tilt = o.AddComponent<TiltInput>();
    tilt.tiltAroundAxis = around;
    tilt.mapping.axisName = axis;
    o.SetActive(true);
    return tilt;
  }
  /// Holds the device at an attitude for a frame; returns the roll and pitch axes.
  std::pair<float, float> Hold(float rollDegrees, float pitchDegrees) {
    // The axes are written by the tilt components during the frame, so the attitude has to be set
    // before it and the axes read after it.
    input->SetAcceleration(Attitude(rollDegrees, pitchDegrees));
    Frames(1);
    return {game::VirtualInput::GetAxis("Mouse X"), game::VirtualInput::GetAxis("Mouse Y")};
  }
  Settings& Store() { return *world.Get<Settings>(); }

  game::AeroplaneController* plane = nullptr;
  TiltInput* roll = nullptr;
  TiltInput* pitch = nullptr;
};

// One row of stored options, an attitude and the axes it must give. An axis is the angle from
// level over the full tilt angle, 25° at 100 %. With nothing stored, roll 10° gives 10 / 25 = 0.4,
// and pitch 10° plus the scene's offset of 5° gives 15 / 25 = 0.6. At 200 % the full angle is
// 12.5°, so roll 5° gives 0.4 as well.
struct StoredCase {
  const char* name;
  int sensitivity;     // stored "TiltSensitivity"; 0: none stored
  int invert;          // stored "TiltInvertPitch"
  float centreRoll, centrePitch;  // stored centre in degrees; NAN: none
  float holdRoll, holdPitch;      // device attitude, degrees
  float rollAxis, pitchAxis;      // expected axis values
};

class Stored : public TiltOptions, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(Stored, SettingsStoredBeforeTheTiltWakesShapeItsAxes) {
  const StoredCase& c = GetParam();
  if (c.sensitivity) Store().SetInt(TiltSettings::kSensitivityKey, c.sensitivity);
  Store().SetInt(TiltSettings::kInvertPitchKey, c.invert);
  // Only the roll is tested for NAN, so a row must give both centre angles or neither.
  if (!std::isnan(c.centreRoll)) {
    // Centres are stored as whole hundredths of a degree: -30° becomes -3000.
    Store().SetInt(TiltSettings::kCentreRollKey, int(std::lround(c.centreRoll * 100)));
    Store().SetInt(TiltSettings::kCentrePitchKey, int(std::lround(c.centrePitch * 100)));
  }
  // SetUp enabled both tilts before anything was stored; switching them off and on makes them read
  // the store again.
  roll->SetEnabled(false), roll->SetEnabled(true);  // woken with the stored options
  pitch->SetEnabled(false), pitch->SetEnabled(true);
  pitch->centreAngleOffset = 5;  // the scene's level; a stored centre takes its place
  const auto [rollAxis, pitchAxis] = Hold(c.holdRoll, c.holdPitch);
  EXPECT_NEAR(rollAxis, c.rollAxis, 1e-3f);
  EXPECT_NEAR(pitchAxis, c.pitchAxis, 1e-3f);
}

// In the last row the roll goes from a centre of 170° to -170°, which is 20° the short way and not
// -340°: 20 / 25 = 0.8. That roll is beyond 90°, so a held pitch of 0° reads as 180°, which equals
// the stored centre and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stored,
    ::testing::Values(
        StoredCase{"NothingStoredIsTheScenesTilt", 0, 0, NAN, NAN, 10, 10, 0.4f, 0.6f},
        StoredCase{"DoubleSensitivityHalvesTheFullTiltAngle", 200, 0, NAN, NAN, 5, -10, 0.4f, -0.4f},
        StoredCase{"SensitivityAbove300IsHeldThere", 5000, 0, NAN, NAN, 5, 0, 0.6f, 0.6f},
        StoredCase{"SensitivityBelow50IsHeldThere", 10, 0, NAN, NAN, 10, 0, 0.2f, 0.1f},
        StoredCase{"InvertTurnsPitchRoundAndLeavesRoll", 0, 1, NAN, NAN, 10, 10, 0.4f, -0.6f},
        StoredCase{"AStoredCentreIsLevelInsteadOfTheOffset", 0, 0, 20, -30, 20, -30, 0, 0},
        StoredCase{"AngleFromTheCentre", 0, 0, 20, -30, 30, -20, 0.4f, 0.4f},
        StoredCase{"InvertedAboutTheCentre", 0, 1, 0, 30, 0, 40, 0, -0.4f},
        StoredCase{"TheShortWayRoundTheCentre", 0, 0, 170, 180, -170, 0, 0.8f, 0}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(TiltOptions, RecentreMakesThePresentAttitudeLevelAndTheAxesFollowEachChangeAtOnce) {
  EXPECT_NEAR(Hold(12, -8).first, 0.48f, 1e-3f);
  ASSERT_TRUE(TiltSettings::Recentre(world));
  EXPECT_EQ(Store().GetInt(TiltSettings::kCentreRollKey), 1200);
  EXPECT_EQ(Store().GetInt(TiltSettings::kCentrePitchKey), -800);
  auto [r, p] = Hold(12, -8);
  EXPECT_NEAR(r, 0, 1e-3f) << "held as it was: level now";
  EXPECT_NEAR(p, 0, 1e-3f);
  // Measured from the new centre of (12°, -8°), this attitude is -10° of roll and +10° of pitch,
  // so -0.4 and 0.4 over 25°.
  std::tie(r, p) = Hold(2, 2);
  EXPECT_NEAR(r, -0.4f, 1e-3f);
  EXPECT_NEAR(p, 0.4f, 1e-3f);

  EXPECT_EQ(TiltSettings::SetSensitivity(world, 150), 150);
  TiltSettings::SetInvertPitch(world, true);
  // At 150 % the full angle is 25 / 1.5 = 16.7°, so the same 10° now gives 0.6. Inversion changes
  // the sign of the pitch alone; the roll was negative already.
  std::tie(r, p) = Hold(2, 2);
  EXPECT_NEAR(r, -0.6f, 1e-3f) << "no re-enabling needed";
  EXPECT_NEAR(p, -0.6f, 1e-3f);
  EXPECT_NEAR(pitch->EffectiveFullTiltAngle(), 25.0f / 1.5f, 1e-4f);

  // A zero vector has no direction to take angles from. Recentre must then report false and keep
  // the centre stored earlier.
  input->SetAcceleration({0, 0, 0});
  EXPECT_FALSE(TiltSettings::Recentre(world)) << "no accelerometer: nothing to recentre on";
  EXPECT_EQ(Store().GetInt(TiltSettings::kCentreRollKey), 1200);
}

TEST_F(TiltOptions, TheLocksStillCentreTheAxesWhateverTheOptions) {
  TiltSettings::SetSensitivity(world, 300);
  Hold(10, 10);
  TiltSettings::Recentre(world);  // a centre away from the device's level
  game::ControlPoint::EnableControls = false;
  // This is 10° past the centre on both axes at 300 %, far from zero if the lock did not hold. The
  // comparison is exact because a locked axis is centred, not merely small.
  const auto [r, p] = Hold(20, 20);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(p, 0);
}

TEST(TiltOptionsAcrossRuns, TheNamedButtonsChangeThemAndTheNextRunStartsWithThem) {
  TempContent data;
  // Each call builds a fresh World and destroys it on return. Only the data directory, which
  // outlives both calls, carries the settings over. A failed ASSERT leaves just this lambda, so
  // `play` is skipped for that run.
  const auto run = [&](const std::function<void(World&, DeviceInput&)>& play) {
    app::RegisterAllTypes();
    World world(WorldOptions{GameContent(), false});
    app::EngineServicesOptions options;
    options.dataDir = data.Root();
    options.seed = 1;
    app::AddEngineServices(world, std::move(options));
    ASSERT_TRUE(world.Scenes().LoadImmediately("FlightSandbox"));
    world.Frame(1.0 / 60);
    play(world, *world.Get<DeviceInput>());
  };
  const auto press = [](World& world, DeviceInput& input, const char* key) {
    input.SetKey(key, true);
    world.Frame(1.0 / 60);
    // The frame with the key up is what lets a second press of the same key, such as F4 twice,
    // count as a new one.
    input.SetKey(key, false);
    world.Frame(1.0 / 60);
  };
  const auto status = [](World& world) { return world.Find("Canvas/TiltStatus")->GetComponent<Text>()->text; };

  run([&](World& world, DeviceInput& input) {
    input.SetAcceleration(Attitude(6, 4));
    press(world, input, "F2");
    EXPECT_EQ(status(world), "Tilt recentred");
    // Each press moves the sensitivity by 25 points: 100 to 150 with two of F4, then back to 125
    // with F3.
    press(world, input, "F4");
    press(world, input, "F4");
    EXPECT_EQ(status(world), "Tilt sensitivity 150 %");
    press(world, input, "F3");
    EXPECT_EQ(status(world), "Tilt sensitivity 125 %");
    press(world, input, "F5");
    EXPECT_EQ(status(world), "Pitch inverted");
    for (int i = 0; i < 60 * 3; ++i) world.Frame(1.0 / 60);
    EXPECT_EQ(status(world), "") << "the notice goes after a few seconds";
  });
  run([&](World& world, DeviceInput& input) {
    const TiltSettings kept = TiltSettings::Load(world);
    EXPECT_EQ(kept.sensitivityPercent, 125);
    EXPECT_TRUE(kept.invertPitch);
    EXPECT_TRUE(kept.hasCentre);
    EXPECT_NEAR(kept.centreRollDegrees, 6, 0.01f);
    // The sandbox's pitch tilt woke with them: 4° more pitch than when recentred reads
    // inverted, over 25° / 1.25.
    input.SetAcceleration(Attitude(6, 8));
    world.Frame(1.0 / 60);
    EXPECT_NEAR(game::VirtualInput::GetAxis("Mouse Y"), -4 / 20.0f, 1e-3f);
    // F5 toggles, so pressing it on the kept inverted pitch turns inversion off, and Load sees the
    // change in the same run.
    press(world, input, "F5");
    EXPECT_FALSE(TiltSettings::Load(world).invertPitch);
  });
}

}  // namespace
