#pragma once
// Texture baking: textures made of flat bands of colour (a runway's edge lines and centre dashes,
// a threshold's bars) drawn as geometry instead. The mesh is cut along the bands' edges in
// texture space and each piece takes the colour of the texture at its middle, so it draws with
// the untextured shader. A software renderer pays per pixel for every texture lookup, and a
// runway fills much of the screen at take-off; the extra triangles cost far less.
#include <string_view>

#include "platform/render/mesh_data.h"

namespace frontend {

/// Whether a texture (platform/render/textures.h) is drawn baked into geometry.
bool IsBakedTexture(std::string_view texture);

/// The mesh cut along the bands of `texture` (its texture coordinates, scale applied, repeat
/// every 1) and coloured by it; the mesh as it is for a texture that does not bake.
platform::MeshData BakeTexture(const platform::MeshData& mesh, std::string_view texture);

}  // namespace frontend
