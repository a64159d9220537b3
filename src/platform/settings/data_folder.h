#pragma once
// The folder where the game keeps its own files (settings), by the XDG rule:
// $XDG_DATA_HOME/<product>/ when XDG_DATA_HOME is an absolute path, else ~/.local/share/<product>/.
// A folder given on the command line (--data-dir) is used as it is.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// The environment values the rule reads (empty when unset).
struct DataFolderEnvironment {
  std::string xdgDataHome;
  std::string home;

  /// XDG_DATA_HOME and HOME of this process.
  static DataFolderEnvironment FromProcess();
};

struct DataFolderResult {
  std::filesystem::path folder;  // empty when error is set
  std::string error;             // what went wrong, naming the folder and the fix
  bool Ok() const { return error.empty(); }
};

/// Where the folder is, without touching the disk. `product` is a plain name such as "skyhop".
DataFolderResult ResolveDataFolder(std::string_view product, const std::filesystem::path& override,
                                   const DataFolderEnvironment& environment);

/// Finds the folder for `product` (or takes `override` when not empty) and creates it.
DataFolderResult FindDataFolder(std::string_view product, const std::filesystem::path& override = {});

}  // namespace platform
