#include "services/register.h"

#include "services/confirmation.h"

namespace game {

void RegisterServicesTypes() { RegisterType<Confirmation>("Confirmation"); }

}  // namespace game
