/*
 * Builds a reduced copy of an aeroplane under this object, with just the chosen parts and their
 * meshes, and spins its propeller. Awake filters the template through MeshesOf, instantiates the
 * result and tidies the names so that the propeller can be found by path; Update then turns it.
 * When the template or the parts are missing, Awake logs the reason and stops before that search.
 */
#include "menus/plane_model.h"

#include <algorithm>

#include "platform/core/template.h"

namespace game {

Template PlaneModel::MeshesOf(const Template& source, const std::vector<std::string>& parts, bool isStatic) {
  const std::vector<TemplateNode>& nodes = source.Nodes();
  const TypeDesc* mesh = TypeRegistry::Global().Find("MeshRenderer");
  const FieldDesc* staticField = mesh ? mesh->FindField("static") : nullptr;
  const int root = nodes.empty() ? -1 : 0;
  std::vector<int> copyOf(nodes.size(), -1);  // source node → copied node
  std::vector<TemplateNode> out;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const TemplateNode& node = nodes[i];
    const bool part = node.parent == root && root >= 0 &&
                      std::find(parts.begin(), parts.end(), node.name) != parts.end();
    // One pass is enough because a kept parent already has its copy by the time its children are
    // reached; this needs parents to come before children in the list.
    const bool below = node.parent >= 0 && copyOf[size_t(node.parent)] >= 0;
    if (!part && !below) continue;
    TemplateNode copy = node;
    // Parent indices are rewritten for the new list: if source node 3 is a wanted part and node 4
    // its child, they become node 0 with parent -1 and node 1 with parent 0.
    copy.parent = part ? -1 : copyOf[size_t(node.parent)];
    // A node left without components is still kept, since the nodes below it hang from its
    // transform.
    std::erase_if(copy.components, [&](const TemplateComponent& c) { return c.type != mesh; });
    if (isStatic && staticField)
      for (TemplateComponent& c : copy.components) c.values.emplace_back(staticField, true);
    copyOf[i] = int(out.size());
    out.push_back(std::move(copy));
  }
  return Template("meshes of " + source.Source(), std::move(out));
}

void PlaneModel::Awake() {
  if (!plane) {
    Log("PlaneModel on \"" + GetTransform().Path() + "\": no aeroplane template (set \"plane\", e.g. \"Planes/1\")");
    return;
  }
  const Template meshes = MeshesOf(*plane.Get(), parts, isStatic);
  if (meshes.Nodes().empty()) {
    Log("PlaneModel on \"" + GetTransform().Path() + "\": " + plane.path + " has none of the parts asked for");
    return;
  }
  GetWorld().Instantiate(meshes, &GetTransform());
  // The copies keep the parts' own names, so "Model/Propeller" finds the propeller.
  constexpr std::string_view kClone = "(Clone)";
  for (Transform* child : GetTransform().Children()) {
    GameObject& part = child->GetGameObject();
    // Cuts the 7 characters of the suffix: "Model(Clone)" becomes "Model".
    if (part.Name().ends_with(kClone)) part.SetName(part.Name().substr(0, part.Name().size() - kClone.size()));
  }
  // Has to follow the renaming, or the path would not match. It also needs "Model" among the parts
  // asked for.
  propeller_ = GetTransform().Find("Model/Propeller");
}

void PlaneModel::Update() {
  // The speed is in degrees per second: 720 with a frame of 0.02 s turns the propeller by 14.4°.
  if (propellerSpeed != 0 && propeller_)
    propeller_->Rotate(Vec3{0, 0, propellerSpeed * GetWorld().GetTime().DeltaTime()}, Space::Self);
}

void PlaneModel::describe(TypeInfo<PlaneModel>& t) {
  t.Field("plane", &PlaneModel::plane)
      .Field("parts", &PlaneModel::parts)
      .Field("propellerSpeed", &PlaneModel::propellerSpeed)
      .Field("static", &PlaneModel::isStatic);
}

}  // namespace game
