#pragma once
// Confirmation: the dialogs around a rewarded video. The class-wide `state` names the dialog on
// screen; the back key reads it (any dialog but none handles the key itself).
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class Confirmation : public Component {
 public:
  // Values of `state`: the dialog on screen.
  static constexpr int kNone = 0;          // no dialog
  static constexpr int kYesNo = 1;         // the yes/no confirmation
  static constexpr int kWaitingVideo = 2;  // waiting for a rewarded video (overlay after 0.1 s)
  static constexpr int kClosedEarly = 3;   // the video was closed before its end
  static constexpr int kFailed = 4;        // the video failed to load or show

  static inline int state = kNone;
};

}  // namespace game
