/*
 * Makes the components known to the engine under text names and puts their class-wide statics
 * back. RegisterServicesTypes hands ResetServicesState over as the reset of this group, so the two
 * lists belong together: a component that gains a static instance needs a line in the reset too.
 * Lookups by type name, such as the click bindings of ShowAchHandler and ShowLBHandler, depend on
 * these exact strings.
 */
#include "services/register.h"

#include "platform/core/class_wide_state.h"
#include "services/ad_controller.h"
#include "services/addemo.h"
#include "services/coins_added_pop_up.h"
#include "services/confirmation.h"
#include "services/menu_ad_page.h"
#include "services/on_enble_reward.h"
#include "services/play_services_controller.h"
#include "services/push_controller.h"
#include "services/reward_video_sample.h"
#include "services/share_page.h"
#include "services/social_btns_controller.h"
#include "services/welcome_gift_page.h"

namespace game {

void RegisterServicesTypes() {
  AddClassWideReset("services", &ResetServicesState);
  addemo::RegisterEnums();
  RegisterType<addemo>("addemo");
  RegisterType<PlayServicesController>("PlayServicesController");
  RegisterType<ShowAchHandler>("ShowAchHandler");
  RegisterType<ShowLBHandler>("ShowLBHandler");
  RegisterType<AdController>("AdController");
  RegisterType<Confirmation>("Confirmation");
  RegisterType<WelcomeGiftPage>("WelcomeGiftPage");
  RegisterType<MenuAdPage>("MenuAdPage");
  RegisterType<SharePage>("SharePage");
  RegisterType<CoinsAddedPopUp>("CoinsAddedPopUp");
  RegisterType<SocialBtnsController>("SocialBtnsController");
  RegisterType<OnEnbleReward>("OnEnbleReward");
  RegisterType<RewardVideoSample>("RewardVideoSample");
  RegisterType<PushController>("PushController");
}

// Statics outlive the objects they refer to. Once cleared, code that tests Get takes its path for
// no instance, until an Awake sets the reference again.
void ResetServicesState() {
  addemo::instance.Reset();
  PlayServicesController::instance.Reset();
  AdController::_me.Reset();
  Confirmation::state = Confirmation::kNone;
  Confirmation::me.Reset();
  WelcomeGiftPage::instance.Reset();
  MenuAdPage::instance.Reset();
  SharePage::instance.Reset();
  CoinsAddedPopUp::instance.Reset();
  SocialBtnsController::instance.Reset();
}

}  // namespace game
