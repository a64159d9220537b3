#pragma once
// Confirmation: the dialogs around a rewarded video — a yes/no question, the video-loading
// overlay, the video-failed dialog and the video-closed-early dialog — with the back key handled
// per dialog. The class-wide `state` names the dialog on screen; while it is not kNone the
// back-key dispatcher (ExitPopUp) leaves the key to this class. The first instance becomes `me` on
// its first frame and keeps its object across scene loads; a later one destroys its own object.
//
// The ad adapter's progress calls videoStarted and videofailed only set flags: the screen changes
// in the frame step (LateUpdate), after every Update of the frame.
#include <string>

#include "platform/core/action.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class Confirmation : public Component {
 public:
  /// The action run by the yes button.
  using OnSuccess = Action;

  // Values of `state`: the dialog on screen.
  static constexpr int kNone = 0;          // no dialog
  static constexpr int kYesNo = 1;         // the yes/no confirmation
  static constexpr int kWaitingVideo = 2;  // waiting for a rewarded video (overlay after 0.1 s)
  static constexpr int kClosedEarly = 3;   // the video was closed before its end
  static constexpr int kFailed = 4;        // the video failed to load or show

  static inline int state = kNone;
  static inline Ref<Confirmation> me;

  Ref<Text> message;             // the question of the yes/no dialog
  OnSuccess onSuccess;           // run by yes
  Ref<GameObject> dialog;        // the yes/no dialog
  Ref<GameObject> loadingVideo;  // the overlay shown while the player waits for a video
  Ref<GameObject> videoFailedDialog;
  Ref<GameObject> videoClosedDialog;
  float timer = 0;  // real seconds left before the loading overlay shows
  bool vf = false;  // a failure was reported and not yet shown
  bool vs = false;  // a start was reported and not yet shown

  void Start() override;
  void LateUpdate() override;

  /// Shows the yes/no dialog with `text`; yes runs `onSuccessHandler`.
  void Request(std::string text, OnSuccess onSuccessHandler);
  /// Yes: closes the dialog, then runs the stored action.
  void Accept();
  /// No: hides the dialog without running the action.
  void Close();

  // Progress of a rewarded video, from the ad adapter.
  void loading_video();
  void videoStarted() { vs = true; }
  void videofailed() { vf = true; }
  void videoClosed();

  /// Stops waiting for the video (the adapter shows no video that becomes ready later).
  void CancelVideo();
  /// Closes the video-closed-early dialog.
  void CloseCancelded();
  /// Closes the video-failed dialog.
  void CloseFailed();

  static void describe(TypeInfo<Confirmation>& t);
};

}  // namespace game
