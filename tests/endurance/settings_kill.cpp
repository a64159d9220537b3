// Kill test of the stored settings: a child process plays a scripted session through the game's
// wallet and progress keys (coins earned, countries bought, levels and planes opened, stars, bonus
// dates) and is killed with SIGKILL at a random moment; after each kill every value the child had
// written (each set acknowledged once it returned) must read back intact, and the database must
// pass SQLite's integrity check without being set aside as damaged.
//
//   settings_kill --kills N [--seed S] [--max-ms M]    the parent: N kills, figures at the end
//   settings_kill --child FILE --seed S --ack FD       the child (started by the parent)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/core/world.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings.h"
#include "progress/coin_manager.h"
#include "progress/my_game_prefs.h"

extern char** environ;

namespace {

using namespace platform;
using game::MyGamePrefs;
using Value = std::variant<int, std::string>;
using State = std::map<std::string, Value>;

/// One step of the session: the key it writes and the value, from the state so far.
struct Step {
  std::string key;
  Value value;
};

/// The scripted session, the same in the child and the parent: what a player earns and opens.
class Session {
 public:
  Session(uint64_t seed, const State& start) : random_(seed), state_(start) {}

  Step Next() {
    const int coins = Int("currency");
    switch (random_() % 6) {
      case 0:  // a level won: 1000 the first time, 500 on a replay
        return Set("currency", int(std::min<int64_t>(int64_t(coins) + (random_() % 2 ? 1000 : 500), 2'000'000'000)));
      case 1: {  // a country bought for 5000 coins (two sets: the coins, then the country)
        const std::string& country = MyGamePrefs::CountryData[random_() % 10];
        if (coins < 5000 || Int(country) == 1) return Set("currency", coins + 250);
        pendingCountry_ = country;
        return Set("currency", coins - 5000);
      }
      case 2: {  // the next level of a country opened
        const std::string& slot = MyGamePrefs::Unlocked_Levels_inCountry[random_() % 9];
        return Set(slot, std::min(10, Int(slot) + 1));
      }
      case 3:  // stars of a level
        return Set(MyGamePrefs::LevelStars[random_() % 9], int(1 + random_() % 3));
      case 4:  // a plane bought
        return Set(MyGamePrefs::Unlocked_Flights[random_() % 14], std::string("true"));
      default:  // the daily bonus taken: a date stamp
        return Set(MyGamePrefs::EnergyTime, std::to_string(638'400'000'000'000'000ull + random_() % 1'000'000'000ull));
    }
  }
  /// The country of a purchase comes right after its coins.
  bool HasPending() const { return !pendingCountry_.empty(); }
  Step TakePending() {
    Step s = Set(pendingCountry_, 1);
    pendingCountry_.clear();
    return s;
  }
  Step Advance() { return HasPending() ? TakePending() : Next(); }
  const State& Current() const { return state_; }

 private:
  int Int(const std::string& key) const {
    const auto it = state_.find(key);
    return it != state_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : 0;
  }
  Step Set(const std::string& key, Value value) {
    state_[key] = value;
    return {key, std::move(value)};
  }
  std::mt19937_64 random_;
  State state_;
  std::string pendingCountry_;
};

/// Every key the session may write, to read a state back.
std::vector<std::string> SessionKeys() {
  std::vector<std::string> keys{"currency", MyGamePrefs::EnergyTime};
  for (const auto& k : MyGamePrefs::CountryData) keys.push_back(k);
  for (const auto& k : MyGamePrefs::Unlocked_Levels_inCountry) keys.push_back(k);
  for (size_t i = 0; i < 9; ++i) keys.push_back(MyGamePrefs::LevelStars[i]);
  for (size_t i = 0; i < 14; ++i) keys.push_back(MyGamePrefs::Unlocked_Flights[i]);
  return keys;
}

State ReadState(SettingsStore& store) {
  State state;
  for (const std::string& key : SessionKeys()) {
    if (!store.HasKey(key)) continue;
    const std::string text = store.GetString(key, "\x01");
    if (text != "\x01") state[key] = text;
    else state[key] = store.GetInt(key);
  }
  return state;
}

// ---- the child

int Child(const std::filesystem::path& file, uint64_t seed, int ackFd) {
  World world(WorldOptions{{}, /*echoLog=*/false});
  Settings& settings = world.AddService<Settings>(OpenSettingsStore(file, world.GetLog()));
  Session session(seed, ReadState(settings.Store()));
  for (uint32_t n = 1;; ++n) {
    const Step step = session.Advance();
    if (step.key == "currency") game::CoinManager::coins(world, std::get<int>(step.value));  // the wallet
    else if (const int* i = std::get_if<int>(&step.value)) settings.SetInt(step.key, *i);
    else settings.SetString(step.key, std::get<std::string>(step.value));
    if (write(ackFd, &n, sizeof n) != ssize_t(sizeof n)) return 3;  // acknowledged: the set has returned
  }
}

// ---- the parent

std::string Show(const Value& v) {
  return std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : "\"" + std::get<std::string>(v) + "\"";
}

struct Figures {
  int kills = 0, failures = 0;
  uint64_t acknowledged = 0, inFlightStored = 0;
  double longestMs = 0;
};

/// One child killed after `delayMs`; false (with a line) when a written value did not survive.
bool KillOnce(const std::string& self, const std::filesystem::path& file, uint64_t seed, double delayMs, Figures& f) {
  Log log(false);
  State before;
  {
    auto store = OpenSettingsStore(file, log);
    before = ReadState(*store);
  }
  int acks[2];
  if (pipe(acks) != 0) {
    std::printf("kill %d: cannot make a pipe: %s\n", f.kills + 1, std::strerror(errno));
    return false;
  }
  const std::string fd = std::to_string(acks[1]), seedText = std::to_string(seed);
  const char* argv[] = {self.c_str(), "--child", file.c_str(), "--seed", seedText.c_str(), "--ack", fd.c_str(), nullptr};
  pid_t child = 0;
  if (const int error = posix_spawn(&child, self.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ)) {
    std::printf("kill %d: cannot start the child %s: %s\n", f.kills + 1, self.c_str(), std::strerror(error));
    close(acks[0]);
    close(acks[1]);
    return false;
  }
  close(acks[1]);
  std::this_thread::sleep_for(std::chrono::microseconds(int64_t(delayMs * 1000)));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  uint32_t acked = 0, n = 0;
  while (read(acks[0], &n, sizeof n) == ssize_t(sizeof n)) acked = n;
  close(acks[0]);
  ++f.kills;
  f.acknowledged += acked;
  if (!WIFSIGNALED(status)) {
    std::printf("kill %d: the child ended by itself (status %d)\n", f.kills, status);
    return false;
  }

  // What was acknowledged must be there; the one set in flight may or may not be.
  Session replay(seed, before);
  for (uint32_t i = 0; i < acked; ++i) replay.Advance();
  const State afterAcked = replay.Current();
  replay.Advance();
  const State afterNext = replay.Current();

  auto store = OpenSettingsStore(file, log);
  auto* sqlite = dynamic_cast<SqliteSettingsStore*>(store.get());
  bool ok = true;
  if (!sqlite || log.Contains("is damaged")) {
    std::printf("kill %d after %.1f ms: the store was not reopened cleanly: %s\n", f.kills, delayMs,
                log.Lines().empty() ? "" : log.Lines().front().c_str());
    return false;
  }
  if (const std::string check = sqlite->CheckIntegrity(); check != "ok") {
    std::printf("kill %d after %.1f ms: integrity check: %s\n", f.kills, delayMs, check.c_str());
    ok = false;
  }
  const State stored = ReadState(*store);
  bool inFlight = false;
  for (const std::string& key : SessionKeys()) {
    auto get = [&](const State& s) -> std::string {
      const auto it = s.find(key);
      return it == s.end() ? "absent" : Show(it->second);
    };
    const std::string have = get(stored), acknowledged = get(afterAcked), next = get(afterNext);
    if (have == acknowledged) continue;
    if (have == next) {
      inFlight = true;
      continue;
    }
    std::printf("kill %d after %.1f ms (%u sets acknowledged): \"%s\" reads %s, written %s\n", f.kills, delayMs, acked,
                key.c_str(), have.c_str(), acknowledged.c_str());
    ok = false;
  }
  f.inFlightStored += inFlight;
  return ok;
}

int Parent(const std::string& self, int kills, uint64_t seed, double maxMs) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("skyhop-kill-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "settings.db";
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> moment(0.0, maxMs);
  Figures f;
  const auto started = std::chrono::steady_clock::now();
  for (int k = 0; k < kills; ++k) {
    const double delay = moment(random);
    f.longestMs = std::max(f.longestMs, delay);
    if (!KillOnce(self, file, random(), delay, f)) ++f.failures;
  }
  Log log(false);
  State last;
  {
    auto store = OpenSettingsStore(file, log);
    last = ReadState(*store);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("settings kill test: %d kills at random moments from 0 to %.0f ms, %llu sets acknowledged before the "
              "kills, %s; the set in flight was already stored after %llu kills; %zu keys stored, %s coins; %.0f s\n",
              f.kills, maxMs, static_cast<unsigned long long>(f.acknowledged),
              f.failures == 0 ? "every one read back intact, integrity check ok after each" : "SOME LOST (above)",
              static_cast<unsigned long long>(f.inFlightStored), last.size(),
              last.count("currency") ? Show(last["currency"]).c_str() : "no", seconds);
  std::filesystem::remove_all(folder);
  std::printf("%d passed, %d failed\n", f.kills - f.failures, f.failures);
  return f.failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string childFile;
  int kills = 5, ackFd = -1;
  uint64_t seed = 1;
  double maxMs = 300;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--kills") kills = std::atoi(value.c_str());
    else if (flag == "--seed") seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (flag == "--max-ms") maxMs = std::atof(value.c_str());
    else if (flag == "--child") childFile = value;
    else if (flag == "--ack") ackFd = std::atoi(value.c_str());
    else {
      std::fprintf(stderr, "settings_kill: unknown option %s\n", flag.c_str());
      return 2;
    }
  }
  if (!childFile.empty()) return Child(childFile, seed, ackFd);
  if (kills < 1 || maxMs <= 0) {
    std::fprintf(stderr, "settings_kill: --kills expects 1 or more, --max-ms a time above 0\n");
    return 2;
  }
  return Parent(std::filesystem::canonical("/proc/self/exe").string(), kills, seed, maxMs);
}
