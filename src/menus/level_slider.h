#pragma once
// LevelSlider: the level page's carousel, on the row of the nine level buttons (its first nine
// children, in level order) that the scroll view drags sideways. The button nearest the centre is
// drawn at full size and its neighbours shrink with their distance from the centre (to 0.75);
// after every change of size the row is packed edge to edge again; with the finger up the row
// glides until the largest button sits at the centre. When the page opens, the newest open level
// of the country is centred.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class LevelSlider : public Component {
 public:
  static constexpr int kButtons = 9;
  static constexpr float kButtonWidth = 224;     // local units, at scale 1
  static constexpr float kGap = 44;              // local units between two buttons
  static constexpr float kSmallestScale = 0.75f;
  static constexpr float kSnapThreshold = 10;    // `move` above this is left to the scroll view
  static constexpr float kGlideSpeed = 300;      // world units per second

  float x = 0;       // the row's world x when it was last seen to move
  bool init = false;  // the first layout is made (a scene value of true skips it)
  float interval = 0;  // distance from the centre at which a button is smallest
  float center = 0;    // world x of the screen's centre line
  float start_local_pos = -112;  // local x of the first button's left edge in the packed row
  float move = 0;      // this frame's movement by dragging (world units × frame time)
  float pre_move = 0;  // the part of last frame's movement that the glide made

  void Start() override;
  void OnEnable() override;
  void Update() override;

  static void describe(TypeInfo<LevelSlider>& t);

 private:
  Transform* Button(int k) const;
  bool HasButtons();
  void InitialLayout();
  /// Moves the row so that the newest open level of the country is at the centre.
  void CentreNewestLevel();
  void ScaleAndPack();
  bool PointerDown() const;
  bool warned_ = false;
};

}  // namespace game
