#pragma once
// PlaneModel: an aeroplane template's look without its flight: on creation it copies the named
// parts of the template ("Model" and "Gear" by default) below its own object, keeping only their
// meshes, so the menu can show fifteen aeroplanes without bodies, wheels, sounds or controls.
// The propeller ("Model/Propeller") can turn.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/template_ref.h"

namespace game {

using namespace platform;

class PlaneModel : public Component {
 public:
  TemplateRef plane;                               // e.g. "Planes/3"
  std::vector<std::string> parts{"Model", "Gear"};  // children of the template's root
  float propellerSpeed = 0;                         // degrees per second about the propeller's axis
  bool isStatic = false;                            // the copies are batched as static meshes (content "static")

  void Awake() override;
  void Update() override;

  /// The meshes of `parts` of `source`: roots are the parts, only MeshRenderer components kept.
  static Template MeshesOf(const Template& source, const std::vector<std::string>& parts, bool isStatic);

  static void describe(TypeInfo<PlaneModel>& t);

 private:
  Ref<Transform> propeller_;
};

}  // namespace game
