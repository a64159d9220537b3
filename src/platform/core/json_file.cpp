#include "platform/core/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

bool ParseJsonText(const std::string& text, Json& out, std::string& error) {
  try {
    out = Json::parse(text, nullptr, true, true);
    return true;
  } catch (const Json::parse_error& e) {
    const size_t byte = std::min<size_t>(e.byte, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    if (const size_t pos = what.find("syntax error"); pos != std::string::npos) what = what.substr(pos);
    error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
  }
}

bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "not found";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseJsonText(ss.str(), out, error);
}

}  // namespace platform
