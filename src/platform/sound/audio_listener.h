#pragma once
// AudioListener: where the game is heard from; put it on the main camera. With several active
// listeners the first one enabled is used.
#include "platform/core/type_info.h"

namespace platform {

class AudioService;

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioService* service_ = nullptr;
};

}  // namespace platform
