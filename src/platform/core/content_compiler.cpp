/*
 * Turns the JSON of a template or scene into a flat list of nodes in which a parent comes before
 * its children. CompileNode adds a plain node or, through CompileInstance, copies in the nodes of
 * another template, then recurses into the children. Field values are checked and stored as
 * written, and their places are remembered, because a reference may name an object compiled later;
 * ResolveRefs replaces the references by node indices at the end. Problems are logged with a JSON
 * pointer to the spot, and most of them skip just the faulty part. Limits on items, depth,
 * template nesting and lookups bound the work, and the finished nodes are moved out, so one
 * compiler serves one document.
 */
#include "platform/core/content_compiler.h"

#include <algorithm>

#include "platform/core/codec.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/math/rotation.h"

namespace platform {
namespace {

// Keys accepted on plain nodes, template instances and overrides alike. ApplyNodeKeys handles
// those up to "scale"; "components" and "children" are left to CompileAdditions. A new key needs
// both an entry here and code in one of the two.
const char* const kNodeKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                 "rotation", "scale", "components", "children"};

// Keeps empty parts: "A//B" gives "A", "", "B", and "A/" gives "A", "". The loop condition uses <=
// so that the empty part after a final slash is still added.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    parts.push_back(path.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

// Adds `offset` to every node index in a compiled value (nested templates move when inlined).
void OffsetNodeRefs(Json& value, int offset) {
  if (value.is_object()) {
    // A reference is an object whose sole key is "$node"; with an offset of 5, {"$node": 2}
    // becomes {"$node": 7}. Other objects are searched for references deeper down.
    if (auto it = value.find("$node"); it != value.end() && value.size() == 1) {
      *it = it->get<int>() + offset;
      return;
    }
    for (auto& [key, v] : value.items()) OffsetNodeRefs(v, offset);
  } else if (value.is_array()) {
    for (auto& v : value) OffsetNodeRefs(v, offset);
  }
}

// How many items (values, lists and objects) a compiled JSON value counts against the limit.
size_t CountItems(const Json& value) {
  // A container counts as one item plus its contents, so [1, 2, 3] costs 4 and {"ref": "./A"}
  // costs 2.
  size_t n = 1;
  if (value.is_structured())
    for (const auto& v : value) n += CountItems(v);
  return n;
}

}  // namespace

// Extends the current JSON pointer by one key or index for the length of a scope. The destructor
// cuts the string back to its earlier length, which also covers early returns and continue. Steps
// on the same string must therefore end in reverse order, as nested scopes do, and a copy is
// forbidden because it would cut the string a second time.
class ContentCompiler::Step {
 public:
  Step(std::string& at, std::string_view key) : at_(at), size_(at.size()) { AppendPointerKey(at, std::string(key)); }
  Step(std::string& at, size_t index) : at_(at), size_(at.size()) { at += "/" + std::to_string(index); }
  ~Step() { at_.resize(size_); }
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;

 private:
  std::string& at_;
  size_t size_;
};

// The resources and the chain are held by reference, so both must outlive the compiler.
ContentCompiler::ContentCompiler(Resources& resources, std::string label, std::vector<std::string>& chain)
    : resources_(resources), label_(std::move(label)), chain_(chain) {}

void ContentCompiler::WarnAt(const std::string& pointer, const std::string& message) const {
  resources_.GetLog().Write(label_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

void ContentCompiler::Warn(const std::string& message, std::string_view key) const {
  if (key.empty()) return WarnAt(at_, message);
  // The key is added to a copy, so that a warning leaves the current position as it was.
  std::string pointer = at_;
  AppendPointerKey(pointer, std::string(key));
  WarnAt(pointer, message);
}

// Charges items against the limit for the whole document and returns false when the caller must
// add nothing. Reaching the limit exactly is still allowed. Once it is passed, full_ makes later
// calls fail at once, so the warning appears a single time.
bool ContentCompiler::Spend(size_t items) {
  if (full_) return false;
  items_ += items;
  if (items_ <= kMaxContentItems) return true;
  full_ = true;
  Warn("the file makes more than " + std::to_string(kMaxContentItems) +
       " objects, components and values, copies of templates included (the limit); the rest is left out");
  return false;
}

// Appends a node and links it under its parent, which must already be in nodes_. Returns the new
// index, or -1 when the depth or item limit forbids the node; nothing is appended in that case.
int ContentCompiler::AddNode(TemplateNode node, int depth) {
  if (depth > kMaxObjectDepth) {
    Warn("objects are nested deeper than the limit of " + std::to_string(kMaxObjectDepth) +
         ", copies of templates included (skipped)");
    return -1;
  }
  if (!Spend(1)) return -1;
  const int index = int(nodes_.size());
  const int parent = node.parent;
  // These five lists run in parallel and share one index, so they must grow together. FindBelow
  // walks the child and sibling links, where -1 ends a chain.
  nodes_.push_back(std::move(node));
  depth_.push_back(depth);
  firstChild_.push_back(-1);
  nextSibling_.push_back(-1);
  lastChild_.push_back(-1);
  if (parent < 0) {
    roots_.push_back(index);
  } else {
    // Keeping the last child makes appending cheap and preserves file order. If node 0 gets
    // children 1 and then 2, firstChild_[0] is 1, nextSibling_[1] is 2 and lastChild_[0] is 2.
    if (lastChild_[size_t(parent)] < 0) firstChild_[size_t(parent)] = index;
    else nextSibling_[size_t(lastChild_[size_t(parent)])] = index;
    lastChild_[size_t(parent)] = index;
  }
  return index;
}

std::shared_ptr<Template> ContentCompiler::CompileTemplate(const Json& document) {
  const Json* root = &document;
  // The node may stand alone or be wrapped as {"object": {…}}. With the wrapper, the pointer
  // starts at "/object" so that warnings still lead to the right place in the file.
  if (document.is_object() && document.contains("object")) {
    root = &document["object"];
    at_ = "/object";
  }
  if (!root->is_object()) {
    Warn("a template holds one object node, got " + DescribeJson(*root));
    return nullptr;
  }
  // The root is the first node compiled, so "./" references in this document start from index 0.
  root_ = 0;
  if (CompileNode(*root, -1) < 0) return nullptr;
  at_.clear();
  ResolveRefs();
  return std::make_shared<Template>(label_, std::move(nodes_));
}

// Returns null if the document is not an object or "objects" is not a list. Missing "objects"
// gives a scene without nodes, and a faulty entry in the list is skipped without failing the
// scene.
std::shared_ptr<Template> ContentCompiler::CompileScene(const Json& document,
                                                        const std::function<void(float)>& progress) {
  if (!document.is_object()) {
    Warn("a scene is an object with \"objects\" and \"settings\", got " + DescribeJson(document));
    return nullptr;
  }
  Json settings = Json::object();
  if (auto it = document.find("settings"); it != document.end()) {
    if (it->is_object()) settings = *it;
    else Warn("expects an object, got " + DescribeJson(*it), "settings");
  }
  const auto objects = document.find("objects");
  if (objects != document.end() && !objects->is_array()) {
    Warn("expects a list of object nodes, got " + DescribeJson(*objects), "objects");
    return nullptr;
  }
  if (objects != document.end()) {
    Step list(at_, "objects");
    for (size_t i = 0; i < objects->size(); ++i) {
      Step item(at_, i);
      root_ = int(nodes_.size());  // a node's first compiled node is its root, copies included
      CompileNode((*objects)[i], -1);
      // Progress also advances for skipped objects: with four entries it reports 0.25, 0.5, 0.75
      // and 1.
      if (progress) progress(float(i + 1) / float(objects->size()));
    }
  }
  for (const auto& [key, value] : document.items())
    if (key != "objects" && key != "settings") Warn("unknown scene key (ignored)", key);
  // This has to wait until the objects are all compiled, since a reference in the first may name
  // the last.
  ResolveRefs();
  return std::make_shared<Template>(label_, std::move(nodes_), std::move(settings));
}

// Returns the index of the node it made, or -1 if it was skipped. Together with CompileAdditions
// and CompileChildren it recurses through the tree.
int ContentCompiler::CompileNode(const Json& j, int parent) {
  if (!j.is_object()) {
    Warn("an object node is a JSON object, got " + DescribeJson(j) + " (skipped)");
    return -1;
  }
  if (j.contains("template")) return CompileInstance(j, parent);
  TemplateNode fresh;
  fresh.parent = parent;
  // Depth counts from 1 at a top-level node.
  const int index = AddNode(std::move(fresh), parent < 0 ? 1 : depth_[size_t(parent)] + 1);
  if (index < 0) return -1;
  WarnUnknownKeys(j, {}, "object");
  // The reference into nodes_ is good for this call, which adds no nodes. Compiling children can
  // reallocate the list, so the next call gets the index instead.
  ApplyNodeKeys(j, nodes_[size_t(index)]);
  CompileAdditions(j, index);
  return index;
}

// Copies the nodes of an already compiled template under `parent`, then applies this node's own
// keys, its overrides and its additions, in that order. Returns the index of the copied root, or
// -1 with nothing added.
int ContentCompiler::CompileInstance(const Json& j, int parent) {
  const Json& pathValue = j["template"];
  if (!pathValue.is_string()) {
    Warn("expects a template path, got " + DescribeJson(pathValue) + " (skipped)", "template");
    return -1;
  }
  const std::string path = pathValue.get<std::string>();
  // Checked before loading, so that templates using one another stop at the limit instead of
  // recursing on.
  if (int(chain_.size()) >= kMaxTemplateChain) {
    Warn("templates are used inside each other deeper than the limit of " + std::to_string(kMaxTemplateChain) +
             "; template \"" + path + "\" is left out",
         "template");
    return -1;
  }
  const auto nested = resources_.LoadNested(path, chain_);
  if (!nested) {
    Warn("template \"" + path + "\" could not be used (skipped)", "template");
    return -1;
  }
  // The copy's nodes, their depth and size counted against the limits before any is added.
  const int base = parent < 0 ? 0 : depth_[size_t(parent)];
  size_t items = 0;
  int deepest = 0;
  std::vector<int> depths(nested->Nodes().size());
  for (size_t n = 0; n < nested->Nodes().size(); ++n) {
    const TemplateNode& source = nested->Nodes()[n];
    // One forward pass is enough because a parent's depth is already known when its child is
    // reached. A root followed by a child and a grandchild gets 1, 2 and 3.
    depths[n] = source.parent < 0 ? 1 : depths[size_t(source.parent)] + 1;
    deepest = std::max(deepest, depths[n]);
    items += 1 + source.components.size();
    for (const auto& component : source.components)
      for (const auto& [field, value] : component.values) items += CountItems(value);
  }
  // Under a parent at depth 3, a template two levels deep reaches 3 + 2 = 5, and that is what the
  // limit is compared with.
  if (base + deepest > kMaxObjectDepth) {
    Warn("objects are nested deeper than the limit of " + std::to_string(kMaxObjectDepth) + " with template \"" +
             path + "\" (skipped)",
         "template");
    return -1;
  }
  // The whole copy is paid for in one go, so a template goes in complete or not at all. Half a
  // copy would leave parent and reference indices pointing at the wrong nodes.
  if (!Spend(items)) return -1;
  const int offset = int(nodes_.size());
  for (size_t n = 0; n < nested->Nodes().size(); ++n) {
    const TemplateNode& source = nested->Nodes()[n];
    TemplateNode node = source;
    // Node n of the template lands at offset + n. With an offset of 10, a source parent of 2
    // becomes 12, while the template's root is attached to the instance's parent.
    node.parent = source.parent < 0 ? parent : source.parent + offset;
    for (auto& component : node.components)
      for (auto& [field, value] : component.values) OffsetNodeRefs(value, offset);
    // AddNode charges one item itself, so giving one back first keeps the total right. As depth
    // and budget were checked above, AddNode cannot refuse a node here, and the indices stay in
    // step with the source.
    items_ -= 1;  // counted above
    AddNode(std::move(node), base + depths[n]);
  }
  WarnUnknownKeys(j, {"template", "overrides"}, "object");
  // Runs after the copy so that keys written on the instance replace those of the template's root.
  ApplyNodeKeys(j, nodes_[size_t(offset)]);
  if (auto it = j.find("overrides"); it != j.end()) {
    Step step(at_, "overrides");
    if (!it->is_array()) Warn("expects a list, got " + DescribeJson(*it));
    for (size_t i = 0; it->is_array() && i < it->size(); ++i) {
      Step item(at_, i);
      ApplyOverride((*it)[i], offset, path);
    }
  }
  // Comes after the overrides, so their paths and component indices do not see what the instance
  // itself adds.
  CompileAdditions(j, offset);
  return offset;
}

// Changes one object inside a freshly copied template. `root` is the copy's root, and a missing or
// empty "path" means that root.
void ContentCompiler::ApplyOverride(const Json& o, int root, const std::string& templatePath) {
  if (!o.is_object()) {
    Warn(R"(an override is {"path": "Child/Sub", "type": "Component", "fields": {…}}, got )" + DescribeJson(o) +
         " (skipped)");
    return;
  }
  std::string path;
  if (auto it = o.find("path"); it != o.end()) {
    if (!it->is_string()) {
      Warn("expects names below the root joined by '/', got " + DescribeJson(*it) + " (skipped)", "path");
      return;
    }
    path = it->get<std::string>();
  }
  std::string missing;
  const int node = FindBelow(root, path, &missing);
  if (node < 0) {
    Warn("template \"" + templatePath + "\" has no object \"" + path + "\": " + missing + " (skipped)",
         "path");
    return;
  }
  const std::string object =
      path.empty() ? "the root \"" + nodes_[size_t(node)].name + "\"" : "object \"" + path + "\"";
  WarnUnknownKeys(o, {"path", "type", "index", "enabled", "fields"}, "override");
  // A new name takes effect at once, so later overrides in the same list must use it in their
  // paths.
  ApplyNodeKeys(o, nodes_[size_t(node)]);

  // Edits come before additions, so "index" counts the components present before this override
  // adds its own.
  if (o.contains("type")) EditComponent(o, node, object + " of template \"" + templatePath + "\"");
  else if (o.contains("fields") || o.contains("enabled") || o.contains("index"))
    Warn("\"fields\", \"enabled\" and \"index\" edit a component named by \"type\" (ignored)");
  CompileAdditions(o, node);
}

// Appends to what the node already has: on a template's copy, new components and children follow
// the existing ones and replace none.
void ContentCompiler::CompileAdditions(const Json& j, int node) {
  if (auto it = j.find("components"); it != j.end()) {
    Step step(at_, "components");
    CompileComponents(*it, node);
  }
  if (auto it = j.find("children"); it != j.end()) {
    Step step(at_, "children");
    CompileChildren(*it, node);
  }
}

void ContentCompiler::EditComponent(const Json& o, int node, const std::string& object) {
  const Json& type = o["type"];
  const std::string typeName = type.is_string() ? type.get<std::string>() : std::string();
  int index = 0;
  if (auto it = o.find("index"); it != o.end()) {
    // The upper bound keeps the number within int. After a warning about an unfit index, the edit
    // goes on with index 0.
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 1'000'000) index = it->get<int>();
    else Warn("expects 0, 1, … (which component of that type), got " + DescribeJson(*it), "index");
  }
  auto& components = nodes_[size_t(node)].components;
  int component = -1, seen = 0;
  std::string present;
  for (size_t c = 0; c < components.size(); ++c) {
    const std::string& name = components[c].type->name;
    present += (present.empty() ? "" : ", ") + name;
    // The counter moves only on components of the wanted type. For types A, B, A and index 1, the
    // first A has number 0 and the second has number 1, so position 2 is chosen and `seen` ends at
    // 2.
    if (name == typeName && seen++ == index) component = int(c);
  }
  // A positive count means the type is there but the index is too high; a count of zero, handled
  // next, means the object has no such component.
  if (component < 0 && seen > 0) {
    Warn(object + " has " + std::to_string(seen) + " " + typeName + ", numbered from 0; there is no " +
             std::to_string(index) + " (skipped)",
         "index");
    return;
  }
  if (component < 0) {
    Warn(object + " has no " + (typeName.empty() ? DescribeJson(type) : typeName) + " (it has " +
             (present.empty() ? "no components" : "components " + present) + ") (skipped)",
         "type");
    return;
  }
  if (auto it = o.find("enabled"); it != o.end()) {
    if (it->is_boolean()) components[size_t(component)].enabled = it->get<bool>();
    else Warn("expects true or false, got " + DescribeJson(*it), "enabled");
  }
  if (auto it = o.find("fields"); it != o.end()) {
    Step step(at_, "fields");
    // Here the fields have an object of their own, so a key such as "type" is looked up as a field
    // instead of being skipped. The new values are appended behind those from the template.
    if (it->is_object()) AddFieldValues(node, component, *it, false);
    else Warn("expects an object of fields, got " + DescribeJson(*it));
  }
}

void ContentCompiler::CompileChildren(const Json& list, int parent) {
  if (!list.is_array()) {
    Warn("expects a list of object nodes, got " + DescribeJson(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    Step item(at_, i);
    // The result is ignored on purpose: a child that cannot be compiled is left out and its
    // siblings still follow.
    CompileNode(list[i], parent);
  }
}

// `more` lists the keys allowed in this place besides the common node keys; "overrides", for
// example, is known only next to "template".
void ContentCompiler::WarnUnknownKeys(const Json& j, std::initializer_list<const char*> more, const char* what) const {
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    const auto known = [&](const char* k) { return key == k; };
    if (std::none_of(std::begin(kNodeKeys), std::end(kNodeKeys), known) && std::none_of(more.begin(), more.end(), known))
      Warn(std::string("unknown ") + what + " key \"" + key + "\" (ignored)", key);
  }
}

// Changes just the keys that are present, so a template's copy keeps its other settings. A value
// of the wrong kind is reported and the former one stays.
void ContentCompiler::ApplyNodeKeys(const Json& j, TemplateNode& node) {
  for (const auto& [key, value] : j.items()) {
    if (key == "name") {
      if (value.is_string()) node.name = value.get<std::string>();
      else Warn("expects a string, got " + DescribeJson(value), key);
    } else if (key == "tag") {
      if (value.is_string()) node.tag = value.get<std::string>();
      else Warn("expects a string, got " + DescribeJson(value), key);
    } else if (key == "layer") {
      // Starts at -1 so that a value that is neither a fitting integer nor a string falls into the
      // warning below.
      int layer = -1;
      if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 31) layer = value.get<int>();
      else if (value.is_string()) layer = resources_.LayerByName(value.get<std::string>());
      if (layer < 0 || layer > 31)
        Warn("expects a layer 0 … 31 or a layer name of project.json, got " + DescribeJson(value), key);
      else node.layer = layer;
    } else if (key == "active") {
      if (value.is_boolean()) node.active = value.get<bool>();
      else Warn("expects true or false, got " + DescribeJson(value), key);
    } else if (key == "position") {
      if (auto e = Codec<Vec3>::Check(value); e.empty()) node.position = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
      else Warn(e, key);
    } else if (key == "rotation") {
      if (auto e = Codec<Vec3>::Check(value); e.empty()) node.rotation = Euler(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
      else Warn("expects Euler angles [x, y, z], got " + DescribeJson(value), key);
    } else if (key == "scale") {
      // A single number scales the axes equally: 2 gives (2, 2, 2).
      if (value.is_number() && Codec<float>::Check(value).empty()) node.scale = Vec3(value.get<float>());
      else if (auto e = Codec<Vec3>::Check(value); e.empty()) node.scale = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
      else Warn("expects [x, y, z] or one number, got " + DescribeJson(value), key);
    }
  }
}

void ContentCompiler::CompileComponents(const Json& list, int node) {
  if (!list.is_array()) {
    Warn("expects a list of components, got " + DescribeJson(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    Step item(at_, i);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Warn(R"(a component is {"type": "Name", …fields} (skipped))");
      continue;
    }
    const std::string typeName = c["type"].get<std::string>();
    const TypeDesc* type = TypeRegistry::Global().Find(typeName);
    if (!type) {
      Warn("unknown component type \"" + typeName + "\" (skipped)");
      continue;
    }
    if (!type->create) {
      Warn("component type \"" + typeName + "\" cannot be created from content (skipped)");
      continue;
    }
    // Leaves the whole list, not just this entry, because later charges would fail as well.
    if (!Spend(1)) return;
    TemplateComponent component;
    component.type = type;
    if (auto it = c.find("enabled"); it != c.end()) {
      if (it->is_boolean()) component.enabled = it->get<bool>();
      else Warn("expects true or false, got " + DescribeJson(*it), "enabled");
    }
    auto& components = nodes_[size_t(node)].components;
    components.push_back(std::move(component));
    // The component has to be in the list by now, as it is addressed by index. "type" and
    // "enabled" sit among the fields here, hence the request to skip them.
    AddFieldValues(node, int(components.size()) - 1, c, true);
  }
}

// Checks and stores field values for one component. The reference to it holds through the loop
// because no node or component is added meanwhile.
void ContentCompiler::AddFieldValues(int node, int component, const Json& fields, bool skipReserved) {
  TemplateComponent& target = nodes_[size_t(node)].components[size_t(component)];
  for (const auto& [key, value] : fields.items()) {
    if (skipReserved && (key == "type" || key == "enabled")) continue;
    const FieldDesc* field = target.type->FindField(key);
    if (!field) {
      Warn(std::string(target.type->DisplayName()) + " has no field \"" + key + "\" (ignored)", key);
      continue;
    }
    // The check sees the value as written in the file, with references still in their {"ref": …}
    // form.
    if (std::string error = field->check(value); !error.empty()) {
      Warn(std::string(target.type->DisplayName()) + "." + key + " " + error + " (ignored)", key);
      continue;
    }
    if (!Spend(CountItems(value))) return;
    target.values.emplace_back(field, value);
    std::string pointer = at_;
    AppendPointerKey(pointer, key);
    // Remembers the place by indices, since the lists may still move in memory. root_ is the root
    // of the object being compiled in this document, so "./" in an override starts there and not
    // at the nested template's root.
    refSites_.push_back({node, component, int(target.values.size()) - 1, root_, std::move(pointer)});
  }
}

void ContentCompiler::ResolveRefs() {
  for (RefSite& site : refSites_)
    ResolveRefsIn(nodes_[size_t(site.node)].components[size_t(site.component)].values[size_t(site.value)].second,
                  site.root, site.pointer);
  refSites_.clear();
}

// Replaces references in a value in place, at whatever depth they sit. One that cannot be resolved
// becomes null after a warning, and the rest of the value is kept.
void ContentCompiler::ResolveRefsIn(Json& value, int root, std::string& pointer) {
  if (value.is_object()) {
    if (value.contains("$node") || value.contains("$ext")) {
      // The compiled forms of references are made here, never read from a file.
      WarnAt(pointer, R"(a reference is written {"ref": "./Child"} or {"ref": "Root/Child"} (left empty))");
      value = nullptr;
      return;
    }
    if (auto it = value.find("ref"); it != value.end()) {
      const std::string path = it->is_string() ? it->get<std::string>() : std::string();
      int node = -1;
      std::string missing;
      // "." and "./" both mean the root itself, while "./Child/Sub" searches for "Child/Sub" below
      // it.
      if (path == "." || path.starts_with("./")) {
        node = FindBelow(root, path.size() > 2 ? path.substr(2) : std::string(), &missing);
      } else if (!path.empty()) {
        // Absolute: the first part names a top-level object of this file.
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        // Takes the first top-level object with that name, so later ones of the same name cannot
        // be reached this way. The steps count towards the same limit as FindBelow's.
        for (size_t r = 0; r < roots_.size() && node < 0 && ++lookups_ <= kMaxLookupSteps; ++r)
          if (nodes_[size_t(roots_[r])].name == first) node = roots_[r];
        if (node < 0) missing = "no top-level object is named \"" + first + "\"";
        else if (slash != std::string::npos) node = FindBelow(node, path.substr(slash + 1), &missing);
      } else {
        missing = R"(a reference is {"ref": "./Child/Sub"} from this file's root or {"ref": "Root/Child"})";
      }
      if (node < 0) {
        WarnAt(pointer, "reference to \"" + path + "\" names no object in this file: " + missing +
                            " (left empty)");
        value = nullptr;
      } else {
        // The whole object is replaced, including any other keys beside "ref". This is the form
        // OffsetNodeRefs shifts when the template is copied into another.
        value = Json{{"$node", node}};
      }
      return;
    }
    for (auto& [key, v] : value.items()) {
      const size_t size = pointer.size();
      AppendPointerKey(pointer, key);
      ResolveRefsIn(v, root, pointer);
      // Cutting back to the saved length lets one string serve the whole walk, and the next key
      // starts from the same parent.
      pointer.resize(size);
    }
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      const size_t size = pointer.size();
      pointer += "/" + std::to_string(i);
      ResolveRefsIn(value[i], root, pointer);
      pointer.resize(size);
    }
  }
}

// Follows child names down from `from` and returns the node reached, or -1. For "A/B" it takes the
// first child named "A", then the first child of that one named "B"; if this "A" has no "B", a
// second "A" is not tried. An empty path gives `from` itself.
int ContentCompiler::FindBelow(int from, const std::string& path, std::string* missing) {
  if (from < 0 || from >= int(nodes_.size())) return -1;
  int node = from;
  if (path.empty()) return node;
  for (const std::string& part : SplitPath(path)) {
    int found = -1;
    for (int n = firstChild_[size_t(node)]; n >= 0 && found < 0; n = nextSibling_[size_t(n)]) {
      // The count runs over the whole document, not one path, which bounds the total cost of many
      // references into wide lists of children.
      if (++lookups_ > kMaxLookupSteps) {
        if (!lookupsSpent_ && missing) *missing = "the file looks objects up by path more than the limit allows";
        lookupsSpent_ = true;
        return -1;
      }
      if (nodes_[size_t(n)].name == part) found = n;
    }
    if (found < 0) {
      if (missing) *missing = "\"" + nodes_[size_t(node)].name + "\" has no child \"" + part + "\"";
      return -1;
    }
    node = found;
  }
  return node;
}

}  // namespace platform
