/*
 * Stores the latest awakened instance in a class-wide reference.
 */
#include "missions/navigator_cs.h"

namespace game {

void NavigatorCS::Awake() { myScript = this; }

void NavigatorCS::describe(TypeInfo<NavigatorCS>&) {}

}  // namespace game
