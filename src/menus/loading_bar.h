#pragma once
// LoadingBar: the loading scene's fill bar, showing the background load's progress / 0.9.
#include <memory>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class LoadingBar : public Component {
 public:
  /// The load to show; set by LoadingManager, cleared here once it reaches 0.9.
  static inline std::shared_ptr<AsyncLoad> AsyncOp;

  Ref<Image> Img;
  float _multiplier = 1.1111112f;

  void Start() override;
  void Update() override;
};

/// LoadingProgressBar: a percentage label and a bar driven by `mf_Percentage` (set by the scene).
class LoadingProgressBar : public Component {
 public:
  float mf_Percentage = 0;  // 0 … 100
  Ref<Text> LoadingPer;
  Ref<Image> LoadingBar;

  void Update() override;
  static void describe(TypeInfo<LoadingProgressBar>& t);
};

}  // namespace game
