#pragma once
// Small UI effects: a click sound on a button, the shared bonus-label animator, and an animator
// that fires once a group of objects has been hidden for a while.
#include <vector>

#include "platform/core/engine.h"
#include "platform/presentation/animator.h"
#include "platform/render/mesh_renderer.h"

namespace game {

using namespace platform;

/// Adds a click handler to its own button that plays the button sound.
class Tap : public Component {
 public:
  void Start() override;
  void PlayClick();
  static void describe(TypeInfo<Tap>& t);
};

/// Offers its animator as the class-wide `anima` (the first one wins).
class TextAnim : public Component {
 public:
  static inline Ref<Animator> anima;
  void Start() override;
};

/// While waiting: once none of `lst` has been active for more than 0.5 s of real time (added up,
/// never reset), sets the animator's integer "val" to 1 and stops waiting for good.
class CheckIsOn : public Component {
 public:
  std::vector<Ref<GameObject>> lst;
  Ref<Animator> anim;
  void Update() override;
  static void describe(TypeInfo<CheckIsOn>& t);

 private:
  bool waiting_ = true;
  float timer_ = 0;
};

/// Scrolls its renderer's texture along u each frame by (seconds since the game started) × 0.2,
/// wrapping once past 1: the step grows with time, so the scrolling speeds up.
class ShiftTexture : public Component {
 public:
  void Start() override { rend_ = GetGameObject().GetComponent<MeshRenderer>(); }
  void Update() override;

 private:
  Ref<MeshRenderer> rend_;
  float offsetX_ = 0;
};

}  // namespace game
