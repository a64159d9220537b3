/*
 * Keeps a bounded buffer of lines and can echo them to stderr, all under one mutex, so that echoed
 * lines from two threads do not mix.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace platform {

void Log::Write(std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(line);
  if (lines_.size() > kKeptLines) lines_.pop_front();
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
}

std::vector<std::string> Log::Lines() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so later writes cannot touch it.
  return {lines_.begin(), lines_.end()};
}

size_t Log::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& l : lines_) n += l.find(text) != std::string::npos;
  return n;
}

void Log::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(mutex_);
  echo_ = echo;
}

}  // namespace platform
