/*
 * Decides whether an address may be opened and makes text fit for log lines. CheckWebAddress
 * narrows step by step, from the whole string to the scheme, the authority, the host and the port,
 * and returns the first reason for refusal. The early character checks let the later steps assume
 * printable ASCII.
 */
#include "platform/os/web_address.h"

#include <cctype>

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool IsHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }

}  // namespace

std::string CheckWebAddress(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.front() == '-') return "an address may not start with '-'";
  if (url.size() > 2048) return "the address is longer than 2048 characters";
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return "it has a space, a control character or a non-ASCII byte";
  }
  for (const char c : std::string_view("\"'`\\<>{}|^$[]"))
    if (url.find(c) != std::string_view::npos) return std::string("it has a character that is not allowed: ") + c;
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return "only http:// and https:// addresses open";
  // The authority ends at the first '/', '?' or '#', so an '@' or ':' later in the path does not
  // count as a login or port.
  const size_t end = url.find_first_of("/?#", rest);
  const std::string_view authority = url.substr(rest, end == std::string_view::npos ? url.npos : end - rest);
  if (authority.find('@') != std::string_view::npos) return "an address with a login part (user@host) is not opened";
  const size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (host.empty()) return "the address has no host";
  if (host.size() > 253) return "the host name is too long";
  size_t labelStart = 0;
  // The extra step at the end closes the last label. "a..b" and a host with a trailing dot both
  // yield an empty label and are refused.
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i < host.size() && host[i] != '.') {
      if (!IsHostChar(host[i])) return "the host is not a name of letters, digits, '-' and '.'";
      continue;
    }
    const std::string_view label = host.substr(labelStart, i - labelStart);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
      return "the host is not a name of letters, digits, '-' and '.'";
    labelStart = i + 1;
  }
  if (colon != std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    // Five digits at most keep value at 99999 or below, so it cannot overflow. A second ':' ends
    // up in the port and fails the digit test.
    if (port.empty() || port.size() > 5) return "the port is not a number 1 … 65535";
    int value = 0;
    for (const char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return "the port is not a number 1 … 65535";
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return "the port is not a number 1 … 65535";
  }
  return {};
}

std::string Printable(std::string_view text, size_t max) {
  std::string out;
  for (const char c : text.substr(0, max)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u >= 0x7f) ? '?' : c;
  }
  if (text.size() > max) out += "…";
  return out;
}

}  // namespace platform
