#pragma once
// Compiles one content document (scene or template) into a Template.
//
// Object node keys: "name", "tag", "layer" (number or project layer name), "active", "position",
// "rotation" (Euler degrees), "scale" ([x, y, z] or one number), "components" (list of
// {"type": Name, "enabled": bool, <field>: value …}) and "children". A node with "template":
// "Props/Tower" is an instance of that template: its other keys override the instance root, and
// "overrides": [{"path": "Child/Sub", "type": "Comp", "fields": {…}}] sets fields further down;
// "components" and "children" add to the root. References {"ref": "Root/Child"} name objects of
// the same file by path from a root object's name.
//
// Problems are reported with the file, the place in it (a JSON pointer) and what is wrong. An
// unknown type, field or a mistyped value is skipped with one line; a document that cannot be
// read at all gives no template.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/template.h"

namespace platform {

class Resources;

class ContentCompiler {
 public:
  ContentCompiler(Resources& resources, std::string label, std::vector<std::string>& chain);

  /// A template document: {"object": node} or the node itself.
  std::shared_ptr<Template> CompileTemplate(const Json& document);
  /// A scene document: {"settings": {…}, "objects": [node, …]}; `progress` hears 0 … 1.
  std::shared_ptr<Template> CompileScene(const Json& document, const std::function<void(float)>& progress);

 private:
  struct RefSite {  // a value written in this file that may hold {"ref": path}
    int node, component, value;
    std::string pointer;
  };

  int CompileNode(const Json& j, int parent, const std::string& pointer);
  int CompileInstance(const Json& j, int parent, const std::string& pointer);
  void CompileComponents(const Json& list, int node, const std::string& pointer);
  void AddFieldValues(int node, int component, const Json& fields, const std::string& pointer,
                      bool skipReserved);
  void ApplyNodeKeys(const Json& j, TemplateNode& node, const std::string& pointer, bool instance);
  void ResolveRefs();
  void ResolveRefsIn(Json& value, const std::string& pointer);
  int FindByPath(const std::string& path) const;
  void Warn(const std::string& pointer, const std::string& message) const;

  Resources& resources_;
  std::string label_;
  std::vector<std::string>& chain_;
  std::vector<TemplateNode> nodes_;
  std::vector<RefSite> refSites_;
};

}  // namespace platform
