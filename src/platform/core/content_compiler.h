#pragma once
// Compiles one content document (scene or template) into a Template.
//
// The content format
// ------------------
// Files are JSON with // comments. A template (content/resources/<path>.json, loaded by path such
// as "Planes/1") is {"object": node}; a scene (content/scenes/<Name>.json) is
// {"settings": {…}, "objects": [node, …]}. Start each file with a comment saying what it is and
// the values that matter, and keep it compact: short values on one line.
//
// An object node:
//   "name", "tag"         strings ("GameObject", "Untagged" when left out)
//   "layer"               a number 0 … 31 or a layer name of content/project.json
//   "active"              false keeps the object (and what is below it) switched off
//   "position", "rotation", "scale"   local to the parent: metres, Euler degrees [x, y, z],
//                         [x, y, z] or one number
//   "components"          [{"type": "Rigidbody", "enabled": true, "mass": 1000, …}, …]: the type's
//                         registered name, then its fields (value forms: codec.h)
//   "children"            [node, …]
//
// Templates used by reference. A node with "template": "Audio/SoundBank" is a copy of that
// template; its own node keys override the copy's root, its "components" and "children" are added
// to the root, and "overrides" edits objects further down, in order:
//   "overrides": [{"path": "Model/Wing",        // names below the copy's root; "" is the root
//                  "position": [0, 1, 0], …      // any node key of the object
//                  "type": "MeshRenderer",       // one of its components, by type name …
//                  "index": 0,                   // … the first of that type, or the one named
//                  "enabled": false,             // switch the component off
//                  "fields": {"color": "#2d7dd2"},
//                  "components": […], "children": […]}]   // added to the object
// A record value in "fields" (a shape, say) changes only the fields it names; a list replaces the
// whole list. A template may itself be a copy of another, so a variant is a file holding one
// instance node: {"object": {"template": "Planes/1", "name": "Plane2", "overrides": […]}}.
// A template that contains itself, directly or through others, loses the looping copy.
//
// References to objects and components: {"ref": path}.
//   "./Model/Propeller"   relative: from the root of the file the reference is written in (a
//                         template's root; in a scene, the top-level object it is written under).
//                         "." is that root itself. Prefer this form in templates: the names stay
//                         right when the copy is renamed, nested in another template or used as
//                         the base of a variant.
//   "Canvas/Hud/Speed"    absolute: from the name of a top-level object of the same file.
// Paths are resolved when the file is compiled, so a reference always points into the same copy:
// one written inside a template points into each copy of it; one written in a variant's or a
// scene's overrides is resolved in that file and may name objects of the copy by their paths.
//
// Problems are reported with the file, the place in it (a JSON pointer) and what is wrong: an
// unknown key, type, field, object or mistyped value is skipped with one line and the rest is
// kept; a document that cannot be read at all gives no template.
//
// Limits, so that no file can make the game crash, hang or use unbounded memory (besides those
// of every JSON file, json_file.h): objects nest at most kMaxObjectDepth deep, copies of
// templates included; templates are used inside each other at most kMaxTemplateChain deep; one
// compiled file holds at most kMaxContentItems objects, components and JSON values, copies
// included (a template of ten copies of a template of ten copies … stops there); looking objects
// up by path (overrides, references) may compare at most kMaxLookupSteps names. What lies beyond
// a limit is left out with one line naming the place and the limit.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/template.h"

namespace platform {

class Resources;

class ContentCompiler {
 public:
  static constexpr int kMaxObjectDepth = 100;
  static constexpr int kMaxTemplateChain = 16;
  static constexpr size_t kMaxContentItems = 250'000;
  static constexpr size_t kMaxLookupSteps = 50'000'000;

  ContentCompiler(Resources& resources, std::string label, std::vector<std::string>& chain);

  /// A template document: {"object": node} or the node itself.
  std::shared_ptr<Template> CompileTemplate(const Json& document);
  /// A scene document: {"settings": {…}, "objects": [node, …]}; `progress` hears 0 … 1.
  std::shared_ptr<Template> CompileScene(const Json& document, const std::function<void(float)>& progress);

 private:
  struct RefSite {  // a value written in this file that may hold {"ref": path}
    int node, component, value;
    int root;  // the top-level node it is written under: where "./" paths start
    std::string pointer;
  };
  class Step;  // one step onto the place being compiled (at_), taken off at the end of its scope

  // Each function compiles the value at the place at_ (a JSON pointer into the file).
  int CompileNode(const Json& j, int parent);
  int CompileInstance(const Json& j, int parent);
  void ApplyOverride(const Json& o, int root, const std::string& templatePath);
  /// The override's "type" (and "index"): switches that component on or off and sets its fields.
  void EditComponent(const Json& o, int node, const std::string& object);
  void CompileChildren(const Json& list, int parent);
  /// The "components" and "children" of a node, an instance or an override, added to `node`.
  void CompileAdditions(const Json& j, int node);
  void CompileComponents(const Json& list, int node);
  void AddFieldValues(int node, int component, const Json& fields, bool skipReserved);
  void ApplyNodeKeys(const Json& j, TemplateNode& node);
  void WarnUnknownKeys(const Json& j, std::initializer_list<const char*> more, const char* what) const;
  /// A new node under `parent` (-1 for a root); -1 with a line when a limit is reached.
  int AddNode(TemplateNode node, int depth);
  /// Counts `items` against kMaxContentItems; false (and one line) once the file is full.
  bool Spend(size_t items);
  /// The node at `path` (names joined by '/', "" for `from` itself) below `from`; -1 and the
  /// missing step in `missing` when there is none.
  int FindBelow(int from, const std::string& path, std::string* missing = nullptr);
  void ResolveRefs();
  void ResolveRefsIn(Json& value, int root, std::string& pointer);
  /// One line about the place at_ (and `key` below it, when given).
  void Warn(const std::string& message, std::string_view key = {}) const;
  void WarnAt(const std::string& pointer, const std::string& message) const;

  Resources& resources_;
  std::string label_;
  std::vector<std::string>& chain_;
  std::vector<TemplateNode> nodes_;
  std::vector<int> depth_;                         // of each node: 1 for a root
  std::vector<int> firstChild_, nextSibling_, lastChild_;  // links of the tree, -1 for none
  std::vector<int> roots_;                         // the top-level nodes, in order
  std::vector<RefSite> refSites_;
  std::string at_;                                 // the place being compiled
  int root_ = -1;                                  // the top-level node being compiled
  size_t items_ = 0;                               // counted against kMaxContentItems
  size_t lookups_ = 0;                             // counted against kMaxLookupSteps
  bool full_ = false, lookupsSpent_ = false;
};

}  // namespace platform
