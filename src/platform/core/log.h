#pragma once
// The game's debug log: plain lines, no levels. Lines go to standard error (unless muted) and to
// a capture that tests read, which keeps the last kKeptLines lines so that a long session does not
// grow it without end. Safe to write from any thread (scene files are parsed off the main thread
// and report their problems here).
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
 public:
  static constexpr size_t kKeptLines = 10'000;

  explicit Log(bool echoToStderr = true) : echo_(echoToStderr) {}

  /// Writes one line.
  void Write(std::string_view line);

  /// The lines written so far, the last kKeptLines of them (a copy).
  std::vector<std::string> Lines() const;
  /// Number of lines that contain `text`.
  size_t Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear();
  void SetEcho(bool echo);

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  bool echo_;
};

}  // namespace platform
