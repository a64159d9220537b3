#pragma once
// The game's debug log: plain lines, no levels. Lines go to standard error (unless muted) and to
// a capture that tests read. Safe to write from any thread (scene files are parsed off the main
// thread and report their problems here).
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
 public:
  explicit Log(bool echoToStderr = true) : echo_(echoToStderr) {}

  /// Writes one line.
  void Write(std::string_view line);

  /// Every line written so far (a copy).
  std::vector<std::string> Lines() const;
  /// Number of lines that contain `text`.
  size_t Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear();
  void SetEcho(bool echo);

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  bool echo_;
};

}  // namespace platform
