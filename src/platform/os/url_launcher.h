#pragma once
// UrlLauncher: hands a checked web address to something that opens it.
//
// SpawnLauncher starts the desktop's opener (xdg-open) as a new process with posix_spawn and an
// argument vector — the address is one argument, never part of a command line, and no shell
// runs. HeadlessLauncher only remembers and logs what it was asked to open (tests, --headless).
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform {

class Log;

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  /// Opens `url` (already checked); false, with `error` set, when it could not be started.
  virtual bool Launch(const std::string& url, std::string& error) = 0;
};

class SpawnLauncher final : public UrlLauncher {
 public:
  /// `program` is found on PATH unless it holds a '/'.
  explicit SpawnLauncher(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~SpawnLauncher() override;
  SpawnLauncher(const SpawnLauncher&) = delete;
  SpawnLauncher& operator=(const SpawnLauncher&) = delete;

  bool Launch(const std::string& url, std::string& error) override;
  /// The argument vector the opener gets for an address.
  std::vector<std::string> Arguments(const std::string& url) const { return {program_, url}; }

 private:
  void ReapFinished();
  std::string program_;
  std::vector<pid_t> children_;  // openers not yet reaped
};

class HeadlessLauncher final : public UrlLauncher {
 public:
  explicit HeadlessLauncher(Log& log) : log_(log) {}
  bool Launch(const std::string& url, std::string& error) override;
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  Log& log_;
  std::vector<std::string> opened_;
};

}  // namespace platform
