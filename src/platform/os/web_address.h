#pragma once
// Which addresses the game may hand to the system's opener: http:// and https:// addresses with
// a host name, in plain printable ASCII (non-ASCII must be percent-encoded), with none of the
// characters that quote, escape or substitute in a shell, no login part ("user@host") and, of
// course, no leading '-' that an opener could take for an option.
#include <string>
#include <string_view>

namespace platform {

/// Why `url` may not be opened, or an empty string when it may.
std::string CheckWebAddress(std::string_view url);

/// `text` with control characters and non-ASCII bytes shown as '?', cut to `max` characters, for
/// log lines.
std::string Printable(std::string_view text, size_t max = 200);

}  // namespace platform
