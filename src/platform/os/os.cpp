/*
 * Gives the game one object for links, sharing, app settings, device memory, quitting and local
 * time. Each outside service can be replaced through OsOptions, and the constructor fills in a
 * logging launcher and share sink where none is given, so later calls use both pointers without a
 * null check.
 */
#include "platform/os/os.h"

#include <fstream>
#include <sstream>

#include "platform/core/world.h"
#include "platform/os/web_address.h"

namespace platform {

void LoggedShare::Share(const std::string& subject, const std::string& text) {
  shared_.push_back({subject, text});
  // The history keeps the full text; only the log line is cleaned and cut.
  log_.Write("Share: " + Printable(subject) + ": " + Printable(text, 400));
}

Os::Os(World& world, OsOptions options)
    : world_(world),
      launcher_(std::move(options.launcher)),
      share_(std::move(options.share)),
      memInfo_(std::move(options.memInfoFile)),
      clock_(std::move(options.clock)) {
  if (!options.appInfo.empty()) info_ = LoadAppInfo(*world.GetResources().Files(), options.appInfo, world.GetLog());
  // Tests the members, since the pointers in options have already been moved from.
  if (!launcher_) launcher_ = std::make_unique<HeadlessLauncher>(world.GetLog());
  if (!share_) share_ = std::make_unique<LoggedShare>(world.GetLog());
}

bool Os::OpenUrl(std::string_view url) {
  // The check runs before the launcher, which relies on receiving a checked address.
  if (const std::string why = CheckWebAddress(url); !why.empty()) {
    world_.GetLog().Write("OpenUrl: refused \"" + Printable(url) + "\": " + why);
    return false;
  }
  std::string error;
  if (!launcher_->Launch(std::string(url), error)) {
    world_.GetLog().Write("OpenUrl: " + error);
    return false;
  }
  return true;
}

void Os::ShareText(std::string_view subject, std::string_view text) { share_->Share(std::string(subject), std::string(text)); }

int ReadMemTotalMb(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // The first line starting with "MemTotal:" decides the result. 3921408 kB gives 3829 MB,
    // rounded down; a missing unit counts as kB and an unknown one gives 0.
    if (line.rfind("MemTotal:", 0) != 0) continue;
    std::istringstream fields(line.substr(9));
    long long amount = 0;
    std::string unit;
    if (!(fields >> amount) || amount <= 0) return 0;
    fields >> unit;
    if (unit == "kB" || unit.empty()) return int(amount / 1024);
    if (unit == "MB") return int(amount);
    return 0;
  }
  return 0;
}

int Os::DeviceMemoryMb() const {
  const int mb = ReadMemTotalMb(memInfo_);
  // The file is read again on each call, but a failure is logged only once.
  if (mb == 0 && !warnedMemory_) {
    warnedMemory_ = true;
    world_.GetLog().Write("Os: cannot read the device memory from " + memInfo_.string() + " (reads 0 MB)");
  }
  return mb;
}

void Os::Quit() { world_.App().quitRequested = true; }

DateTime Os::LocalNow() const { return clock_ ? clock_() : platform::LocalNow(); }

}  // namespace platform
