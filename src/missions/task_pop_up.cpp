/*
 * Opens the level's task pop-up and closes it again. Start fades it in through Task_In and points
 * the back handler at OnContinue, so the back key and the start button share one path: start the
 * run, bring in the flying controls, hide the panel and its shade. The stored training value
 * decides which of LevelManager's text tables is read.
 */
#include "missions/task_pop_up.h"

#include "menus/alpha_script.h"
#include "menus/exit_pop_up.h"
#include "menus/play_area_tween.h"
#include "missions/level_manager.h"
#include "missions/training.h"
#include "platform/ui/text.h"

namespace game {
namespace {

// An empty reference, or an object without a Text component, is left alone.
void SetLabel(const Ref<GameObject>& o, const std::string& text) {
  if (Text* label = o ? o->GetComponent<Text>() : nullptr) label->SetText(text);
}

}  // namespace

void TaskPopUp::Start() {
  Task_In();
  // The handler is class-wide, so this assignment replaces whichever one was set before.
  ExitPopUp::on_back = Conf::OnFinish::Of(*this, &TaskPopUp::OnContinue);
}

void TaskPopUp::Task_In() {
  for (const Ref<GameObject>* o : {&TaskAlpha, &TaskPanel, &Ttl_Task, &Btn_Start, &Text_TaskShow, &Text_Star1})
    if (AlphaScript* fade = *o ? (*o)->GetComponent<AlphaScript>() : nullptr) fade->AlphFade();
  const LevelManager* run = LevelManager::myScript.Get();
  if (!run) return;
  const int level = run->Selected_Level;
  if (!InTraining(GetWorld())) {
    // When the table gives no entry for the level, the label keeps the text it had.
    if (const std::string* task = run->TableEntry(run->LevelTask, "LevelTask", level)) SetLabel(Text_TaskShow, *task);
  } else {
    if (const std::string* task = run->TableEntry(run->HelpTask, "HelpTask", level)) SetLabel(Text_TaskShow, *task);
    SetLabel(Text_Star1, kTrainingReward);
  }
}

void TaskPopUp::OnContinue() {
  if (LevelManager* run = LevelManager::myScript.Get()) run->StartBusScene();
  if (PlayArea_Tween* controls = PlayArea_Tween::myScript.Get()) controls->PlayArea_In();
  Task_0ut();
}

void TaskPopUp::Task_0ut() {
  if (TaskPanel) TaskPanel->SetActive(false);
  if (TaskAlpha) TaskAlpha->SetActive(false);
}

void TaskPopUp::describe(TypeInfo<TaskPopUp>& t) {
  t.Field("TaskAlpha", &TaskPopUp::TaskAlpha)
      .Field("TaskPanel", &TaskPopUp::TaskPanel)
      .Field("Ttl_Task", &TaskPopUp::Ttl_Task)
      .Field("Btn_Start", &TaskPopUp::Btn_Start)
      .Field("Text_TaskShow", &TaskPopUp::Text_TaskShow)
      .Field("Text_Star1", &TaskPopUp::Text_Star1)
      .Method("Task_In", &TaskPopUp::Task_In)
      .Method("OnContinue", &TaskPopUp::OnContinue)
      .Method("Task_0ut", &TaskPopUp::Task_0ut);
}

}  // namespace game
