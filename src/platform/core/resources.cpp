#include "platform/core/resources.h"

#include <algorithm>

#include "platform/core/content_compiler.h"
#include "platform/core/curve_file.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"

namespace platform {

Resources::Resources(std::filesystem::path contentRoot, Log& log) : root_(std::move(contentRoot)), log_(log) {
  LoadProject();
}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.size() > 200) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (const char c : part) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                      c == '_' || c == '-' || c == '.';
      if (!ok) return false;
    }
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

void Resources::LoadProject() {
  const auto file = root_ / "project.json";
  std::string error;
  Json doc;
  if (!ReadJsonFile(file, doc, error)) {
    log_.Write("content: " + file.string() + ": " + error + " (no scenes in the build list)");
    return;
  }
  if (auto it = doc.find("scenes"); it != doc.end() && it->is_array()) {
    for (const auto& s : *it)
      if (s.is_string() && IsSafePath(s.get<std::string>())) project_.scenes.push_back(s.get<std::string>());
      else log_.Write("content/project.json: /scenes: not a scene name: " + s.dump());
  }
  if (auto it = doc.find("layers"); it != doc.end() && it->is_object()) {
    for (const auto& [name, value] : it->items())
      if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() < 32)
        project_.layers[name] = value.get<int>();
      else log_.Write("content/project.json: /layers/" + name + ": expects a layer number 0 … 31");
  }
}

int Resources::LayerByName(std::string_view name) const {
  if (const auto it = project_.layers.find(std::string(name)); it != project_.layers.end()) return it->second;
  if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      name.size() <= 2)
    return std::stoi(std::string(name));
  return -1;
}

bool Resources::Exists(std::string_view path) const {
  if (!IsSafePath(path)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(root_ / "resources" / (std::string(path) + ".json"), ec);
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
  std::vector<std::string> chain;
  return LoadNested(path, chain);
}

std::shared_ptr<const Template> Resources::LoadNested(std::string_view path, std::vector<std::string>& chain) {
  if (!IsSafePath(path)) {
    log_.Write("resources: refused template path \"" + std::string(path) +
               "\" (names of letters, digits, ' ', '_', '-', '.' joined by '/')");
    return nullptr;
  }
  {
    std::lock_guard lock(mutex_);
    if (const auto it = templates_.find(path); it != templates_.end()) {
      if (!it->second) log_.Write("resources: no template \"" + std::string(path) + "\"");
      return it->second;
    }
  }
  if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
    std::string loop;
    for (const auto& p : chain) loop += p + " → ";
    log_.Write("resources: template \"" + std::string(path) + "\" contains itself (" + loop + std::string(path) + ")");
    return nullptr;
  }
  const std::string label = "content/resources/" + std::string(path) + ".json";
  chain.emplace_back(path);
  auto compiled = CompileFile(root_ / "resources" / (std::string(path) + ".json"), label, false, chain, {});
  chain.pop_back();
  std::lock_guard lock(mutex_);
  templates_[std::string(path)] = compiled;
  return compiled;
}

std::shared_ptr<const Template> Resources::LoadScene(std::string_view name, const std::function<void(float)>& progress) {
  if (!IsSafePath(name)) {
    log_.Write("resources: refused scene name \"" + std::string(name) + "\"");
    return nullptr;
  }
  {
    std::lock_guard lock(mutex_);
    if (const auto it = scenes_.find(name); it != scenes_.end() && it->second) {
      if (progress) progress(1.0f);
      return it->second;
    }
  }
  std::vector<std::string> chain;
  auto compiled = CompileFile(root_ / "scenes" / (std::string(name) + ".json"), "content/scenes/" + std::string(name) + ".json",
                              true, chain, progress);
  if (compiled) {
    std::lock_guard lock(mutex_);
    scenes_[std::string(name)] = compiled;
  }
  return compiled;
}

std::shared_ptr<const Curve> Resources::LoadCurve(std::string_view path) {
  if (!IsSafePath(path)) {
    log_.Write("resources: refused curve path \"" + std::string(path) +
               "\" (names of letters, digits, ' ', '_', '-', '.' joined by '/')");
    return nullptr;
  }
  {
    std::lock_guard lock(mutex_);
    if (const auto it = curves_.find(path); it != curves_.end()) return it->second;
  }
  const std::string label = "content/curves/" + std::string(path) + ".json";
  std::shared_ptr<const Curve> made;
  Json doc;
  std::string error;
  if (!ReadJsonFile(root_ / "curves" / (std::string(path) + ".json"), doc, error)) {
    log_.Write(label + ": " + (error == "not found" ? "no such curve file" : error));
  } else {
    std::vector<std::string> problems;
    Curve curve = ParseCurve(doc, problems);
    for (const auto& p : problems) log_.Write(label + ": " + p);
    if (problems.empty()) made = std::make_shared<const Curve>(std::move(curve));
  }
  std::lock_guard lock(mutex_);
  curves_.emplace(std::string(path), made);
  return made;
}

std::shared_ptr<const Template> Resources::CompileTemplate(const Json& document, const std::string& label) {
  std::vector<std::string> chain;
  ContentCompiler compiler(*this, label, chain);
  return compiler.CompileTemplate(document);
}

std::shared_ptr<const Template> Resources::CompileFile(const std::filesystem::path& file, const std::string& label,
                                                       bool scene, std::vector<std::string>& chain,
                                                       const std::function<void(float)>& progress) {
  std::string error;
  Json doc;
  if (!std::filesystem::is_regular_file(file)) {
    log_.Write(std::string(scene ? "resources: no scene file " : "resources: no template ") + label);
    return nullptr;
  }
  if (!ReadJsonFile(file, doc, error)) {
    log_.Write(label + ": " + error);
    return nullptr;
  }
  ContentCompiler compiler(*this, label, chain);
  return scene ? compiler.CompileScene(doc, progress) : compiler.CompileTemplate(doc);
}

}  // namespace platform
