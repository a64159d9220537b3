/*
 * Makes the progress components known to the engine by name and hands it one function that puts
 * their static members back to first values. Those statics belong to the classes and not to a
 * component, so they outlast the objects of a scene. A new static in one of these classes needs
 * its own line in the reset, or its old value carries over.
 */
#include "progress/register.h"

#include "progress/coin_manager.h"
#include "progress/conf.h"
#include "progress/daily_bonus_manager.h"
#include "progress/daily_bonus_tween.h"
#include "progress/level_details.h"
#include "progress/select_country_manager.h"
#include "progress/show_level_price.h"
#include "progress/start_country_manger.h"
#include "progress/upgrade_control.h"
#include "progress/upgrade_tween.h"
#include "platform/core/class_wide_state.h"

namespace game {

void RegisterProgressTypes() {
  AddClassWideReset("progress", &ResetProgressState);
  RegisterType<CoinManager>("CoinManager");
  RegisterType<Conf>("Conf");
  RegisterType<DailyBonusManager>("DailyBonusManager");
  RegisterType<DailyBonusTween>("DailyBonusTween");
  RegisterType<QuitTimeRecorder>("QuitTimeRecorder");
  RegisterType<SelectCountryManager>("SelectCountryManager");
  RegisterType<StartCountryManger>("StartCountryManger");
  RegisterType<LevelDetails>("LevelDetails");
  RegisterType<AllLevelButtons>("AllLevelButtons");
  RegisterType<SetDefault>("SetDefault");
  RegisterType<ShowLevelPrice>("ShowLevelPrice");
  RegisterType<UpgradeControl>("UpgradeControl");
  RegisterType<Upgrade_Tween>("Upgrade_Tween");
}

void ResetProgressState() {
  // A balance of 0 is a real one, so -1 stands for "not read yet".
  CoinManager::available = -1;
  CoinManager::update_text.clear();
  DailyBonusManager::myScript.Reset();
  DailyBonusTween::myScript.Reset();
  Conf::confirmation_price = 0;
  // The callback captures the page that offered the purchase, so it is dropped along with its
  // price.
  Conf::succeed = nullptr;
  Conf::open.Reset();
  SelectCountryManager::mee.Reset();
  SelectCountryManager::CountryIndex = 0;
  SelectCountryManager::LevelsIncountry.clear();
  StartCountryManger::StoredIndex = 0;
  StartCountryManger::DefaultCountry.clear();
  AllLevelButtons::mee.Reset();
  SetDefault::unlocked = 0;
  SetDefault::current = 0;
  UpgradeControl::myScript.Reset();
  Upgrade_Tween::myScript.Reset();
}

}  // namespace game
