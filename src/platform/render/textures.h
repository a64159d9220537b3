#pragma once
// Names of the textures a MeshRenderer may ask for. They are not image files: the front end
// draws each one procedurally. Every texture is multiplied by the mesh's vertex colours.
#include <array>
#include <string_view>

namespace platform {

inline constexpr std::array<std::string_view, 9> kProceduralTextures = {
    "runway",     // asphalt with white edge lines and a dashed centre line; repeats along v
    "threshold",  // asphalt with the white bars of a runway's threshold across u
    "grid",       // white with thin grey lines: a square grid
    "stripes",    // red and white bands along v (masts, towers, marker poles)
    "checker",    // white and light grey squares
    "windows",    // pale wall with rows of dark windows (village houses, city towers)
    // A spinning propeller seen face on, light to heavy blur: two blade smears around u (the
    // angle round a disc's face), fading into an even haze. For blur discs made of cylinders.
    "propblur_light",
    "propblur_medium",
    "propblur_heavy",
};

/// Whether `name` is one of the procedural textures ("" means no texture and is not one).
inline bool IsKnownTexture(std::string_view name) {
  for (std::string_view known : kProceduralTextures)
    if (known == name) return true;
  return false;
}

}  // namespace platform
