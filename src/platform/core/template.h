#pragma once
// Template: a compiled object tree from content (a resource template or a scene), ready to be
// instantiated many times without parsing again. Nested template instances are expanded and
// references inside the file are resolved to node indices when the file is compiled (the format:
// content_compiler.h).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/type_desc.h"
#include "platform/math/types.h"

namespace platform {

struct TemplateComponent {
  const TypeDesc* type = nullptr;
  bool enabled = true;
  /// Field values in the form FieldDesc::apply takes; later entries override earlier ones.
  std::vector<std::pair<const FieldDesc*, Json>> values;
};

struct TemplateNode {
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{0, 0, 0};  // local to the parent node
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  int parent = -1;  // index of the parent node; -1 for a root. Parents come before children.
  std::vector<TemplateComponent> components;
};

class Template {
 public:
  Template(std::string source, std::vector<TemplateNode> nodes, Json settings = Json::object())
      : source_(std::move(source)), nodes_(std::move(nodes)), settings_(std::move(settings)) {}

  /// Resource path, scene name or "copy of <object>".
  const std::string& Source() const { return source_; }
  /// Nodes with every parent before its children, siblings in their order.
  const std::vector<TemplateNode>& Nodes() const { return nodes_; }
  /// Scene settings for the services (physics layers, lighting …); empty for templates.
  const Json& Settings() const { return settings_; }

 private:
  std::string source_;
  std::vector<TemplateNode> nodes_;
  Json settings_;
};

}  // namespace platform
