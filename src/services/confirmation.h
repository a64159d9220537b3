#pragma once
// Confirmation: the dialogs around a rewarded video. This holds the class-wide `state` that the
// back key reads: 0 none, 1 yes/no dialog, 2 waiting for a video, 3 closed early, 4 failed.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class Confirmation : public Component {
 public:
  static inline int state = 0;
};

}  // namespace game
