#pragma once
// The user's pictures folder by the XDG user-directories rule: XDG_PICTURES_DIR from the
// environment, else the line XDG_PICTURES_DIR="…" of $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs), whose value is an absolute path or one starting with $HOME/.
// Where the game saves a player's screenshots; a desktop without one falls back to the data folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

struct PicturesFolderEnvironment {
  std::string xdgPicturesDir;  // XDG_PICTURES_DIR
  std::string xdgConfigHome;   // XDG_CONFIG_HOME
  std::string home;            // HOME

  /// The values of this process.
  static PicturesFolderEnvironment FromProcess();
};

/// The configured folder, without touching the disk: from the environment, else from the text of
/// user-dirs.dirs (`userDirs`, may be empty). Empty when neither names one that can be used.
std::filesystem::path ResolvePicturesFolder(const PicturesFolderEnvironment& environment, std::string_view userDirs);

/// Where user-dirs.dirs lies for `environment` (empty when neither XDG_CONFIG_HOME nor HOME is absolute).
std::filesystem::path UserDirsFile(const PicturesFolderEnvironment& environment);

/// The pictures folder of this process's user when it is configured and exists; empty otherwise.
std::filesystem::path FindPicturesFolder();

}  // namespace platform
