#include "progress/register.h"

#include "progress/coin_manager.h"
#include "progress/conf.h"

namespace game {

void RegisterProgressTypes() {
  RegisterType<CoinManager>("CoinManager");
  RegisterType<Conf>("Conf");
}

}  // namespace game
