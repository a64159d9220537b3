/*
 * Finds the user's pictures folder from three environment variables and the text of
 * user-dirs.dirs. FindPicturesFolder takes a snapshot of the environment, reads the file that
 * UserDirsFile names, lets ResolvePicturesFolder choose a path and then checks that it is a
 * directory. The choice itself depends on its arguments alone, so it can be exercised without a
 * real home folder. An empty path means "no folder" at each stage.
 */
#include "platform/settings/pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR";
constexpr std::string_view kHomePrefix = "$HOME";

// An absolute path as it is; "$HOME" or "$HOME/…" under the home folder; anything else is unusable.
std::filesystem::path Expand(std::string_view value, const std::string& home) {
  // With home "/home/u", "$HOME/Pics" leaves the rest "/Pics" and gives "/home/u/Pics"; "$HOMES/x"
  // leaves "S/x", which has no leading slash, and gives an empty path.
  if (value.substr(0, kHomePrefix.size()) == kHomePrefix) {
    const std::string_view rest = value.substr(kHomePrefix.size());
    if (home.empty() || !std::filesystem::path(home).is_absolute() || (!rest.empty() && rest[0] != '/')) return {};
    return std::filesystem::path(home + std::string(rest)).lexically_normal();
  }
  const std::filesystem::path path(value);
  return path.is_absolute() ? path.lexically_normal() : std::filesystem::path();
}

// The XDG_PICTURES_DIR="…" line of user-dirs.dirs (comments start with #), or empty.
std::string_view ValueIn(std::string_view text) {
  std::string_view found;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Advances before any continue below, so a skipped line cannot stall the loop; a last line
    // without a newline leaves the text empty and ends it.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.substr(0, kKey.size()) != kKey) continue;
    line.remove_prefix(kKey.size());
    // Spaces around the equals sign are not accepted. For ="/p" the closing quote is at index 4,
    // so the value is the 2 characters from index 2.
    if (line.size() < 3 || line[0] != '=' || line[1] != '"') continue;
    const size_t close = line.find('"', 2);
    if (close == std::string_view::npos) continue;
    found = line.substr(2, close - 2);  // the last line that sets it wins, as in a shell
  }
  return found;
}

}  // namespace

PicturesFolderEnvironment PicturesFolderEnvironment::FromProcess() {
  PicturesFolderEnvironment env;
  if (const char* v = std::getenv("XDG_PICTURES_DIR")) env.xdgPicturesDir = v;
  if (const char* v = std::getenv("XDG_CONFIG_HOME")) env.xdgConfigHome = v;
  if (const char* v = std::getenv("HOME")) env.home = v;
  return env;
}

std::filesystem::path ResolvePicturesFolder(const PicturesFolderEnvironment& environment, std::string_view userDirs) {
  // An environment value that Expand rejects, such as a relative path, does not end the search;
  // the file's value is tried next.
  if (!environment.xdgPicturesDir.empty())
    if (std::filesystem::path p = Expand(environment.xdgPicturesDir, environment.home); !p.empty()) return p;
  const std::string_view value = ValueIn(userDirs);
  if (value.empty()) return {};
  std::filesystem::path folder = Expand(value, environment.home);
  // A pictures folder set to the home folder itself means "none" in the XDG rule.
  const auto asFolder = [](const std::filesystem::path& p) { return (p / "").lexically_normal(); };
  // Appending an empty component gives both paths a trailing slash, so "/home/u" and "/home/u/"
  // compare equal.
  if (!environment.home.empty() && asFolder(folder) == asFolder(environment.home)) return {};
  return folder;
}

std::filesystem::path UserDirsFile(const PicturesFolderEnvironment& environment) {
  const std::filesystem::path config(environment.xdgConfigHome);
  if (!config.empty() && config.is_absolute()) return config / "user-dirs.dirs";
  const std::filesystem::path home(environment.home);
  if (!home.empty() && home.is_absolute()) return home / ".config" / "user-dirs.dirs";
  return {};
}

std::filesystem::path FindPicturesFolder() {
  const PicturesFolderEnvironment env = PicturesFolderEnvironment::FromProcess();
  std::string userDirs;
  // A file that cannot be opened leaves the text empty, and the environment alone then decides.
  if (const std::filesystem::path file = UserDirsFile(env); !file.empty()) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    userDirs = text.str();
  }
  const std::filesystem::path folder = ResolvePicturesFolder(env, userDirs);
  // With an error code, a failed lookup counts as "not a directory" instead of throwing.
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

}  // namespace platform
