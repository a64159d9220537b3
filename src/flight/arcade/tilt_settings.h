#pragma once
// TiltSettings: the player's own tilt options, kept in the settings store under keys of their own
// and read by every TiltInput when it wakes and whenever they change through this API.
//
//   "TiltSensitivity"  integer, percent (50 … 300, default 100): a full axis value comes at the
//                      scene's full-tilt angle × 100 / percent (200: at half the tilt)
//   "TiltInvertPitch"  integer 1 / 0: pitch tilt works the other way round
//   "TiltCentreRoll", "TiltCentrePitch"  integers, hundredths of a degree: the device attitude
//                      that reads as level (set by Recentre); while they are absent the scene's
//                      centreAngleOffset decides where level is
//
// The options page calls Recentre, SetSensitivity and SetInvertPitch and shows Load's values; the
// desktop reaches the same calls through TiltSettingsShortcuts. A world without the Settings
// service keeps the defaults and changes nothing.
#include <cstdint>
#include <string_view>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

struct TiltSettings {
  static constexpr std::string_view kSensitivityKey = "TiltSensitivity";
  static constexpr std::string_view kInvertPitchKey = "TiltInvertPitch";
  static constexpr std::string_view kCentreRollKey = "TiltCentreRoll";
  static constexpr std::string_view kCentrePitchKey = "TiltCentrePitch";
  static constexpr int kDefaultSensitivity = 100, kMinSensitivity = 50, kMaxSensitivity = 300;

  int sensitivityPercent = kDefaultSensitivity;
  bool invertPitch = false;
  bool hasCentre = false;                          // Recentre was used
  float centreRollDegrees = 0, centrePitchDegrees = 0;

  /// The stored options (defaults for what is absent; a stored sensitivity is held to its range).
  static TiltSettings Load(const World& world);
  /// Stores a sensitivity (held to 50 … 300 %); returns the value stored.
  static int SetSensitivity(World& world, int percent);
  static void SetInvertPitch(World& world, bool inverted);
  /// The device's present attitude becomes level. False (nothing stored) when the device reports
  /// no acceleration, i.e. has no accelerometer.
  static bool Recentre(World& world);
  /// Changes with every stored change, so tilt inputs know to read the options again.
  static uint64_t Revision() { return revision; }

  static uint64_t revision;
};

}  // namespace game
