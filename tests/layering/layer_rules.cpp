/*
 * Reads the #include lines of the .h and .cpp files below a source root and reports those that
 * break the rules between folders and device libraries. CheckSourceTree first collects the files
 * in a map by path, then judges each include, because finding the libraries behind a header means
 * following it through other files. FolderRule judges project headers; LibraryOf and
 * LibraryAllowed judge system ones. Reasons are plain strings, and an empty one means allowed.
 * Lines are matched as text without a preprocessor, so an include inside an inactive #if counts
 * too.
 */
#include "layering/layer_rules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace layering {
namespace fs = std::filesystem;

namespace {

// Written in the form FolderOf returns. A new game folder has to be added here, or its files are
// reported as unknown.
const std::vector<std::string> kGameFolders = {"flight/arcade", "flight/wing", "missions", "progress",
                                               "menus", "services", "cameras"};

bool IsGame(const std::string& folder) {
  return std::find(kGameFolders.begin(), kGameFolders.end(), folder) != kGameFolders.end();
}
// A match at position 0 means the name starts with the prefix. Any folder below platform/
// therefore counts as known without being listed.
bool IsPlatform(const std::string& folder) { return folder.rfind("platform/", 0) == 0; }
bool IsKnown(const std::string& folder) {
  return IsGame(folder) || IsPlatform(folder) || folder == "frontend" || folder == "app";
}

// The folder of a path below src/: "platform/x" and "flight/x" take two parts, others one.
std::string FolderOf(const std::string& relative) {
  // Examples: \"platform/core/world.h\" gives \"platform/core\", \"missions/a.h\" gives
  // \"missions\", and \"main.cpp\" or \"platform/a.h\" gives an empty name.
  const auto first = relative.find('/');
  if (first == std::string::npos) return "";
  const std::string top = relative.substr(0, first);
  if (top != "platform" && top != "flight") return top;
  const auto second = relative.find('/', first + 1);
  return second == std::string::npos ? "" : relative.substr(0, second);
}

// Why `from` may not include a header of folder `to`, or empty when it may.
std::string FolderRule(const std::string& from, const std::string& to) {
  // Comes before the check for known folders, so the app may include from any folder.
  if (from == to || from == "app") return "";
  if (!IsKnown(to)) return "no folder " + to + " in the layering rules";
  // Must precede the general platform branch, which would let it include platform/core.
  if (from == "platform/math") return "platform/math stands alone (glm only)";
  if (IsPlatform(from)) {
    if (!IsPlatform(to)) return "the engine layer never includes the game, the front end or the app";
    if (to == "platform/math" || to == "platform/core") return "";
    if (from == "platform/ui" && to == "platform/input") return "";
    return "platform folders above platform/core do not include each other (" + from + " → " + to + ")";
  }
  if (IsGame(from)) {
    if (IsPlatform(to) || IsGame(to)) return "";
    return "the game never includes the front end or the app";
  }
  if (from == "frontend") {
    if (IsPlatform(to)) return "";
    return "the front end draws the engine layer's models; it never includes the game or the app";
  }
  return "no folder " + from + " in the layering rules";
}

// The device library a system include belongs to, or empty for the standard library and the
// libraries every folder may use (glm, nlohmann json).
std::string LibraryOf(const std::string& header) {
  // Case matters: \"GL/\" does not catch glm/. \"SDL\" has no slash, so it covers both <SDL.h> and
  // <SDL2/SDL.h>.
  const auto starts = [&](const char* prefix) { return header.rfind(prefix, 0) == 0; };
  if (starts("SDL")) return "SDL";
  if (starts("GL/") || starts("KHR/") || starts("GLES")) return "OpenGL";
  if (starts("AL/")) return "OpenAL";
  if (starts("bt") || starts("Bullet") || starts("LinearMath/")) return "Bullet";
  if (starts("sqlite3")) return "SQLite";
  if (starts("stb/") || starts("stb_")) return "stb";
  if (starts("CLI/")) return "CLI11";
  if (starts("gtest/") || starts("gmock/") || starts("benchmark/")) return "a test library";
  // A library without a prefix above ends up here and is allowed everywhere, so a new device
  // library needs an entry here and one in LibraryAllowed.
  return "";
}

// The names must match those from LibraryOf. The app has no exemption here, and test libraries
// fall through to false for each folder.
bool LibraryAllowed(const std::string& library, const std::string& folder) {
  if (library == "SDL" || library == "OpenGL" || library == "OpenAL" || library == "stb") return folder == "frontend";
  if (library == "Bullet") return folder == "platform/physics";
  if (library == "SQLite") return folder == "platform/settings";
  if (library == "CLI11") return folder == "app";
  return false;
}

struct Include {
  int line;
  std::string name;
  bool system;
};

// The relative path uses forward slashes and is also the map key, so a quoted include can be
// looked up by its name as written.
struct SourceFile {
  std::string relative;
  std::string folder;
  std::vector<Include> includes;
};

// The include of a line, if it is one: `#include <x>` or `#include "x"`, spaces allowed around '#'.
bool ParseInclude(const std::string& text, Include& inc) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos || text[i] != '#') return false;
  i = text.find_first_not_of(" \t", i + 1);
  // Compares seven characters only. \"#include_next\" passes here but fails below, where '<' or a
  // quote must follow.
  if (i == std::string::npos || text.compare(i, 7, "include") != 0) return false;
  i = text.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (text[i] != '<' && text[i] != '"')) return false;
  const char close = text[i] == '<' ? '>' : '"';
  // Whatever follows the closing sign, such as a comment, is ignored.
  const size_t end = text.find(close, i + 1);
  if (end == std::string::npos) return false;
  inc.name = text.substr(i + 1, end - i - 1);
  inc.system = close == '>';
  return true;
}

// Numbers lines from 1. A file that cannot be opened gives an empty list.
std::vector<Include> ReadIncludes(const fs::path& file) {
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    Include inc{line, "", false};
    if (ParseInclude(text, inc)) out.push_back(inc);
  }
  return out;
}

}  // namespace

std::vector<Violation> CheckSourceTree(const fs::path& srcRoot) {
  // Sorted by path, so the report has the same order whatever order the directory is read in.
  std::map<std::string, SourceFile> files;  // by path below src/
  for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    SourceFile f;
    f.relative = fs::relative(entry.path(), srcRoot).generic_string();
    f.folder = FolderOf(f.relative);
    f.includes = ReadIncludes(entry.path());
    files.emplace(f.relative, std::move(f));
  }

  // The device libraries each project header brings in, through every header it includes.
  std::map<std::string, std::set<std::string>> carried;
  // The headers on the current path of the recursion; meeting one again ends the descent, so
  // circular includes do not recurse forever.
  std::set<std::string> visiting;
  std::function<const std::set<std::string>&(const std::string&)> librariesOf = [&](const std::string& header)
      -> const std::set<std::string>& {
    // Each header's result is kept, so one included from many files is not walked again each time.
    if (auto it = carried.find(header); it != carried.end()) return it->second;
    std::set<std::string> libraries;
    auto file = files.find(header);
    if (file != files.end() && visiting.insert(header).second) {
      for (const Include& inc : file->second.includes) {
        if (inc.system) {
          if (auto lib = LibraryOf(inc.name); !lib.empty()) libraries.insert(lib);
        } else {
          const auto& more = librariesOf(inc.name);
          libraries.insert(more.begin(), more.end());
        }
      }
      visiting.erase(header);
    }
    // Returning a reference is fine because std::map entries stay in place when others are added.
    return carried[header] = std::move(libraries);
  };

  std::vector<Violation> out;
  for (const auto& [relative, f] : files) {
    if (!IsKnown(f.folder)) {
      out.push_back({relative, 0, "", "no folder " + (f.folder.empty() ? relative : f.folder) +
                                          " in the layering rules (add it to tests/layering)"});
      continue;
    }
    for (const Include& inc : f.includes) {
      const std::string shown = inc.system ? "<" + inc.name + ">" : "\"" + inc.name + "\"";
      if (inc.system) {
        const std::string lib = LibraryOf(inc.name);
        if (!lib.empty() && !LibraryAllowed(lib, f.folder))
          out.push_back({relative, inc.line, shown, lib + " belongs to another folder, not " + f.folder});
        continue;
      }
      if (!files.count(inc.name)) continue;  // not a project header (a generated or local file)
      // A forbidden folder is reason enough, so the libraries behind that header are not reported
      // as well.
      if (auto why = FolderRule(f.folder, FolderOf(inc.name)); !why.empty()) {
        out.push_back({relative, inc.line, shown, why});
        continue;
      }
      // Catches what the folder rule lets through: the front end may include a platform/physics
      // header, but not if that header brings in Bullet.
      for (const std::string& lib : librariesOf(inc.name))
        if (!LibraryAllowed(lib, f.folder))
          out.push_back({relative, inc.line, shown, "it brings in " + lib + ", which " + f.folder + " may not use"});
    }
  }
  return out;
}

// Gives one line for each violation, and an empty string when there are none.
std::string Describe(const std::vector<Violation>& violations) {
  std::ostringstream s;
  for (const auto& v : violations) s << v.file << ":" << v.line << ": #include " << v.include << ": " << v.reason << "\n";
  return s.str();
}

}  // namespace layering
