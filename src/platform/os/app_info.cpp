/*
 * Turns a JSON settings document into an AppInfo that starts from the built-in defaults and is
 * overwritten key by key. LoadAppInfo reads the document and hands it to ParseAppInfo, which logs
 * a problem and carries on, so the caller gets an AppInfo back and no error result. The
 * application id is settled before the store address is checked, because that address is built
 * from the id.
 */
#include "platform/os/app_info.h"

#include <cctype>

#include "platform/core/codec.h"
#include "platform/core/content_files.h"
#include "platform/core/log.h"
#include "platform/os/web_address.h"

namespace platform {
namespace {

bool IsApplicationId(const std::string& id) {
  // Two or more dot-separated names of letters, digits and '_', each starting with a letter.
  size_t parts = 0, start = 0;
  // Runs one step past the end so that the end of the string closes the last name just as a dot
  // does. "org..game" fails at its second dot, where i equals start; an empty id fails at i = 0
  // for the same reason.
  for (size_t i = 0; i <= id.size(); ++i) {
    if (i < id.size() && id[i] != '.') {
      if (!std::isalnum(static_cast<unsigned char>(id[i])) && id[i] != '_') return false;
      continue;
    }
    if (i == start || !std::isalpha(static_cast<unsigned char>(id[start]))) return false;
    ++parts;
    start = i + 1;
  }
  return parts >= 2;
}

}  // namespace

AppInfo ParseAppInfo(const Json& document, const std::string& label, Log& log) {
  AppInfo info;
  if (!document.is_object()) {
    log.Write(label + ": /: expects an object of settings, got " + DescribeJson(document));
    return info;
  }
  // Parallel tables: the value of key names[i] is stored through fields[i], so a new string
  // setting needs an entry at the same position in both.
  std::string* const fields[] = {&info.applicationId, &info.productName, &info.version,  &info.storePageBase,
                                 &info.storePageSuffix, &info.shareText,     &info.leaderboardId};
  const char* const names[] = {"applicationId",   "productName", "version",      "storePageBase",
                               "storePageSuffix", "shareText",   "leaderboardId"};
  for (const auto& [key, value] : document.items()) {
    if (key == "achievementIds") {
      if (!value.is_array()) {
        log.Write(label + ": /achievementIds: expects a list of identifiers, got " + DescribeJson(value));
        continue;
      }
      for (size_t n = 0; n < value.size(); ++n) {
        if (value[n].is_string()) info.achievementIds.push_back(value[n].get<std::string>());
        else log.Write(label + ": /achievementIds/" + std::to_string(n) + ": expects a string, got " + DescribeJson(value[n]));
      }
      continue;
    }
    size_t i = 0;
    while (i < std::size(names) && key != names[i]) ++i;
    if (i == std::size(names)) {
      log.Write(label + ": /" + key + ": unknown setting");
    } else if (!value.is_string()) {
      log.Write(label + ": /" + key + ": expects a string, got " + DescribeJson(value));
    } else {
      *fields[i] = value.get<std::string>();
    }
  }
  // Waits until the loop is done, since the id may come after other keys or be absent; when
  // absent, the default is still there and passes.
  if (!IsApplicationId(info.applicationId)) {
    log.Write(label + ": /applicationId: \"" + Printable(info.applicationId) +
              "\" is not a reverse domain name such as org.skyhop.game (default used)");
    info.applicationId = AppInfo{}.applicationId;
  }
  // An empty base skips the check. Otherwise the complete address is tested, so a bad suffix
  // clears the base too.
  if (!info.storePageBase.empty()) {
    if (const std::string why = CheckWebAddress(info.StorePageUrl()); !why.empty()) {
      log.Write(label + ": /storePageBase: the store page address \"" + Printable(info.StorePageUrl()) +
                "\" cannot be opened: " + why);
      info.storePageBase.clear();
    }
  }
  return info;
}

AppInfo LoadAppInfo(const ContentFiles& files, std::string_view path, Log& log) {
  Json doc;
  std::string error;
  const std::string label = "content/" + std::string(path);
  // The exact text "not found" selects the friendlier message, so it has to match what
  // ReadJsonContent reports.
  if (!ReadJsonContent(files, path, doc, error)) {
    log.Write(label + ": " + (error == "not found" ? "no app settings in " + files.Name() : error) +
              " (built-in defaults used)");
    return {};
  }
  return ParseAppInfo(doc, label, log);
}

}  // namespace platform
