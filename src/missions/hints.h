#pragma once
// Hints: shows one tip, picked at random, on its label on the first frame.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

class Hints : public Component {
 public:
  Ref<Text> Text_Hint;
  std::vector<std::string> HintsText;

  void Start() override;

  static void describe(TypeInfo<Hints>& t);
};

}  // namespace game
