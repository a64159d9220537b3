/*
 * Moves the parts of the daily bonus page in and out and keeps the menu state and the back key in
 * step with them. DailyBonus_In takes the back action and DailyBonus_Out gives it back, whether
 * the closing came from that key or from DailyBonusManager after collecting. The object is
 * switched off only by the delayed OffCanvas, so the parts can still move until then.
 */
#include "progress/daily_bonus_tween.h"

#include "menus/alpha_script.h"
#include "menus/menu_manager.h"
#include "menus/page_motion.h"
#include "platform/tween/tween.h"

namespace game {
namespace {
// Indexed together with Days, so both need the same length.
constexpr float kDayX[7] = {-410, -270, -135, 0, 135, 270, 410};  // canvas units
constexpr float kDayDelayStep = 0.01f;                           // s between two day panels
constexpr float kOffX = 1500;                                    // where the parts go out
}  // namespace

void DailyBonusTween::DailyBonus_In() {
  if (MenuManager* menu = MenuManager::myScript.Get()) menu->GameState = MenuManager::MenuState::DailyBonus;
  // The delay grows with the index: the first panel starts at once, the seventh after 0.06 s.
  for (size_t i = 0; i < Days.size(); ++i) SlideX(Days[i], kDayX[i], kDayDelayStep * float(i));
  SlideX(Btn_Back, -393.9f);
  Tween::MoveTo(Ttl_DB, {{"x", 0}, {"y", 200}, {"time", 0.5}, {"islocal", true}, {"easetype", "easeOutSine"}});
  SlideX(Text_TodayR, -142);
  SlideX(Text_TodayCash, 158);
  back_.Take(Conf::OnFinish(*this, [this] { DailyBonus_Out(); }));
}

void DailyBonusTween::DailyBonus_Out() {
  for (const Ref<GameObject>& day : Days) SlideX(day, kOffX);
  // These parts leave to the left, at −1500, while the day panels leave to the right, at 1500.
  for (const Ref<GameObject>* part : {&Btn_Back, &Ttl_DB, &Text_TodayR, &Text_TodayCash}) SlideX(*part, -kOffX);
  if (AlphaScript* fade = BG ? BG->GetComponent<AlphaScript>() : nullptr) {
    fade->AlphaValue = 0;  // over its own time, after its own delay
    fade->AlphFade();
  }
  Invoke("OffCanvas", 1);
  back_.GiveBack();
  // Only a state that is still DailyBonus is reset, so a state set by another page in the meantime
  // is kept.
  if (MenuManager* menu = MenuManager::myScript.Get(); menu && menu->GameState == MenuManager::MenuState::DailyBonus)
    menu->GameState = MenuManager::MenuState::Menu;
}

void DailyBonusTween::OffCanvas() { GetGameObject().SetActive(false); }

void DailyBonusTween::describe(TypeInfo<DailyBonusTween>& t) {
  t.Field("Ttl_DB", &DailyBonusTween::Ttl_DB)
      .Field("Btn_Back", &DailyBonusTween::Btn_Back)
      .Field("Text_TodayR", &DailyBonusTween::Text_TodayR)
      .Field("Text_TodayCash", &DailyBonusTween::Text_TodayCash)
      .Field("Days", &DailyBonusTween::Days)
      .Field("BG", &DailyBonusTween::BG)
      .Method("DailyBonus_In", &DailyBonusTween::DailyBonus_In)
      .Method("DailyBonus_Out", &DailyBonusTween::DailyBonus_Out)
      .Method("OffCanvas", &DailyBonusTween::OffCanvas);
}

}  // namespace game
