#include "progress/register.h"

#include "progress/coin_manager.h"
#include "progress/conf.h"
#include "progress/select_country_manager.h"
#include "progress/start_country_manger.h"
#include "platform/core/class_wide_state.h"

namespace game {

void RegisterProgressTypes() {
  AddClassWideReset("progress", &ResetProgressState);
  RegisterType<CoinManager>("CoinManager");
  RegisterType<Conf>("Conf");
}

void ResetProgressState() {
  CoinManager::available = -1;
  CoinManager::update_text.clear();
  Conf::confirmation_price = 0;
  Conf::succeed = nullptr;
  Conf::open.Reset();
  SelectCountryManager::mee.Reset();
  SelectCountryManager::CountryIndex = 0;
  SelectCountryManager::LevelsIncountry.clear();
  StartCountryManger::StoredIndex = 0;
  StartCountryManger::DefaultCountry.clear();
}

}  // namespace game
