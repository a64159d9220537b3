#pragma once
// What the desktop front end draws over the game by itself: short notices ("Copied to the
// clipboard"), the key help (F1), and the pages of the ad test network: a full-screen "test
// advert" with its countdown and close button, and test banners.
#include <string>
#include <vector>

#include "frontend/sdl_input.h"
#include "frontend/ui_pass.h"

namespace platform {
class World;
}

namespace frontend {

class DesktopControls;

/// Short messages shown at the bottom of the screen for a few seconds.
class NoticeBoard {
 public:
  /// Shows `text` for `seconds` (after the ones already showing have gone, at most three at once).
  void Post(std::string text, double seconds = 3);
  /// Moves the notices' clock on by real time.
  void Step(double realSeconds);

  struct Notice {
    std::string text;
    double secondsLeft;
  };
  const std::vector<Notice>& Showing() const { return notices_; }

 private:
  std::vector<Notice> notices_;
};

/// Paints the notice board's notices.
class NoticeOverlay final : public UiOverlay {
 public:
  explicit NoticeOverlay(const NoticeBoard& board) : board_(board) {}
  void Paint(UiPainter& painter, UiAtlas& atlas, int width, int height) override;

 private:
  const NoticeBoard& board_;
};

/// The key help, while DesktopControls shows it.
class KeyHelpOverlay final : public UiOverlay {
 public:
  explicit KeyHelpOverlay(const DesktopControls& controls) : controls_(controls) {}
  void Paint(UiPainter& painter, UiAtlas& atlas, int width, int height) override;

 private:
  const DesktopControls& controls_;
};

/// The ad test network's advert page and banners. While an advert shows it takes the pointer
/// and the back key: its close button (and the back key) close it once the network allows.
class AdOverlayView final : public UiOverlay, public InputGrab {
 public:
  explicit AdOverlayView(platform::World& world) : world_(world) {}
  void Paint(UiPainter& painter, UiAtlas& atlas, int width, int height) override;

  bool Grabs() const override;
  void Pointer(bool down, platform::Vec2 pixels) override;
  void BackKey() override;

  /// Where the close button was last painted (pixels, origin bottom left); empty when it was not.
  const platform::UiRect& CloseButton() const { return close_; }

 private:
  platform::World& world_;
  platform::UiRect close_;
  bool pressed_ = false;  // a press began on the close button
};

}  // namespace frontend
