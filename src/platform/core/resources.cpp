/*
 * Turns content paths into compiled templates, scenes and curves, and reads the project settings
 * once during construction. A load by path checks the path, looks in its cache under the mutex,
 * reads and compiles with the mutex released, then takes it again to store the result. Templates
 * and curves also remember failures as null, while scenes remember only successes. Errors go to
 * the log and come back as null rather than as exceptions of this code's own.
 */
#include "platform/core/resources.h"

#include <algorithm>

#include "platform/core/codec.h"
#include "platform/core/content_compiler.h"
#include "platform/core/curve_file.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// A root that does not exist is accepted without a log line; OpenContent is asked only about a
// path that is there. With the error_code overload, a failing existence check counts as missing
// instead of throwing.
std::shared_ptr<const ContentFiles> OpenOrEmpty(const std::filesystem::path& contentRoot, Log& log) {
  std::error_code ec;
  if (!std::filesystem::exists(contentRoot, ec)) return std::make_shared<ContentFolder>(contentRoot);
  std::string error;
  if (auto files = OpenContent(contentRoot, error)) return files;
  log.Write(error + " (no content is read from it)");
  return std::make_shared<ContentFolder>(contentRoot);  // a file: every read finds nothing
}

}  // namespace

// Null files are replaced at once, so the rest of the class can dereference files_ without a test.
// LoadProject fills project_ without the lock, which holds only because it runs before the
// constructor returns.
Resources::Resources(std::shared_ptr<const ContentFiles> files, Log& log)
    : files_(files ? std::move(files) : std::make_shared<ContentFolder>(std::filesystem::path())), log_(log) {
  LoadProject();
}

Resources::Resources(const std::filesystem::path& contentRoot, Log& log) : Resources(OpenOrEmpty(contentRoot, log), log) {}

// Walks the parts between slashes: "Pos/1/3" is tested as "Pos", "1" and "3". A leading, doubled
// or trailing slash yields an empty part and is refused, and backslash and colon fail the
// character list, so drive letters and Windows separators cannot get through.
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

// Problems here are logged and never stop construction. An unreadable document leaves both
// settings empty, while a bad scene or layer entry costs only that entry.
void Resources::LoadProject() {
  const std::string label = "content/project.json";
  std::string error;
  Json doc;
  if (!ReadJsonContent(*files_, "project.json", doc, error)) {
    log_.Write(label + ": " + (error == "not found" ? "no such file in " + files_->Name() : error) +
               " (no scenes in the build list)");
    return;
  }
  if (!doc.is_object()) {
    log_.Write(label + ": /: expects {\"scenes\": [names], \"layers\": {…}}, got " + DescribeJson(doc) +
               " (no scenes in the build list)");
    return;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "scenes" && key != "layers") log_.Write(label + ": /" + key + ": unknown key (\"scenes\" or \"layers\")");
  const auto scenes = doc.find("scenes");
  if (scenes == doc.end() || !scenes->is_array()) {
    log_.Write(label + ": /scenes: expects a list of scene names (content/scenes/<name>.json), got " +
               (scenes == doc.end() ? std::string("nothing") : DescribeJson(*scenes)) + " (no scenes in the build list)");
  } else {
    // A bad entry keeps its place (as an empty name), so every scene after it keeps its build index.
    for (size_t i = 0; i < scenes->size(); ++i) {
      const Json& s = (*scenes)[i];
      std::string name = s.is_string() ? s.get<std::string>() : std::string();
      const std::string at = label + ": /scenes/" + std::to_string(i) + ": ";
      if (!s.is_string() || !IsSafePath(name)) {
        log_.Write(at + "expects a scene name of letters, digits, ' ', '_', '-' and '.', got " + DescribeJson(s) +
                   " (build index " + std::to_string(i) + " stays empty)");
        // A cleared name cannot be taken for a duplicate later, because IsSafePath refuses an
        // empty name before the search. The list ["A", "A", "B"] becomes "A", "", "B", and B keeps
        // build index 2.
        name.clear();
      } else if (std::find(project_.scenes.begin(), project_.scenes.end(), name) != project_.scenes.end()) {
        log_.Write(at + "\"" + name + "\" is in the list twice (the first is used; build index " + std::to_string(i) +
                   " stays empty)");
        name.clear();
      }
      project_.scenes.push_back(std::move(name));
    }
  }
  // Layers are optional, so their absence is not logged, unlike that of the scenes. The bounds are
  // tested as int64_t before the value is narrowed to int.
  if (auto it = doc.find("layers"); it != doc.end()) {
    if (!it->is_object()) {
      log_.Write(label + ": /layers: expects {\"name\": number 0 … 31, …}, got " + DescribeJson(*it));
    } else {
      for (const auto& [name, value] : it->items())
        if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < 32)
          project_.layers[name] = value.get<int>();
        else
          log_.Write(label + ": /layers/" + name + ": expects a layer number 0 … 31, got " + DescribeJson(value));
    }
  }
}

int Resources::LayerByName(std::string_view name) const {
  // A name from the project wins over the numeric reading, so a layer named "7" may map to another
  // number. Otherwise "7" gives 7; the limit of two digits keeps stoi from overflowing.
  if (const auto it = project_.layers.find(std::string(name)); it != project_.layers.end()) return it->second;
  if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      name.size() <= 2)
    return std::stoi(std::string(name));
  return -1;
}

bool Resources::Exists(std::string_view path) const {
  // Looks only for the file, without compiling it or consulting the cache, so true does not
  // promise that Load will succeed.
  if (!IsSafePath(path)) return false;
  return files_->Exists("resources/" + std::string(path) + ".json");
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
  // Each outer load has its own chain of the paths being compiled, so another thread loading the
  // same template is not mistaken for a loop.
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
    // A null entry records an earlier failed compile: it is logged again, but the file is not read
    // again for the life of this object.
    if (const auto it = templates_.find(path); it != templates_.end()) {
      if (!it->second) log_.Write("resources: no template \"" + std::string(path) + "\"");
      return it->second;
    }
  }
  // With A containing B and B containing A, the chain is A, B when A comes up again, and the log
  // shows "A → B → A". This null is not cached, since the outer load of A is still under way and
  // stores its own result.
  if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
    std::string loop;
    for (const auto& p : chain) loop += p + " → ";
    log_.Write("resources: template \"" + std::string(path) + "\" contains itself (" + loop + std::string(path) + ")");
    return nullptr;
  }
  const std::string label = "content/resources/" + std::string(path) + ".json";
  chain.emplace_back(path);
  // The mutex must stay free here: it is not recursive, and a nested load during the compile would
  // lock it again. Two threads may therefore compile the same path; the later result replaces the
  // cached one, and shared ownership keeps the earlier one valid for its holders.
  auto compiled = CompileFile("resources/" + std::string(path) + ".json", label, false, chain, {});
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
    // A cached scene reports full progress at once, so a caller waiting for 1 is not left hanging.
    if (const auto it = scenes_.find(name); it != scenes_.end() && it->second) {
      if (progress) progress(1.0f);
      return it->second;
    }
  }
  std::vector<std::string> chain;
  auto compiled = CompileFile("scenes/" + std::string(name) + ".json", "content/scenes/" + std::string(name) + ".json",
                              true, chain, progress);
  // Only a success is stored, so a scene that failed is read afresh on the next request.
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
    // Returns a remembered null without logging, so a broken curve is reported once and not on
    // every request.
    if (const auto it = curves_.find(path); it != curves_.end()) return it->second;
  }
  const std::string label = "content/curves/" + std::string(path) + ".json";
  std::shared_ptr<const Curve> made;
  Json doc;
  std::string error;
  if (!ReadJsonContent(*files_, "curves/" + std::string(path) + ".json", doc, error)) {
    log_.Write(label + ": " + (error == "not found" ? "no such curve file" : error));
  } else {
    std::vector<std::string> problems;
    Curve curve = ParseCurve(doc, problems);
    for (const auto& p : problems) log_.Write(label + ": " + p);
    // One problem rejects the whole curve; a partly parsed one is never handed out.
    if (problems.empty()) made = std::make_shared<const Curve>(std::move(curve));
  }
  std::lock_guard lock(mutex_);
  // emplace keeps an entry that another thread stored meanwhile; this call still returns the curve
  // it made itself.
  curves_.emplace(std::string(path), made);
  return made;
}

std::shared_ptr<const Template> Resources::CompileTemplate(const Json& document, const std::string& label) {
  // The result for an in-memory document is not cached, and the label serves messages only, so it
  // cannot shadow a file's template.
  std::vector<std::string> chain;
  ContentCompiler compiler(*this, label, chain);
  return compiler.CompileTemplate(document);
}

std::shared_ptr<const Template> Resources::CompileScene(const Json& document, const std::string& label) {
  std::vector<std::string> chain;
  ContentCompiler compiler(*this, label, chain);
  return compiler.CompileScene(document, {});
}

std::shared_ptr<const Template> Resources::CompileFile(const std::string& file, const std::string& label,
                                                       bool scene, std::vector<std::string>& chain,
                                                       const std::function<void(float)>& progress) {
  std::string error;
  Json doc;
  if (!ReadJsonContent(*files_, file, doc, error)) {
    // The exact text "not found" tells a missing file from an unreadable one, so the wording must
    // match what ReadJsonContent reports.
    if (error == "not found") log_.Write(std::string(scene ? "resources: no scene file " : "resources: no template ") + label);
    else log_.Write(label + ": " + error);
    return nullptr;
  }
  ContentCompiler compiler(*this, label, chain);
  return scene ? compiler.CompileScene(doc, progress) : compiler.CompileTemplate(doc);
}

}  // namespace platform
