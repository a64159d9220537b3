#include "platform/core/content_compiler.h"

#include <algorithm>

#include "platform/core/codec.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/math/rotation.h"

namespace platform {
namespace {

const char* const kNodeKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                 "rotation", "scale", "components", "children"};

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
    if (auto it = value.find("$node"); it != value.end() && value.size() == 1) {
      *it = it->get<int>() + offset;
      return;
    }
    for (auto& [key, v] : value.items()) OffsetNodeRefs(v, offset);
  } else if (value.is_array()) {
    for (auto& v : value) OffsetNodeRefs(v, offset);
  }
}

}  // namespace

ContentCompiler::ContentCompiler(Resources& resources, std::string label, std::vector<std::string>& chain)
    : resources_(resources), label_(std::move(label)), chain_(chain) {}

void ContentCompiler::Warn(const std::string& pointer, const std::string& message) const {
  resources_.GetLog().Write(label_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

std::shared_ptr<Template> ContentCompiler::CompileTemplate(const Json& document) {
  const Json* root = &document;
  std::string pointer;
  if (document.is_object() && document.contains("object")) {
    root = &document["object"];
    pointer = "/object";
  }
  if (!root->is_object()) {
    Warn(pointer, "a template holds one object node, got " + DescribeJson(*root));
    return nullptr;
  }
  root_ = 0;
  if (CompileNode(*root, -1, pointer) < 0) return nullptr;
  ResolveRefs();
  return std::make_shared<Template>(label_, std::move(nodes_));
}

std::shared_ptr<Template> ContentCompiler::CompileScene(const Json& document,
                                                        const std::function<void(float)>& progress) {
  if (!document.is_object()) {
    Warn("", "a scene is an object with \"objects\" and \"settings\", got " + DescribeJson(document));
    return nullptr;
  }
  Json settings = Json::object();
  if (auto it = document.find("settings"); it != document.end()) {
    if (it->is_object()) settings = *it;
    else Warn("/settings", "expects an object, got " + DescribeJson(*it));
  }
  const auto objects = document.find("objects");
  if (objects != document.end() && !objects->is_array()) {
    Warn("/objects", "expects a list of object nodes, got " + DescribeJson(*objects));
    return nullptr;
  }
  if (objects != document.end()) {
    for (size_t i = 0; i < objects->size(); ++i) {
      root_ = int(nodes_.size());  // a node's first compiled node is its root, copies included
      CompileNode((*objects)[i], -1, "/objects/" + std::to_string(i));
      if (progress) progress(float(i + 1) / float(objects->size()));
    }
  }
  for (const auto& [key, value] : document.items())
    if (key != "objects" && key != "settings") Warn("/" + key, "unknown scene key (ignored)");
  ResolveRefs();
  return std::make_shared<Template>(label_, std::move(nodes_), std::move(settings));
}

int ContentCompiler::CompileNode(const Json& j, int parent, const std::string& pointer) {
  if (!j.is_object()) {
    Warn(pointer, "an object node is a JSON object, got " + DescribeJson(j) + " (skipped)");
    return -1;
  }
  if (j.contains("template")) return CompileInstance(j, parent, pointer);
  const int index = int(nodes_.size());
  nodes_.emplace_back();
  nodes_[index].parent = parent;
  WarnUnknownKeys(j, {}, "object", pointer);
  ApplyNodeKeys(j, nodes_[index], pointer);
  if (auto it = j.find("components"); it != j.end()) CompileComponents(*it, index, pointer + "/components");
  if (auto it = j.find("children"); it != j.end()) CompileChildren(*it, index, pointer + "/children");
  return index;
}

int ContentCompiler::CompileInstance(const Json& j, int parent, const std::string& pointer) {
  const Json& pathValue = j["template"];
  if (!pathValue.is_string()) {
    Warn(pointer + "/template", "expects a template path, got " + DescribeJson(pathValue) + " (skipped)");
    return -1;
  }
  const std::string path = pathValue.get<std::string>();
  const auto nested = resources_.LoadNested(path, chain_);
  if (!nested) {
    Warn(pointer + "/template", "template \"" + path + "\" could not be used (skipped)");
    return -1;
  }
  const int offset = int(nodes_.size());
  for (const TemplateNode& source : nested->Nodes()) {
    TemplateNode node = source;
    node.parent = source.parent < 0 ? parent : source.parent + offset;
    for (auto& component : node.components)
      for (auto& [field, value] : component.values) OffsetNodeRefs(value, offset);
    nodes_.push_back(std::move(node));
  }
  WarnUnknownKeys(j, {"template", "overrides"}, "object", pointer);
  ApplyNodeKeys(j, nodes_[offset], pointer);
  if (auto it = j.find("overrides"); it != j.end()) {
    if (!it->is_array()) Warn(pointer + "/overrides", "expects a list, got " + DescribeJson(*it));
    for (size_t i = 0; it->is_array() && i < it->size(); ++i)
      ApplyOverride((*it)[i], offset, path, pointer + "/overrides/" + std::to_string(i));
  }
  if (auto it = j.find("components"); it != j.end()) CompileComponents(*it, offset, pointer + "/components");
  if (auto it = j.find("children"); it != j.end()) CompileChildren(*it, offset, pointer + "/children");
  return offset;
}

void ContentCompiler::ApplyOverride(const Json& o, int root, const std::string& templatePath,
                                    const std::string& pointer) {
  if (!o.is_object()) {
    Warn(pointer, R"(an override is {"path": "Child/Sub", "type": "Component", "fields": {…}}, got )" +
                      DescribeJson(o) + " (skipped)");
    return;
  }
  std::string path;
  if (auto it = o.find("path"); it != o.end()) {
    if (!it->is_string()) {
      Warn(pointer + "/path", "expects names below the root joined by '/', got " + DescribeJson(*it) + " (skipped)");
      return;
    }
    path = it->get<std::string>();
  }
  std::string missing;
  const int node = FindBelow(root, path, &missing);
  if (node < 0) {
    Warn(pointer + "/path", "template \"" + templatePath + "\" has no object \"" + path + "\": " + missing +
                                " (skipped)");
    return;
  }
  const std::string object = path.empty() ? "the root \"" + nodes_[node].name + "\"" : "object \"" + path + "\"";
  WarnUnknownKeys(o, {"path", "type", "index", "enabled", "fields"}, "override", pointer);
  ApplyNodeKeys(o, nodes_[node], pointer);

  if (o.contains("type")) EditComponent(o, node, object + " of template \"" + templatePath + "\"", pointer);
  else if (o.contains("fields") || o.contains("enabled") || o.contains("index"))
    Warn(pointer, "\"fields\", \"enabled\" and \"index\" edit a component named by \"type\" (ignored)");
  if (auto it = o.find("components"); it != o.end()) CompileComponents(*it, node, pointer + "/components");
  if (auto it = o.find("children"); it != o.end()) CompileChildren(*it, node, pointer + "/children");
}

void ContentCompiler::EditComponent(const Json& o, int node, const std::string& object, const std::string& pointer) {
  const Json& type = o["type"];
  const std::string typeName = type.is_string() ? type.get<std::string>() : std::string();
  int index = 0;
  if (auto it = o.find("index"); it != o.end()) {
    if (it->is_number_integer() && it->get<int>() >= 0) index = it->get<int>();
    else Warn(pointer + "/index", "expects 0, 1, … (which component of that type), got " + DescribeJson(*it));
  }
  int component = -1, seen = 0;
  std::string present;
  for (size_t c = 0; c < nodes_[node].components.size(); ++c) {
    const std::string& name = nodes_[node].components[c].type->name;
    present += (present.empty() ? "" : ", ") + name;
    if (name == typeName && seen++ == index) component = int(c);
  }
  if (component < 0 && seen > 0) {
    Warn(pointer + "/index", object + " has " + std::to_string(seen) + " " + typeName +
                                 ", numbered from 0; there is no " + std::to_string(index) + " (skipped)");
    return;
  }
  if (component < 0) {
    Warn(pointer + "/type", object + " has no " + (typeName.empty() ? DescribeJson(type) : typeName) + " (it has " +
                                (present.empty() ? "no components" : "components " + present) + ") (skipped)");
    return;
  }
  if (auto it = o.find("enabled"); it != o.end()) {
    if (it->is_boolean()) nodes_[node].components[component].enabled = it->get<bool>();
    else Warn(pointer + "/enabled", "expects true or false, got " + DescribeJson(*it));
  }
  if (auto it = o.find("fields"); it != o.end()) {
    if (it->is_object()) AddFieldValues(node, component, *it, pointer + "/fields", false);
    else Warn(pointer + "/fields", "expects an object of fields, got " + DescribeJson(*it));
  }
}

void ContentCompiler::CompileChildren(const Json& list, int parent, const std::string& pointer) {
  if (!list.is_array()) {
    Warn(pointer, "expects a list of object nodes, got " + DescribeJson(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) CompileNode(list[i], parent, pointer + "/" + std::to_string(i));
}

void ContentCompiler::WarnUnknownKeys(const Json& j, std::initializer_list<const char*> more, const char* what,
                                      const std::string& pointer) const {
  for (const auto& [key, value] : j.items()) {
    const auto known = [&](const char* k) { return key == k; };
    if (std::none_of(std::begin(kNodeKeys), std::end(kNodeKeys), known) && std::none_of(more.begin(), more.end(), known))
      Warn(pointer + "/" + key, std::string("unknown ") + what + " key \"" + key + "\" (ignored)");
  }
}

void ContentCompiler::ApplyNodeKeys(const Json& j, TemplateNode& node, const std::string& pointer) {
  for (const auto& [key, value] : j.items()) {
    const std::string at = pointer + "/" + key;
    if (key == "name") {
      if (value.is_string()) node.name = value.get<std::string>();
      else Warn(at, "expects a string, got " + DescribeJson(value));
    } else if (key == "tag") {
      if (value.is_string()) node.tag = value.get<std::string>();
      else Warn(at, "expects a string, got " + DescribeJson(value));
    } else if (key == "layer") {
      int layer = -1;
      if (value.is_number_integer()) layer = value.get<int>();
      else if (value.is_string()) layer = resources_.LayerByName(value.get<std::string>());
      if (layer < 0 || layer > 31) Warn(at, "expects a layer 0 … 31 or a layer name of project.json, got " + DescribeJson(value));
      else node.layer = layer;
    } else if (key == "active") {
      if (value.is_boolean()) node.active = value.get<bool>();
      else Warn(at, "expects true or false, got " + DescribeJson(value));
    } else if (key == "position") {
      if (auto e = Codec<Vec3>::Check(value); e.empty()) node.position = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
      else Warn(at, e);
    } else if (key == "rotation") {
      if (auto e = Codec<Vec3>::Check(value); e.empty()) node.rotation = Euler(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
      else Warn(at, "expects Euler angles [x, y, z], got " + DescribeJson(value));
    } else if (key == "scale") {
      if (value.is_number()) node.scale = Vec3(value.get<float>());
      else if (auto e = Codec<Vec3>::Check(value); e.empty()) node.scale = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
      else Warn(at, "expects [x, y, z] or one number, got " + DescribeJson(value));
    }
  }
}

void ContentCompiler::CompileComponents(const Json& list, int node, const std::string& pointer) {
  if (!list.is_array()) {
    Warn(pointer, "expects a list of components, got " + DescribeJson(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    const std::string at = pointer + "/" + std::to_string(i);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Warn(at, R"(a component is {"type": "Name", …fields} (skipped))");
      continue;
    }
    const std::string typeName = c["type"].get<std::string>();
    const TypeDesc* type = TypeRegistry::Global().Find(typeName);
    if (!type) {
      Warn(at, "unknown component type \"" + typeName + "\" (skipped)");
      continue;
    }
    if (!type->create) {
      Warn(at, "component type \"" + typeName + "\" cannot be created from content (skipped)");
      continue;
    }
    TemplateComponent component;
    component.type = type;
    if (auto it = c.find("enabled"); it != c.end()) {
      if (it->is_boolean()) component.enabled = it->get<bool>();
      else Warn(at + "/enabled", "expects true or false, got " + DescribeJson(*it));
    }
    nodes_[node].components.push_back(std::move(component));
    AddFieldValues(node, int(nodes_[node].components.size()) - 1, c, at, true);
  }
}

void ContentCompiler::AddFieldValues(int node, int component, const Json& fields, const std::string& pointer,
                                     bool skipReserved) {
  TemplateComponent& target = nodes_[node].components[component];
  for (const auto& [key, value] : fields.items()) {
    if (skipReserved && (key == "type" || key == "enabled")) continue;
    const std::string at = pointer + "/" + key;
    const FieldDesc* field = target.type->FindField(key);
    if (!field) {
      Warn(at, std::string(target.type->DisplayName()) + " has no field \"" + key + "\" (ignored)");
      continue;
    }
    if (std::string error = field->check(value); !error.empty()) {
      Warn(at, std::string(target.type->DisplayName()) + "." + key + " " + error + " (ignored)");
      continue;
    }
    target.values.emplace_back(field, value);
    refSites_.push_back({node, component, int(target.values.size()) - 1, root_, at});
  }
}

void ContentCompiler::ResolveRefs() {
  for (const RefSite& site : refSites_)
    ResolveRefsIn(nodes_[site.node].components[site.component].values[site.value].second, site.root, site.pointer);
  refSites_.clear();
}

void ContentCompiler::ResolveRefsIn(Json& value, int root, const std::string& pointer) {
  if (value.is_object()) {
    if (auto it = value.find("ref"); it != value.end()) {
      const std::string path = it->is_string() ? it->get<std::string>() : std::string();
      int node = -1;
      std::string missing;
      if (path == "." || path.starts_with("./")) {
        node = FindBelow(root, path.size() > 2 ? path.substr(2) : std::string(), &missing);
      } else if (!path.empty()) {
        // Absolute: the first part names a top-level object of this file.
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (int n = 0; n < int(nodes_.size()) && node < 0; ++n)
          if (nodes_[n].parent < 0 && nodes_[n].name == first) node = n;
        if (node < 0) missing = "no top-level object is named \"" + first + "\"";
        else if (slash != std::string::npos) node = FindBelow(node, path.substr(slash + 1), &missing);
      } else {
        missing = R"(a reference is {"ref": "./Child/Sub"} from this file's root or {"ref": "Root/Child"})";
      }
      if (node < 0) {
        Warn(pointer, "reference to \"" + path + "\" names no object in this file: " + missing + " (left empty)");
        value = nullptr;
      } else {
        value = Json{{"$node", node}};
      }
      return;
    }
    for (auto& [key, v] : value.items()) ResolveRefsIn(v, root, pointer + "/" + key);
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) ResolveRefsIn(value[i], root, pointer + "/" + std::to_string(i));
  }
}

int ContentCompiler::FindBelow(int from, const std::string& path, std::string* missing) const {
  if (from < 0 || from >= int(nodes_.size())) return -1;
  int node = from;
  if (path.empty()) return node;
  for (const std::string& part : SplitPath(path)) {
    int found = -1;
    for (int n = node + 1; n < int(nodes_.size()) && found < 0; ++n)
      if (nodes_[n].parent == node && nodes_[n].name == part) found = n;
    if (found < 0) {
      if (missing) *missing = "\"" + nodes_[node].name + "\" has no child \"" + part + "\"";
      return -1;
    }
    node = found;
  }
  return node;
}

}  // namespace platform
