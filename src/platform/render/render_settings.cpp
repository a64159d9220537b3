/*
 * Turns the "render" object of a scene's settings into a look, and computes how much fog covers a
 * point at a given distance. At scene start the look goes back to its defaults, then the object's
 * keys are applied one by one. A key that is unknown or holds a bad value is logged and skipped,
 * so the rest of the object still takes effect.
 */
#include "platform/render/render_settings.h"

#include <cmath>
#include <string>

#include "platform/core/codec.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/math/scalar.h"

namespace platform {

namespace {

// Settings values hold no references or templates; this context only reports.
class PlainValues : public ValueContext {
 public:
  GameObject* ResolveObject(const Json&) const override { return nullptr; }
  std::shared_ptr<const Template> LoadTemplate(const std::string&) const override { return nullptr; }
  void Warn(const std::string&) const override {}
};

}  // namespace

// With the default range of 1200 to 9000, a distance of 5100 lies halfway, so Linear gives 0.5.
// Exponential with a density of 0.00025 gives 1 − e^(−1), about 0.63, at 4000.
float RenderLook::FogAmount(float distance) const {
  switch (fogMode) {
    case FogMode::Off: return 0;
    // An empty or reversed range cannot be interpolated, so it becomes a hard step from 0 to 1 at
    // fogEnd.
    case FogMode::Linear: return fogEnd > fogStart ? InverseLerp(fogStart, fogEnd, distance) : (distance >= fogEnd ? 1.0f : 0.0f);
    case FogMode::Exponential: return 1.0f - std::exp(-std::max(fogDensity, 0.0f) * std::max(distance, 0.0f));
  }
  return 0;
}

void RenderSettings::OnSceneStart(const SceneInfo& scene, const Json& settings, World& world) {
  // The reset comes before the early return, so a scene without render settings does not inherit
  // the previous scene's look.
  look = RenderLook{};
  if (!settings.is_object()) return;
  const auto it = settings.find("render");
  if (it != settings.end()) Read(*it, "scene \"" + scene.name + "\"", world);
}

// Changes just the keys that are present, on top of whatever `look` holds; a caller that wants
// defaults for the rest resets it first, as OnSceneStart does.
void RenderSettings::Read(const Json& render, const std::string& label, World& world) {
  Log& log = world.GetLog();
  if (!render.is_object()) {
    log.Write(label + ": settings.render expects an object of keys, got " + DescribeJson(render));
    return;
  }
  const PlainValues context;
  const auto color = [&](const std::string& key, const Json& value, Color& out) {
    // The check runs before the read, so a malformed colour leaves `out` untouched.
    const std::string problem = Codec<Color>::Check(value);
    if (!problem.empty()) return log.Write(label + ": settings.render." + key + " " + problem);
    Codec<Color>::Read(value, out, context);
  };
  const auto number = [&](const std::string& key, const Json& value, float& out) {
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
      return log.Write(label + ": settings.render." + key + " expects a number of 0 or more, got " + DescribeJson(value));
    out = value.get<float>();
  };
  for (const auto& [key, value] : render.items()) {
    if (key == "ambient") color(key, value, look.ambient);
    else if (key == "fogColor") color(key, value, look.fogColor);
    else if (key == "skyTop") color(key, value, look.skyTop);
    else if (key == "skyHorizon") color(key, value, look.skyHorizon);
    else if (key == "sunColor") color(key, value, look.sunColor);
    else if (key == "fogStart") number(key, value, look.fogStart);
    else if (key == "fogEnd") number(key, value, look.fogEnd);
    else if (key == "fogDensity") number(key, value, look.fogDensity);
    else if (key == "fogMode") {
      // A value that is not a string matches no mode and so ends in the same report as a misspelt
      // one.
      const std::string mode = value.is_string() ? value.get<std::string>() : std::string();
      if (mode == "Linear") look.fogMode = FogMode::Linear;
      else if (mode == "Exponential") look.fogMode = FogMode::Exponential;
      else if (mode == "Off") look.fogMode = FogMode::Off;
      else log.Write(label + ": settings.render.fogMode expects \"Linear\", \"Exponential\" or \"Off\", got " + DescribeJson(value));
    } else {
      log.Write(label + ": settings.render has no key \"" + key +
                "\" (known: ambient, fogMode, fogColor, fogStart, fogEnd, fogDensity, skyTop, skyHorizon, sunColor)");
    }
  }
  // Checked after the loop because keys come in any order and either limit may be a default: a
  // lone fogEnd of 1000 is reported against the default fogStart of 1200. The values stay as
  // given.
  if (look.fogMode == FogMode::Linear && look.fogEnd <= look.fogStart)
    log.Write(label + ": settings.render.fogEnd (" + std::to_string(look.fogEnd) + ") should lie beyond fogStart (" +
              std::to_string(look.fogStart) + "); fog then starts abruptly at fogEnd");
}

}  // namespace platform
