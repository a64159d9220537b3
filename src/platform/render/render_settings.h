#pragma once
// RenderSettings: the look of the sky, the ambient light and the fog, read from each scene's
// settings at its start. A scene without them gets the defaults below.
//
//   "settings": {"render": {
//     "ambient":    colour  light that reaches every face (default a cool grey-blue)
//     "fogMode":    "Linear" | "Exponential" | "Off"           (default "Linear")
//     "fogColor":   colour  what distant things fade to (best close to skyHorizon)
//     "fogStart":   metres  Linear: where fog begins             (default 1200)
//     "fogEnd":     metres  Linear: where it hides everything    (default 9000)
//     "fogDensity": per metre, Exponential: factor e^(−density × distance) (default 0.00025)
//     "skyTop":     colour  overhead sky
//     "skyHorizon": colour  sky at the horizon
//     "sunColor":   colour  glow around the sun in the sky
//   }}
// Colours are [r, g, b] of 0 … 1 or "#rrggbb". Unknown keys and mistyped values are reported in
// the log with the scene's name and keep their defaults.
#include "platform/core/service.h"
#include "platform/math/types.h"

namespace platform {

enum class FogMode { Off, Linear, Exponential };

struct RenderLook {
  Color ambient{0.50f, 0.55f, 0.64f, 1};
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.76f, 0.85f, 0.93f, 1};
  float fogStart = 1200;
  float fogEnd = 9000;
  float fogDensity = 0.00025f;
  Color skyTop{0.16f, 0.36f, 0.72f, 1};
  Color skyHorizon{0.78f, 0.87f, 0.95f, 1};
  Color sunColor{1.0f, 0.93f, 0.76f, 1};

  /// 0 (clear) … 1 (all fog) at `distance` metres.
  float FogAmount(float distance) const;
};

class RenderSettings : public Service {
 public:
  /// The current look; the game may change it (for example per country) at any time.
  RenderLook look;

  void OnSceneStart(const SceneInfo& scene, const Json& settings, World& world) override;
  /// Reads a "render" settings object into `look`, reporting problems under `label`.
  void Read(const Json& render, const std::string& label, World& world);
};

}  // namespace platform
