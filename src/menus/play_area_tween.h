#pragma once
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class AlphaScript;

/// PlayArea_Tween: fades the gameplay controls in and out.
class PlayArea_Tween : public Component {
 public:
  static inline Ref<PlayArea_Tween> myScript;
  std::vector<Ref<GameObject>> PlayAreaObjs;
  std::vector<Ref<AlphaScript>> asc;  // the fade component of each, in the same order

  void Awake() override;
  void PlayArea_In();
  void PlayArea_Out();

  static void describe(TypeInfo<PlayArea_Tween>& t);

 private:
  void FadeAll(float alpha);
};

}  // namespace game
