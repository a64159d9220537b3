#include "missions/timer_script.h"

#include <cmath>
#include <cstdio>

#include "missions/game_manager.h"

namespace game {

void TimerScript::Update() {
  if (Is_Stop) return;
  GameManager* game = GameManager::myScript.Get();
  if (!game) return;
  if (game->MyGameState != GameManager::GameState::AtInGame) {
    Is_Stop = true;  // stopped from then on
    return;
  }
  if (TimerTimeInSec <= 0) {
    game->Call_AddLife();  // the time-out's continue offer; it stops the clock
    return;
  }
  TimerTimeInSec -= GetWorld().GetTime().DeltaTime();
  Show();
}

void TimerScript::Show() {
  // Whole seconds rounded up, never below zero (a long last frame may overshoot it).
  const int left = std::max(0, int(std::ceil(TimerTimeInSec)));
  minutes_ = left / 60;
  seconds_ = left % 60;
  if (!Text_Time) return;
  Text_Time->color = TimerTimeInSec < kWarningSeconds ? Color{1, 0, 0, Text_Time->color.a}
                                                      : Color{1, 1, 1, Text_Time->color.a};
  if (left == shown_) return;
  shown_ = left;
  char label[16];
  std::snprintf(label, sizeof label, "%02d:%02d", minutes_, seconds_);
  Text_Time->text.assign(label);
}

void TimerScript::describe(TypeInfo<TimerScript>& t) {
  t.Field("TimerTimeInSec", &TimerScript::TimerTimeInSec)
      .Field("Text_Time", &TimerScript::Text_Time)
      .Field("Is_Stop", &TimerScript::Is_Stop);
}

}  // namespace game
