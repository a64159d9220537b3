#pragma once
// AppInfo: the application's own settings from content/app.json:
//
//   {"applicationId": "org.skyhop.game",      reverse domain name
//    "productName": "Skyhop",
//    "version": "1.0",
//    "storePageBase": "https://…/details?id=", the store's app-details address, before the id
//    "storePageSuffix": "&hl=en",             after the id
//    "shareText": "Want to explore the sky?…",  the text shared, before the store page address
//    "achievementIds": ["…", …],              the games service's achievement identifiers, in order
//    "leaderboardId": "…"}                     and its leaderboard's
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"

namespace platform {

class ContentFiles;
class Log;

struct AppInfo {
  std::string applicationId = "org.skyhop.game";
  std::string productName = "Skyhop";
  std::string version = "1.0";
  std::string storePageBase;
  std::string storePageSuffix = "&hl=en";
  std::string shareText;
  std::vector<std::string> achievementIds;
  std::string leaderboardId;

  /// The app's page in the store: base + identifier + suffix.
  std::string StorePageUrl() const { return storePageBase + applicationId + storePageSuffix; }
  /// What sharing the game shares: the share text followed by the store page.
  std::string ShareMessage() const { return shareText + StorePageUrl(); }
};

/// Reads the settings; problems are logged as "<label>: /<key>: what is wrong" and leave that
/// setting at its default.
AppInfo ParseAppInfo(const Json& document, const std::string& label, Log& log);
/// Reads `path` ("app.json") of `files`; a file that cannot be read leaves the built-in defaults.
AppInfo LoadAppInfo(const ContentFiles& files, std::string_view path, Log& log);

}  // namespace platform
