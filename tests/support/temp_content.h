#pragma once
// A content folder made for one test: files are written from strings and removed afterwards.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace testing_support {

class TempContent {
 public:
  TempContent() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("skyhop-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_);
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  /// Writes `text` to `relativePath` below the content root (folders are made as needed).
  TempContent& Write(const std::string& relativePath, const std::string& text) {
    const auto file = root_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return *this;
  }

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace testing_support
