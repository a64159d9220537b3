#include "services/register.h"

#include "platform/core/class_wide_state.h"
#include "services/confirmation.h"

namespace game {

void RegisterServicesTypes() {
  AddClassWideReset("services", &ResetServicesState);
  RegisterType<Confirmation>("Confirmation");
}

void ResetServicesState() { Confirmation::state = Confirmation::kNone; }

}  // namespace game
