/*
 * Reads JSON files in two passes so that limits are enforced before a document is built.
 * ReadJsonFile loads the text with ReadFileBounded and gives it to ParseJsonText, which first runs
 * LimitCheck over it as a SAX handler and only then parses it into a Json value. A callback that
 * returns false ends the first pass, and the message it left in error_ becomes the caller's error.
 */
#include "platform/core/json_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace platform {
namespace {

std::string LineAndColumn(const std::string& text, size_t byte) {
  byte = std::min(byte, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A first pass over the text that builds nothing: it keeps the path to the current value (one
// entry per open object or list, so its cost is bounded by the depth limit) and stops at the
// first place beyond the limits or the first syntax error.
class LimitCheck final : public nlohmann::json_sax<Json> {
 public:
  LimitCheck(const std::string& text, const JsonLimits& limits) : text_(text), limits_(limits) {}

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t value, const string_t& written) override {
    if (!std::isfinite(value))
      return Fail("number " + written.substr(0, 40) + " is beyond the range of numbers (about ±1.8e308)");
    return Value();
  }
  bool string(string_t& value) override { return Long(value, "string") && Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(size_t) override { return Enter(false); }
  bool key(string_t& key) override {
    if (!Long(key, "key")) return false;
    // The parser reports keys only inside an object, so open_ is not empty here.
    open_.back().key = key;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(size_t) override { return Enter(true); }
  bool end_array() override { return Close(); }
  bool parse_error(size_t byte, const std::string&, const nlohmann::detail::exception& e) override {
    std::string what = e.what();  // "[json.exception.parse_error.101] parse error at …: syntax error …"
    // Drops the library's prefix, since the place is put in front here:
    // "[json.exception.out_of_range.406] number overflow …" becomes "number overflow …".
    if (const size_t pos = what.find("syntax error"); pos != std::string::npos) what = what.substr(pos);
    else if (what.starts_with("[json.exception.") && what.find("] ") != std::string::npos) what = what.substr(what.find("] ") + 2);
    error_ = LineAndColumn(text_, byte) + ": " + what;
    return false;
  }

  const std::string& Error() const { return error_; }

 private:
  struct Frame {
    bool list;
    size_t index = 0;  // of the next item of a list
    std::string key;   // of the value being read in an object
  };

  // Called after each complete value, so in a list `index` already points at the next item when a
  // later one fails.
  bool Value() {
    if (!open_.empty() && open_.back().list) ++open_.back().index;
    return true;
  }
  bool Enter(bool list) {
    // Tested before the push, so the pointer in the message names the object or list that was
    // refused.
    if (int(open_.size()) >= limits_.maxDepth) {
      Fail("objects and lists are nested deeper than the limit of " + std::to_string(limits_.maxDepth));
      return false;
    }
    open_.push_back({list, 0, {}});
    return true;
  }
  bool Close() {
    open_.pop_back();
    // A closed object or list counts as one value of the list around it.
    return Value();
  }
  bool Long(const std::string& s, const char* what) {
    if (s.size() <= limits_.maxStringBytes) return true;
    return Fail(std::string("a ") + what + " of " + std::to_string(s.size()) + " bytes is longer than the limit of " +
                std::to_string(limits_.maxStringBytes));
  }
  bool Fail(const std::string& what) {
    std::string pointer;
    // In [[1, 2], [3, "x"]], a failure at "x" finds both open lists at index 1 and gives "/1/1".
    for (const Frame& o : open_) {
      if (o.list) pointer += "/" + std::to_string(o.index);
      else AppendPointerKey(pointer, o.key);
    }
    error_ = (pointer.empty() ? "/" : pointer) + ": " + what;
    return false;
  }

  const std::string& text_;
  const JsonLimits& limits_;
  std::vector<Frame> open_;
  std::string error_;
};

}  // namespace

void AppendPointerKey(std::string& pointer, const std::string& key) {
  pointer += '/';
  // Escaping in a single pass keeps the '~' of a new escape from being escaped again: "a/b~c"
  // becomes "/a~1b~0c".
  for (const char c : key) {
    if (c == '~') pointer += "~0";
    else if (c == '/') pointer += "~1";
    else pointer += c;
  }
}

bool ParseJsonText(const std::string& text, Json& out, std::string& error, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    error = "the file is " + std::to_string(text.size()) + " bytes, larger than the limit of " +
            std::to_string(limits.maxBytes);
    return false;
  }
  LimitCheck check(text, limits);
  // The flags require the whole text to be one document and allow comments; the parse below must
  // allow comments too, or text accepted here could throw there.
  if (!Json::sax_parse(text, &check, nlohmann::detail::input_format_t::json, true, true)) {
    error = check.Error().empty() ? "cannot be read" : check.Error();
    return false;
  }
  // Within the limits and well formed: this parse cannot fail.
  out = Json::parse(text, nullptr, true, true);
  return true;
}

bool ReadFileBounded(const std::filesystem::path& file, std::string& text, std::string& error, size_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "not found";
    return false;
  }
  text.clear();
  // The last read is usually short and sets the fail state, so gcount() decides whether bytes
  // arrived. A file of exactly `maxBytes` gets one more read, which finds nothing, and passes.
  char piece[16 * 1024];
  while (text.size() <= maxBytes && in.read(piece, sizeof piece).gcount() > 0) text.append(piece, size_t(in.gcount()));
  if (text.size() > maxBytes) {
    std::error_code ec;
    // The size serves only the message; where the system cannot tell it, "more than" the limit is
    // reported.
    const auto size = std::filesystem::file_size(file, ec);
    error = "the file is " + (ec ? "more than " + std::to_string(maxBytes) : std::to_string(size)) +
            " bytes, larger than the limit of " + std::to_string(maxBytes);
    return false;
  }
  return true;
}

bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error, const JsonLimits& limits) {
  std::string text;
  return ReadFileBounded(file, text, error, limits.maxBytes) && ParseJsonText(text, out, error, limits);
}

}  // namespace platform
