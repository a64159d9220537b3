#pragma once
// StarAnim: the flight of one earned star on the victory page. A copy of the star (myObj) pops up
// at the middle of its frame, flies to Target (the coins) and shrinks away there; its trail, if it
// has one, goes off once it has landed.
//
// Timeline from callstar (s): 0 pop to full size (0.2 s); 1 fly to Target (0.5 s, ease-in-back);
// 1.7 shrink (0.5 s, ease-in-elastic); 1.8 the trail off.
#include "platform/core/engine.h"
#include "platform/presentation/trail_renderer.h"

namespace game {

using namespace platform;

class StarAnim : public Component {
 public:
  Ref<GameObject> myObj;          // the star that flies
  Ref<GameObject> Target;         // where it flies to: a node beside it (same parent)
  Ref<TrailRenderer> lrender;     // its trail, optional

  /// The star's flight.
  void callstar();
  /// The trail off (delayed call of callstar).
  void Offline();

  static void describe(TypeInfo<StarAnim>& t);
};

}  // namespace game
