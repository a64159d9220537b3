#pragma once
// Resources: content files by path, compiled once and cached. They come from the world's one
// content source (content_files.h: the content folder, or the pack an install ships).
//
//   content/project.json             build list of scenes, named layers
//   content/scenes/<Name>.json       scenes
//   content/resources/<path>.json    templates loaded by path ("Pos/1/3", "Props/Tower")
//   content/curves/<path>.json       curves loaded by path ("Aerofoils/Cambered/CL", curve_file.h)
//
// Paths are checked before any file is touched: they cannot leave the content. Loading is
// safe from several threads (scenes compile off the main thread).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/content_files.h"
#include "platform/core/json.h"
#include "platform/core/template.h"
#include "platform/math/curve.h"

namespace platform {

class Log;

struct ProjectSettings {
  std::vector<std::string> scenes;     // build list: index → scene name; empty where the entry is unusable
  std::map<std::string, int> layers;   // layer names → 0 … 31
};

class Resources {
 public:
  /// Reads `files`; null reads as content without a single file.
  Resources(std::shared_ptr<const ContentFiles> files, Log& log);
  /// Reads the content folder or pack at `contentRoot` (a pack that cannot be read is logged, and
  /// nothing of it is used).
  Resources(const std::filesystem::path& contentRoot, Log& log);

  /// Where every content file of this world is read from (shared with the sound, sprite,
  /// animation and input services).
  const std::shared_ptr<const ContentFiles>& Files() const { return files_; }
  Log& GetLog() const { return log_; }

  /// A template by resource path; null (and a log line) when it does not exist or is unreadable.
  std::shared_ptr<const Template> Load(std::string_view path);
  /// Whether a template file exists for the path (no log line).
  bool Exists(std::string_view path) const;
  /// A scene by name; `progress` (optional) hears 0 … 1 as the file compiles.
  std::shared_ptr<const Template> LoadScene(std::string_view name,
                                            const std::function<void(float)>& progress = {});
  /// A curve file by path; null (and one log line naming the file and what is wrong) when it
  /// does not exist or is not a curve.
  std::shared_ptr<const Curve> LoadCurve(std::string_view path);
  /// Compiles a template or a scene from a document in memory (tests, tools); `label` names it in
  /// messages.
  std::shared_ptr<const Template> CompileTemplate(const Json& document, const std::string& label);
  std::shared_ptr<const Template> CompileScene(const Json& document, const std::string& label);

  const ProjectSettings& Project() const { return project_; }
  /// A layer by name (project.json) or by its number as text; -1 when unknown.
  int LayerByName(std::string_view name) const;

  /// A resource path is one or more names of letters, digits, spaces, '_', '-' and '.', joined by
  /// '/', none of them "." or "..".
  static bool IsSafePath(std::string_view path);

 private:
  friend class ContentCompiler;
  std::shared_ptr<const Template> LoadNested(std::string_view path, std::vector<std::string>& chain);
  std::shared_ptr<const Template> CompileFile(const std::string& file, const std::string& label,
                                              bool scene, std::vector<std::string>& chain,
                                              const std::function<void(float)>& progress);
  void LoadProject();

  std::shared_ptr<const ContentFiles> files_;
  Log& log_;
  ProjectSettings project_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> scenes_;
  std::map<std::string, std::shared_ptr<const Curve>, std::less<>> curves_;
};

}  // namespace platform
