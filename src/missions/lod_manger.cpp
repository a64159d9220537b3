/*
 * One call splits a scenery tree by depth: children go to one parent, grandchildren to another,
 * and anything deeper travels along with the grandchild it hangs on.
 */
#include "missions/lod_manger.h"

namespace game {

namespace {
// The objects below a transform as they stand now: moving one changes the list being walked.
std::vector<Transform*> ChildrenNow(const Transform& t) { return t.Children(); }
}  // namespace

// All three references are checked before anything moves, so a missing one leaves the tree
// untouched.
void LodManger::StartA() {
  if (!MainObj || !TopOBJ || !SecondObj) {
    Log("LodManger on \"" + GetTransform().Path() + "\": MainObj, TopOBJ and SecondObj must all be set to regroup the scenery");
    return;
  }
  World& world = GetWorld();
  for (Transform* child : ChildrenNow(MainObj->GetTransform())) {
    TopLayerObjects.emplace_back(&child->GetGameObject());
    child->SetParent(&TopOBJ->GetTransform());
    // The move to TopOBJ changes the child's parent and not its own children, so the count is
    // still right here.
    if (child->ChildCount() == 0) {
      child->GetGameObject().SetName("NoChild");
      SecondLayerObjects.emplace_back(&world.CreateObject("EmptySlot"));
      continue;
    }
    child->GetGameObject().SetName("HadChild");
    // A child with three children adds one entry to TopLayerObjects and three to
    // SecondLayerObjects.
    for (Transform* grandchild : ChildrenNow(*child)) {
      SecondLayerObjects.emplace_back(&grandchild->GetGameObject());
      grandchild->SetParent(&SecondObj->GetTransform());
    }
  }
}

void LodManger::describe(TypeInfo<LodManger>& t) {
  t.Field("MainObj", &LodManger::MainObj)
      .Field("TopOBJ", &LodManger::TopOBJ)
      .Field("SecondObj", &LodManger::SecondObj)
      .Field("TopLayerObjects", &LodManger::TopLayerObjects)
      .Field("SecondLayerObjects", &LodManger::SecondLayerObjects)
      .Field("MainObjCam", &LodManger::MainObjCam)
      .Method("StartA", &LodManger::StartA);
}

}  // namespace game
