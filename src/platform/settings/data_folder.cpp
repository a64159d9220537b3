/*
 * Picks the folder for the game's own files and makes sure it exists. ResolveDataFolder decides
 * from its arguments alone, so the rule can be tried with made-up environments; FindDataFolder
 * feeds it the process's real one and then touches the disk.
 */
#include "platform/settings/data_folder.h"

#include <cassert>
#include <cstdlib>
#include <system_error>

namespace platform {

DataFolderEnvironment DataFolderEnvironment::FromProcess() {
  DataFolderEnvironment env;
  // getenv gives null for an unset variable, which must not be assigned to a string.
  if (const char* v = std::getenv("XDG_DATA_HOME")) env.xdgDataHome = v;
  if (const char* v = std::getenv("HOME")) env.home = v;
  return env;
}

DataFolderResult ResolveDataFolder(std::string_view product, const std::filesystem::path& override,
                                   const DataFolderEnvironment& environment) {
  // A leading slash would make operator/ drop the base folder, and ".." would step out of it.
  assert(!product.empty() && product.find('/') == std::string_view::npos && product != "." && product != ".." &&
         "the product name is one plain folder name");
  DataFolderResult result;
  if (!override.empty()) {
    result.folder = override;
    return result;
  }
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  const std::filesystem::path xdg(environment.xdgDataHome);
  if (!xdg.empty() && xdg.is_absolute()) {
    result.folder = xdg / product;
    return result;
  }
  const std::filesystem::path home(environment.home);
  if (!home.empty() && home.is_absolute()) {
    result.folder = home / ".local" / "share" / product;
    return result;
  }
  result.error = "no data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path; give one with --data-dir";
  return result;
}

DataFolderResult FindDataFolder(std::string_view product, const std::filesystem::path& override) {
  DataFolderResult result = ResolveDataFolder(product, override, DataFolderEnvironment::FromProcess());
  if (!result.Ok()) return result;
  std::error_code ec;
  std::filesystem::create_directories(result.folder, ec);
  // Success is judged by the folder being there, so one that already existed is fine.
  if (!std::filesystem::is_directory(result.folder)) {
    result.error = "cannot create the data folder " + result.folder.string() + ": " +
                   (ec ? ec.message() : std::string("a file of that name is in the way")) +
                   "; give another one with --data-dir";
    // Cleared last, as the message above still needs the path.
    result.folder.clear();
  }
  return result;
}

}  // namespace platform
