#pragma once
// ShareSink: where a shared text goes. On a phone the system's share sheet; on the desktop the
// front end puts it on the clipboard and shows a short notice; headless it is logged.
#include <string>
#include <vector>

namespace platform {

class Log;

class ShareSink {
 public:
  virtual ~ShareSink() = default;
  virtual void Share(const std::string& subject, const std::string& text) = 0;
};

class LoggedShare final : public ShareSink {
 public:
  explicit LoggedShare(Log& log) : log_(log) {}
  void Share(const std::string& subject, const std::string& text) override;
  struct Shared {
    std::string subject, text;
  };
  const std::vector<Shared>& History() const { return shared_; }

 private:
  Log& log_;
  std::vector<Shared> shared_;
};

}  // namespace platform
