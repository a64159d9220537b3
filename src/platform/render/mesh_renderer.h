#pragma once
// MeshRenderer: draws its object as a primitive shape described in content, painted with vertex
// colours and an optional procedural texture.
//
//   {"type": "MeshRenderer", "shape": {"kind": "Cone", "radius": 4, "height": 12, "segments": 7},
//    "color": "#2f7d32", "secondaryColor": "#4caf50", "colorMode": "Gradient", "static": true}
//
// Static renderers are merged with others of their material into shared buffers by the front end;
// moving one later works but rebuilds its batch, so mark only what stays put. A disabled renderer
// (or an inactive object) is not drawn. A "Terrain" shape draws the Terrain component of the same
// object.
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_info.h"
#include "platform/render/primitive.h"

namespace platform {

class MeshRenderer : public Component {
 public:
  PrimitiveDesc shape;
  Color color{1, 1, 1, 1};
  Color secondaryColor{1, 1, 1, 1};
  ColorMode colorMode = ColorMode::Solid;
  std::string texture;          // "" for none, else a name from textures.h
  Vec2 textureScale{1, 1};      // repeats across each face
  Vec2 textureOffset{0, 0};     // in repeats; the game scrolls it
  bool isStatic = false;        // content key "static"

  /// The paint the mesh is built with.
  MeshPaint Paint() const { return MeshPaint{color, secondaryColor, colorMode, textureScale}; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void describe(TypeInfo<MeshRenderer>& t);

 private:
  friend class RenderScene;
  int sceneSlot_ = -1;  // place in the RenderScene's list while registered
};

}  // namespace platform
