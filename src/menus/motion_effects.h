#pragma once
// Small motion effects that scenes attach to icons, buttons and props.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

/// On its first frame: a never-ending swing to a y angle of 60° (Is_Rotate), or else a pulse to
/// scale `_val` (Is_Scale), both back and forth.
class ScaleEffect : public Component {
 public:
  bool Is_Rotate = false;
  bool Is_Scale = false;
  float _val = 1.1f;
  float _time = 1;
  float Delayy = 0;
  void Start() override;
  static void describe(TypeInfo<ScaleEffect>& t);
};

/// One full clockwise turn about z in 15 s, once, from its first frame.
class Rotate : public Component {
 public:
  void Start() override;
  void SetRotateZ(float z);
  static void describe(TypeInfo<Rotate>& t);

 private:
  Vec3 start_{0, 0, 0};  // Euler angles on the first frame
};

/// Turns −5° about its own x axis every frame.
class RoateObj : public Component {
 public:
  void Update() override;
};

/// Turns about its own axes each frame by a step fixed at its first frame: (xx, yy, zz) degrees
/// per second × speed × that frame's duration.
class rotateComponent : public Component {
 public:
  float xx = 0, yy = 0, zz = 0;
  float speed = 1;
  void Start() override;
  void Update() override;
  static void describe(TypeInfo<rotateComponent>& t);
};

/// Moves back and forth between two offsets from where it started, on a sine of game time.
class pingPongMove : public Component {
 public:
  Vec3 startPos{0, 0, 0};
  Vec3 endPos{0, 1, 0};
  float speed = 1.5f;
  float factor = 1;
  bool isTriggerControled = false;
  void Start() override;
  void Update() override;
  static void describe(TypeInfo<pingPongMove>& t);

 private:
  Vec3 a_{0, 0, 0}, b_{0, 0, 0};
};

}  // namespace game
