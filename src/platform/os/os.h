#pragma once
// Os: the outside services the game reaches through the operating system: opening a web or
// store address, sharing a text, the app's identifier and name, the device's memory, quitting,
// and the local date and time. It has no frame stage.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/service.h"
#include "platform/os/app_info.h"
#include "platform/os/date_time.h"
#include "platform/os/share_sink.h"
#include "platform/os/url_launcher.h"

namespace platform {

class World;

struct OsOptions {
  std::string appInfo;                        // the app's settings in the world's content ("app.json"); empty: built-in defaults
  std::unique_ptr<UrlLauncher> launcher;      // null: a HeadlessLauncher (nothing is opened)
  std::unique_ptr<ShareSink> share;           // null: shares are logged
  std::filesystem::path memInfoFile = "/proc/meminfo";
  std::function<DateTime()> clock;            // null: the system's local time
};

class Os : public Service {
 public:
  Os(World& world, OsOptions options);

  /// Opens an http:// or https:// address in the browser or store. Anything else, and addresses
  /// with spaces, quotes, shell characters or a leading '-', are refused with a log line saying
  /// why. Returns whether the opener was started.
  bool OpenUrl(std::string_view url);
  /// Shares a text (the share sheet, or the clipboard and a notice on the desktop).
  void ShareText(std::string_view subject, std::string_view text);
  const AppInfo& Info() const { return info_; }
  /// Total memory of the device in MB; 0 when it cannot be read.
  int DeviceMemoryMb() const;
  /// Asks the game loop to end after this frame.
  void Quit();
  DateTime LocalNow() const;

  UrlLauncher& Launcher() { return *launcher_; }
  ShareSink& Share() { return *share_; }

 private:
  World& world_;
  AppInfo info_;
  std::unique_ptr<UrlLauncher> launcher_;
  std::unique_ptr<ShareSink> share_;
  std::filesystem::path memInfo_;
  std::function<DateTime()> clock_;
  mutable bool warnedMemory_ = false;
};

/// Total memory in MB from a /proc/meminfo style file ("MemTotal: 3921408 kB"); 0 when unreadable.
int ReadMemTotalMb(const std::filesystem::path& file);

}  // namespace platform
