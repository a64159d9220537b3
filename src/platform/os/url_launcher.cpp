/*
 * Opens addresses by starting a separate program, or only records them when headless. Launch does
 * not wait for the program: it stores the process id, and finished children are collected at the
 * next Launch or on destruction.
 */
#include "platform/os/url_launcher.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/log.h"

extern char** environ;

namespace platform {

SpawnLauncher::~SpawnLauncher() { ReapFinished(); }

void SpawnLauncher::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // waitpid returns 0 only while the child still runs, so that id is kept; WNOHANG keeps the
    // call from blocking.
    return waitpid(pid, &status, WNOHANG) != 0;  // finished (or not ours any more)
  });
}

bool SpawnLauncher::Launch(const std::string& url, std::string& error) {
  ReapFinished();
  std::vector<std::string> args = Arguments(url);
  std::vector<char*> argv;
  // argv points into the strings of args, which must stay alive and unchanged until the spawn call
  // returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = program_.find('/') == std::string::npos
                     ? posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ)
                     : posix_spawn(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawn returns the error number itself. Success means the process started, not that a
  // page opened.
  if (rc != 0) {
    error = "could not start " + program_ + ": " + std::strerror(rc);
    return false;
  }
  children_.push_back(pid);
  return true;
}

bool HeadlessLauncher::Launch(const std::string& url, std::string&) {
  opened_.push_back(url);
  log_.Write("OpenUrl (headless, not opened): " + url);
  return true;
}

}  // namespace platform
