/*
 * Leads the player through the country and level pages, with the stored training value deciding
 * whether they appear: below 3 a flight is loaded instead, at 3 the training pop-ups show, and
 * above 3 the selection goes on. showCountries and Phase_In make that choice, then
 * OnDoneCountrySelection picks the level or the country page from ComingFromPlayArea. The back key
 * is steered by replacing ExitPopUp::on_back as pages change. Phase_Out hides the shared root, and
 * ShowPagesRoot shows it again and slides its parts home.
 */
#include "menus/phase_tween.h"

#include "menus/exit_pop_up.h"
#include "menus/loading_manager.h"
#include "menus/menu_manager.h"
#include "menus/page_motion.h"
#include "menus/sounds_manager.h"
#include "platform/tween/tween.h"
#include "progress/my_game_prefs.h"
#include "progress/prefs.h"
#include "progress/start_country_manger.h"
#include "progress/upgrade_tween.h"
#include "services/addemo.h"

namespace game {
namespace {

// Gives null for an index past the end, so a scene that fills fewer slots than the code names
// loses just those parts.
Ref<GameObject> At(const std::vector<Ref<GameObject>>& list, size_t i) { return i < list.size() ? list[i] : nullptr; }

}  // namespace

void Phase_Tween::Awake() {
  myScript = this;
  // The home positions are read here, before Phase_Out has moved anything; read later, they could
  // be places off the page such as -1500. Empty entries are left out.
  std::vector<Ref<GameObject>> moving = {Btn_Back, Btn_Mg, Btn_BackA, Btn_NextA};
  for (const auto* list : {&Phases, &Stages, &Text_Unlck}) moving.insert(moving.end(), list->begin(), list->end());
  for (const auto& element : moving)
    if (element) homes_.push_back({element, element->GetTransform().LocalPosition().x});
}

// Phase_Out slides the corner buttons, arrows and side parts away while it hides the pages, and
// nothing else brings them back: each time the pages' root is shown they slide home, so the back
// button and the coin box are there on every visit.
void Phase_Tween::SlideHome() {
  for (const Home& home : homes_) SlideX(home.element, home.x);
}

void Phase_Tween::ShowPagesRoot() {
  Show(RefObj, true);
  SlideHome();
}

void Phase_Tween::showCountries() {
  ShowPagesRoot();
  Prefs prefs(GetWorld());
  const int training = prefs.Int(MyGamePrefs::Training);
  if (training < 3) {
    LoadingManager::SceneName = "GameplayEurope";
    if (MenuManager::myScript) MenuManager::myScript->LoadGame();
  } else if (training == 3) {
    for (const auto& popup : TrainingPop) Show(popup, true);
  } else {
    // With false no country flag is written; the call closes the message and picks the page.
    OnDoneCountrySelection(false);
  }
  if (addemo* orchestrator = addemo::instance.Get())
    orchestrator->RunActions(addemo::PageType::LvlSelection, prefs.Int(MyGamePrefs::Selected_Level), 0);
  ExitPopUp::on_back = Conf::OnFinish(*this, [this] { OnBack(); });
}

void Phase_Tween::OnDoneCountrySelection(bool SetIndex) {
  Show(At(TrainingPop, 0), false);
  // An empty key means the current index has no flag to store, so nothing is written.
  if (SetIndex)
    if (const std::string flag = MyGamePrefs::CountryKey(StartCountryManger::StoredIndex); !flag.empty())
      Prefs(GetWorld()).SetInt(flag, 1);
  // The flag is read but not cleared here. It holds until openCountrySelection or Phase_Out resets
  // it, after which this branch shows the country page.
  if (ComingFromPlayArea) OpenLevels();
  else Show(At(CountrySelection, 0), true);
}

void Phase_Tween::OpenLevels() {
  ShowPagesRoot();
  Show(At(CountrySelection, 0), false);
  if (MenuManager::myScript) MenuManager::myScript->GameState = MenuManager::MenuState::Phase1;
  SoundsManager::PlayButtonSound();
  PhaseCount = 1;
  Show(LevelSelection, true);  // first, so that a title on the level page is awake to fade
  Fade(Ttl_Phase, 1, 0.5f, 0);
  ExitPopUp::on_back = Conf::OnFinish(*this, [this] { openCountrySelection(); });
}

void Phase_Tween::openCountrySelection() {
  ComingFromPlayArea = false;
  Show(LevelSelection, false);
  Show(At(CountrySelection, 0), true);
  ExitPopUp::on_back = Conf::OnFinish(*this, [this] { OnBack(); });
}

void Phase_Tween::OnBack() {
  Phase_Out();
  if (Upgrade_Tween* hangar = Upgrade_Tween::myScript.Get()) {
    hangar->Upgrade_In();
    // Set after Upgrade_In, so the back key runs GoHome even if Upgrade_In installs an action of
    // its own.
    ExitPopUp::on_back = Conf::OnFinish(*hangar, [hangar] { hangar->GoHome(); });
  }
}

void Phase_Tween::Phase_Out() {
  ComingFromPlayArea = false;
  Show(At(CountrySelection, 0), false);
  Fade(Ttl_Phase, 0, 0.2f, 0);
  SlideX(Btn_Back, -1500);
  SlideX(Btn_Mg, 1500);
  SlideX(Btn_BackA, -1500);
  SlideX(Btn_NextA, 1500);
  for (size_t i = 0; i < 3; ++i) {
    SlideX(At(Phases, i), -1500);
    SlideX(At(Stages, i), 1500);
  }
  // The unlock texts go to local x 0, not to ±1500 like the other parts; SlideHome returns them to
  // their recorded x as well.
  SlideX(At(Text_Unlck, 1), 0);
  SlideX(At(Text_Unlck, 0), 0);
  Show(LevelSelection, false);
  Show(RefObj, false);
}

void Phase_Tween::Phase_In(int value) {
  ShowPagesRoot();
  // Only -1 is told apart: it shows the level page without looking at the training value. The
  // values 1, 2 and 3 all take the route below.
  if (value == -1) {
    Show(LevelSelection, true);
    return;
  }
  // The same three-way choice as in showCountries, so a change to the threshold of 3 has to be
  // made in both.
  const int training = Prefs(GetWorld()).Int(MyGamePrefs::Training);
  if (training > 3) {
    OnDoneCountrySelection(false);
  } else if (training == 3) {
    for (const auto& popup : TrainingPop) Show(popup, true);
  } else {
    LoadingManager::SceneName = "GameplayEurope";
    if (MenuManager::myScript) MenuManager::myScript->LoadGame();
  }
}

void Phase_Tween::ContinueTrain(int Num) {
  Prefs prefs(GetWorld());
  if (Num == 1) {
    if (const Ref<GameObject> panel = At(TrainingPop, 1)) {
      const float x = panel->GetTransform().Position().x - 3000;
      Tween::MoveTo(panel, {{"x", x}, {"time", 0.5}, {"islocal", true}, {"easetype", "easeInBack"}});
    }
    StartCountryManger::StoredIndex = 0;
    prefs.SetInt(MyGamePrefs::CountryData[0], 1);
    // False is enough, because the first country's flag has just been stored directly.
    OnDoneCountrySelection(false);
    // The wait equals the panel's 0.5 s slide, so the panel is hidden once it has finished moving;
    // a longer slide needs a longer wait here.
    Invoke("SetFalse", 0.5f);
  }
  // Runs for any Num. 5 lies above the 3 that showCountries and Phase_In test for, so neither
  // shows the training pop-ups again.
  prefs.SetInt(MyGamePrefs::Training, 5);
  SoundsManager::PlayButtonSound();
}

void Phase_Tween::SetFalse() { Show(At(TrainingPop, 1), false); }

void Phase_Tween::watchEarnn() { addemo::WatchAndEarn(); }

void Phase_Tween::describe(TypeInfo<Phase_Tween>& t) {
  t.Field("RefObj", &Phase_Tween::RefObj)
      .Field("Btn_Back", &Phase_Tween::Btn_Back)
      .Field("Btn_Mg", &Phase_Tween::Btn_Mg)
      .Field("Ttl_Phase", &Phase_Tween::Ttl_Phase)
      .Field("Btn_BackA", &Phase_Tween::Btn_BackA)
      .Field("Btn_NextA", &Phase_Tween::Btn_NextA)
      .Field("Phases", &Phase_Tween::Phases)
      .Field("Stages", &Phase_Tween::Stages)
      .Field("Text_Unlck", &Phase_Tween::Text_Unlck)
      .Field("LevelSelection", &Phase_Tween::LevelSelection)
      .Field("TrainingPop", &Phase_Tween::TrainingPop)
      .Field("CountrySelection", &Phase_Tween::CountrySelection)
      .Method("showCountries", &Phase_Tween::showCountries)
      .Method("OnDoneCountrySelection", &Phase_Tween::OnDoneCountrySelection)
      .Method("OpenLevels", &Phase_Tween::OpenLevels)
      .Method("openCountrySelection", &Phase_Tween::openCountrySelection)
      .Method("OnBack", &Phase_Tween::OnBack)
      .Method("Phase_In", &Phase_Tween::Phase_In)
      .Method("Phase_Out", &Phase_Tween::Phase_Out)
      .Method("ContinueTrain", &Phase_Tween::ContinueTrain)
      .Method("SetFalse", &Phase_Tween::SetFalse)
      .Method("watchEarnn", &Phase_Tween::watchEarnn);
}

}  // namespace game
