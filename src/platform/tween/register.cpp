/*
 * Fills the enum name lists, taking ease names from EaseName so that they match what ParseEase
 * accepts.
 */
#include "platform/tween/register.h"

#include "platform/core/codec.h"
#include "platform/tween/tween_def.h"

namespace platform {

void RegisterTweenTypes() {
  auto& names = EnumNames<Ease>::names;
  // Clearing first keeps a repeated call from adding each ease twice.
  names.clear();
  for (int i = 0; i < kEaseCount; ++i) names.emplace_back(std::string(EaseName(Ease(i))), i);
  RegisterEnum<LoopType>({{"none", LoopType::None}, {"loop", LoopType::Loop}, {"pingPong", LoopType::PingPong}});
}

}  // namespace platform
