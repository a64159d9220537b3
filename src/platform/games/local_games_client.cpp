/*
 * Keeps unlocked achievement ids and best scores in two sorted containers, with an optional JSON
 * file behind them. Construction loads the file once, and after that memory is what queries read.
 * A change that alters either container rewrites the whole file at once, so no closing or saving
 * call is needed. With an empty path, loading and writing both return early and the rest works the
 * same.
 */
#include "platform/games/local_games_client.h"

#include <fstream>

#include "platform/core/json.h"
#include "platform/core/json_file.h"
#include "platform/core/log.h"

namespace platform {

LocalGamesClient::LocalGamesClient(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) { Read(); }

void LocalGamesClient::Read() {
  if (file_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;  // nothing kept yet
  Json doc;
  std::string error;
  bool ok = ReadJsonFile(file_, doc, error);
  if (ok && !doc.is_object()) {
    ok = false;
    error = "expects an object";
  }
  if (ok) {
    // A missing key reads as an empty list or object, so {} loads as a client with nothing
    // unlocked. A key of the wrong type is an error.
    const Json achievements = doc.value("achievements", Json::array());
    const Json scores = doc.value("scores", Json::object());
    ok = achievements.is_array() && scores.is_object();
    if (ok)
      for (const Json& id : achievements) {
        if (id.is_string()) unlocked_.insert(id.get<std::string>());
        else ok = false;
      }
    if (ok)
      for (const auto& [board, best] : scores.items()) {
        if (best.is_number_integer()) best_[board] = best.get<int64_t>();
        else ok = false;
      }
    if (!ok) error = "expects {\"achievements\": [ids], \"scores\": {leaderboard: whole number}}";
  }
  if (ok) return;
  // The loops above may already have stored some entries before meeting a bad one, so both
  // containers are emptied: a file is taken whole or not at all.
  unlocked_.clear();
  best_.clear();
  std::filesystem::path damaged = file_;
  damaged += ".damaged";
  // Moved aside because the next Write would otherwise replace the unreadable file.
  std::filesystem::rename(file_, damaged, ec);
  log_.Write("Games service: " + file_.string() + ": " + error + "; kept as " + damaged.filename().string() +
             ", achievements and scores start again");
}

void LocalGamesClient::Write() const {
  if (file_.empty()) return;
  Json doc = {{"achievements", Json::array()}, {"scores", Json::object()}};
  for (const std::string& id : unlocked_) doc["achievements"].push_back(id);
  for (const auto& [board, best] : best_) doc["scores"][board] = best;
  std::filesystem::path temporary = file_;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << doc.dump(2) << '\n';
    // Output may sit in the stream's buffer, so the flush comes before the check to bring out a
    // failed write. Returning here leaves the previous file in place.
    if (!out.flush()) {
      log_.Write("Games service: cannot write " + temporary.string() + "; achievements and scores of this run are not kept");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file_, ec);
  if (ec) log_.Write("Games service: cannot replace " + file_.string() + ": " + ec.message());
}

void LocalGamesClient::SignIn(std::function<void(bool)> done) {
  // Set before the callback runs, so code inside it already finds IsSignedIn() true.
  signedIn_ = true;
  if (done) done(true);
}

void LocalGamesClient::UnlockAchievement(const std::string& id) {
  // insert reports false for an id already present, so a repeated unlock neither logs nor writes.
  if (id.empty() || !unlocked_.insert(id).second) return;
  log_.Write("Games service: achievement unlocked: " + id);
  Write();
}

void LocalGamesClient::SubmitScore(const std::string& leaderboardId, int64_t score) {
  if (leaderboardId.empty()) return;
  const auto it = best_.find(leaderboardId);
  // After 50, a 40 or another 50 changes nothing, while 70 is stored and written. A first score is
  // stored whatever its value, even below zero.
  if (it != best_.end() && it->second >= score) return;
  best_[leaderboardId] = score;
  Write();
}

int64_t LocalGamesClient::BestScore(const std::string& leaderboardId) const {
  const auto it = best_.find(leaderboardId);
  return it == best_.end() ? 0 : it->second;
}

void LocalGamesClient::ShowAchievements() {
  std::string line = "Games service: " + std::to_string(unlocked_.size()) + " achievements unlocked";
  const char* separator = ": ";
  for (const std::string& id : unlocked_) {
    line += separator + id;
    separator = ", ";
  }
  log_.Write(line);
}

void LocalGamesClient::ShowLeaderboard(const std::string& leaderboardId) {
  log_.Write("Games service: best score on " + leaderboardId + ": " + std::to_string(BestScore(leaderboardId)));
}

}  // namespace platform
