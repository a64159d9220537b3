/*
 * Serves one class-wide coin balance and keeps the labels that show it in step. Labels join the
 * shared list in Awake and leave it in OnDestroy, while a write goes through cache and store to
 * each of them.
 */
#include "progress/coin_manager.h"

#include <algorithm>

#include "platform/settings/settings.h"

namespace game {
namespace {
constexpr const char* kCurrency = "currency";
}

int CoinManager::coins(World& world) {
  if (available < 0) {
    const Settings* settings = world.Get<Settings>();
    available = settings ? settings->GetInt(kCurrency) : 0;
  }
  return available;
}

void CoinManager::coins(World& world, int value) {
  // The cache must be set before the loop, because UpdateMe reads the balance back through it.
  available = value;
  if (Settings* settings = world.Get<Settings>()) settings->SetInt(kCurrency, value);
  for (size_t i = 0; i < update_text.size(); ++i)
    if (CoinManager* label = update_text[i].Get()) label->UpdateMe();
}

void CoinManager::UpdateMe() {
  if (txt) txt->SetText(std::to_string(coins(GetWorld())));
}

void CoinManager::Awake() {
  update_text.emplace_back(this);
  txt = GetGameObject().GetComponent<Text>();
}

void CoinManager::OnDestroy() {
  std::erase_if(update_text, [this](const Ref<CoinManager>& label) { return !label || label == this; });
}

void CoinManager::describe(TypeInfo<CoinManager>& t) { t.Method("UpdateMe", &CoinManager::UpdateMe); }

}  // namespace game
