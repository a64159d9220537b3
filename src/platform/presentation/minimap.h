#pragma once
// Minimap: the radar of the flying screen. It is told the player's transform and lists the
// enabled markers around the player for the front end to draw on its disc: positions −1 … 1
// across the disc (x right, y ahead), turned with the player's heading when rotateWithPlayer is
// set, markers beyond `range` pinned to the rim when they keep to the edge, otherwise left out.
#include <string>
#include <vector>

#include "platform/core/type_info.h"

namespace platform {

class MinimapMarker : public Component {
 public:
  std::string icon = "destination";  // picture name for the front end
  Color color{1, 0.8f, 0.2f, 1};
  bool keepAtEdge = true;            // shown on the rim when out of range

  static void describe(TypeInfo<MinimapMarker>& t);
  void OnEnable() override;
  void OnDisable() override;
};

struct MinimapBlip {
  const MinimapMarker* marker = nullptr;
  Vec2 position{0, 0};  // −1 … 1 on the disc
  bool atEdge = false;
};

class Minimap : public Component {
 public:
  Ref<Transform> player;
  float range = 1500;          // metres from the centre to the rim
  bool rotateWithPlayer = true;

  void SetPlayer(Transform* transform) { player = transform; }
  /// The blips of every enabled marker; empty without a player.
  void Blips(std::vector<MinimapBlip>& out) const;

  static void describe(TypeInfo<Minimap>& t);
};

}  // namespace platform
