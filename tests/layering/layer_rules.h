#pragma once
// The rules of what each source folder may include, and a check of a source tree against them.
//
// Folders, lowest first: the engine layer (platform/math, platform/core, the other platform
// folders), the game (flight/arcade, flight/wing, missions, progress, menus, services, cameras:
// one library whose folders may reach each other and the whole engine layer), the front end
// (engine layer only) and the app (everything). Device libraries have one home each: SDL, OpenGL,
// OpenAL and stb in the front end, Bullet in platform/physics, SQLite in platform/settings,
// CLI11 in the app. A project header that pulls a device library in (directly or through other
// headers) carries that library to every file that includes it.
#include <filesystem>
#include <string>
#include <vector>

namespace layering {

struct Violation {
  std::string file;  // relative to the source root
  int line = 0;
  std::string include;
  std::string reason;
};

/// Every include under `srcRoot` (the src/ folder) that breaks the rules, in file order.
std::vector<Violation> CheckSourceTree(const std::filesystem::path& srcRoot);

/// "file:line: #include <x>: reason", one violation a line.
std::string Describe(const std::vector<Violation>& violations);

}  // namespace layering
