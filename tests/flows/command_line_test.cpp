// The command line: every number is checked, and a bad one is refused with one line that names the
// flag and the accepted range; a project file without a first scene says so.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "app/command_line_checks.h"
#include "support/temp_content.h"

namespace {

// exitCode stays -1 when the pipe could not be opened or the process did not exit normally, which
// matches none of the codes 0, 1 and 2 the tests expect.
struct GameRun {
  int exitCode = -1;
  std::string output;  // standard error and output
};

// Runs the game through the shell and collects what it prints. popen reads only standard output,
// hence the 2>&1. The arguments go in unquoted, so the shell splits them at spaces and a path must
// not contain any.
GameRun RunGame(const std::string& arguments) {
  GameRun run;
  const std::string command = std::string(SKYHOP_FLIGHTGAME) + " --headless " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  // pclose returns a wait status, not an exit code: the code has to be taken out of it, and exists
  // only if no signal ended the process.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(CommandLine, EveryBadNumberIsRefusedWithOneLineNamingTheFlagAndTheRange) {
  // nan needs its own case because an ordering comparison with it is false, so a test for below
  // the minimum or above the maximum would let it pass. The row of 9s is too large for a 64-bit
  // integer.
  const std::pair<const char*, const char*> cases[] = {
      {"--seconds nan", "flightgame: --seconds: expects seconds from 0.001 to 1000000, got nan\n"},
      {"--seconds inf", "flightgame: --seconds: expects seconds from 0.001 to 1000000, got inf\n"},
      {"--seconds 1e18", "flightgame: --seconds: expects seconds from 0.001 to 1000000, got 1e18\n"},
      {"--seconds -5", "flightgame: --seconds: expects seconds from 0.001 to 1000000, got -5\n"},
      {"--seconds 0", "flightgame: --seconds: expects seconds from 0.001 to 1000000, got 0\n"},
      {"--frame-time 1e-300", "flightgame: --frame-time: expects seconds from 0.0001 to 1, got 1e-300\n"},
      {"--frame-time nan", "flightgame: --frame-time: expects seconds from 0.0001 to 1, got nan\n"},
      {"--frames 99999999999999999999999",
       "flightgame: --frames: expects a whole number of frames from 1 to 1000000000, got 99999999999999999999999\n"},
      {"--frames 2.5", "flightgame: --frames: expects a whole number of frames from 1 to 1000000000, got 2.5\n"},
      {"--frames 0", "flightgame: --frames: expects a whole number of frames from 1 to 1000000000, got 0\n"},
  };
  for (const auto& [arguments, line] : cases) {
    const GameRun run = RunGame(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    // Compares the whole output, so an extra line fails too.
    EXPECT_EQ(run.output, line) << arguments;
  }
}

TEST(CommandLine, WindowNumbersAreCheckedTheSameWay) {
  CLI::App cli;
  int width = 1280, fpsCap = 60;
  cli.add_option("--width", width)->check(app::WholeNumberIn(64, 16384, "pixels"));
  cli.add_option("--fps-cap", fpsCap)->check(app::WholeNumberIn(0, 1000, "frames per second"));
  // 1e309 is beyond the largest double, about 1.8e308. The 400 nines come back cut to 40 and an
  // ellipsis.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--width", "0"}, "--width: expects a whole number of pixels from 64 to 16384, got 0"},
      {{"--width", "1e309"}, "--width: expects a whole number of pixels from 64 to 16384, got 1e309"},
      {{"--fps-cap", "-1"}, "--fps-cap: expects a whole number of frames per second from 0 to 1000, got -1"},
      {{"--fps-cap", std::string(400, '9')},
       "--fps-cap: expects a whole number of frames per second from 0 to 1000, got " + std::string(40, '9') + "…"},
  };
  for (const auto& [arguments, message] : cases) {
    // CLI11 takes a vector of arguments from its back, so --width 0 is handed over as 0, --width.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
      cli.parse(reversed);
      ADD_FAILURE() << "accepted " << arguments[1];
    } catch (const CLI::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // Already in reverse order: this reads as --width 800 --fps-cap 0. Zero is the lowest cap
  // accepted, though it was refused as a width.
  cli.parse(std::vector<std::string>{"0", "--fps-cap", "800", "--width"});
  EXPECT_EQ(width, 800);
  EXPECT_EQ(fpsCap, 0);
  EXPECT_EQ(app::PlainNumber(0.0001), "0.0001");
  EXPECT_EQ(app::PlainNumber(1e6), "1000000");
}

// The file is valid JSON, but scenes is a number. Both the refused list and the missing first
// scene must be reported, with exit code 1 rather than the 2 of a bad flag.
TEST(CommandLine, AProjectFileWithoutAListOfScenesSaysWhy) {
  testing_support::TempContent content;
  content.Write("project.json", R"({"scenes": 5})");
  const GameRun run = RunGame("--content " + content.Root().string() + " --data-dir " + (content.Root() / "data").string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("content/project.json: /scenes: expects a list of scene names"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("flightgame: " + content.Root().string() +
                            "/project.json has no first scene (build index 0) to start"),
            std::string::npos)
      << run.output;
}

// 0.001 is the lowest value --seconds accepts; the run must still load its scene and end normally.
TEST(CommandLine, ARunShorterThanAFrameRunsOneFrame) {
  testing_support::TempContent data;
  const GameRun run = RunGame("--scene Loading --seconds 0.001 --data-dir " + data.Root().string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Scene loaded: Loading"), std::string::npos) << run.output;
}

}  // namespace
