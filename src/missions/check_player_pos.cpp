/*
 * Turns the distance between this object and the player into label text, blank when Reading gives
 * a negative value.
 */
#include "missions/check_player_pos.h"

#include <charconv>

#include <glm/geometric.hpp>

#include "missions/level_manager.h"

namespace game {

void CheckPlayerPos::Start() { Mtext = GetGameObject().GetComponentInChildren<Text>(); }

float CheckPlayerPos::Reading(float metres) {
  // At 1000 m this gives 200 − 100 = 100; at 400 m it gives −20, which is out of range and blanks
  // the label.
  const float d = metres * 0.2f - 100;
  return d >= 0.1f && d <= 1500 ? d : -1;
}

void CheckPlayerPos::Update() {
  const GameObject* player = LevelManager::MyPlayer.Get();
  if (!player || !Mtext) return;
  const float d = Reading(glm::length(player->GetTransform().Position() - GetTransform().Position()));
  if (d < 0) {
    if (!Mtext->text.empty()) Mtext->text.clear();
    return;
  }
  char digits[32];  // the shortest decimal form that reads back as the same float
  // to_chars writes no terminating zero, so the text is taken up to the returned end.
  const auto end = std::to_chars(digits, digits + sizeof digits, d).ptr;
  Mtext->text.assign(digits, end);
}

}  // namespace game
