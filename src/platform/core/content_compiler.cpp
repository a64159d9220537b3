#include "platform/core/content_compiler.h"

#include <algorithm>

#include "platform/core/codec.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/math/rotation.h"

namespace platform {
namespace {

const char* const kNodeKeys[] = {"name",     "tag",      "layer",     "active",   "position",
                                 "rotation", "scale",    "components", "children", "template",
                                 "overrides"};

bool IsNodeKey(const std::string& key) {
  return std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key) != std::end(kNodeKeys);
}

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
  ApplyNodeKeys(j, nodes_[index], pointer, false);
  if (auto it = j.find("components"); it != j.end()) CompileComponents(*it, index, pointer + "/components");
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) {
      Warn(pointer + "/children", "expects a list of object nodes, got " + DescribeJson(*it));
    } else {
      for (size_t i = 0; i < it->size(); ++i)
        CompileNode((*it)[i], index, pointer + "/children/" + std::to_string(i));
    }
  }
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
  const int end = int(nodes_.size());
  ApplyNodeKeys(j, nodes_[offset], pointer, true);

  if (auto it = j.find("overrides"); it != j.end()) {
    if (!it->is_array()) Warn(pointer + "/overrides", "expects a list, got " + DescribeJson(*it));
    for (size_t i = 0; it->is_array() && i < it->size(); ++i) {
      const Json& o = (*it)[i];
      const std::string at = pointer + "/overrides/" + std::to_string(i);
      if (!o.is_object() || !o.contains("type") || !o["type"].is_string() || !o.contains("fields") ||
          !o["fields"].is_object()) {
        Warn(at, R"(expects {"path": "Child/Sub", "type": "Component", "fields": {…}} (skipped))");
        continue;
      }
      // Find the node by names below the instance root ("" is the root itself).
      int node = offset;
      const std::string relPath = o.value("path", std::string());
      if (!relPath.empty()) {
        for (const std::string& part : SplitPath(relPath)) {
          int found = -1;
          for (int n = node + 1; n < end && found < 0; ++n)
            if (nodes_[n].parent == node && nodes_[n].name == part) found = n;
          node = found;
          if (node < 0) break;
        }
      }
      if (node < 0) {
        Warn(at + "/path", "template \"" + path + "\" has no object \"" + relPath + "\" (skipped)");
        continue;
      }
      const std::string typeName = o["type"].get<std::string>();
      int component = -1;
      for (size_t c = 0; c < nodes_[node].components.size() && component < 0; ++c)
        if (nodes_[node].components[c].type->name == typeName) component = int(c);
      if (component < 0) {
        Warn(at + "/type", "object \"" + nodes_[node].name + "\" of template \"" + path +
                               "\" has no component " + typeName + " (skipped)");
        continue;
      }
      AddFieldValues(node, component, o["fields"], at + "/fields", false);
    }
  }
  if (auto it = j.find("components"); it != j.end()) CompileComponents(*it, offset, pointer + "/components");
  if (auto it = j.find("children"); it != j.end() && it->is_array())
    for (size_t i = 0; i < it->size(); ++i) CompileNode((*it)[i], offset, pointer + "/children/" + std::to_string(i));
  return offset;
}

void ContentCompiler::ApplyNodeKeys(const Json& j, TemplateNode& node, const std::string& pointer, bool instance) {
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
    } else if (!IsNodeKey(key) || (!instance && (key == "template" || key == "overrides"))) {
      Warn(at, "unknown object key \"" + key + "\" (ignored)");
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
    refSites_.push_back({node, component, int(target.values.size()) - 1, at});
  }
}

void ContentCompiler::ResolveRefs() {
  for (const RefSite& site : refSites_)
    ResolveRefsIn(nodes_[site.node].components[site.component].values[site.value].second, site.pointer);
  refSites_.clear();
}

void ContentCompiler::ResolveRefsIn(Json& value, const std::string& pointer) {
  if (value.is_object()) {
    if (auto it = value.find("ref"); it != value.end()) {
      const std::string path = it->is_string() ? it->get<std::string>() : std::string();
      const int node = path.empty() ? -1 : FindByPath(path);
      if (node < 0) {
        Warn(pointer, "reference to \"" + path + "\" names no object in this file (left empty)");
        value = nullptr;
      } else {
        value = Json{{"$node", node}};
      }
      return;
    }
    for (auto& [key, v] : value.items()) ResolveRefsIn(v, pointer + "/" + key);
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) ResolveRefsIn(value[i], pointer + "/" + std::to_string(i));
  }
}

int ContentCompiler::FindByPath(const std::string& path) const {
  int node = -1;
  bool first = true;
  for (const std::string& part : SplitPath(path)) {
    int found = -1;
    for (int n = first ? 0 : node + 1; n < int(nodes_.size()) && found < 0; ++n)
      if (nodes_[n].parent == node && nodes_[n].name == part) found = n;
    if (found < 0) return -1;
    node = found;
    first = false;
  }
  return node;
}

}  // namespace platform
