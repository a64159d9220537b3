#pragma once
// LevelNo: on its first frame, the text label on its own object reads "LEVEL : " and the stored
// level number, for example "LEVEL : 4".
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class LevelNo : public Component {
 public:
  void Start() override;
  static void describe(TypeInfo<LevelNo>& t);
};

}  // namespace game
