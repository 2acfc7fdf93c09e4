// Start-up failures as a player meets them: the real game is started in a
// prepared working folder, and its exit status, standard error and Log.txt
// are checked. Where a display is needed, SDL's dummy drivers stand in.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The file's content; "" when it is missing or not a file.
std::string ReadFile(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return "";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::string ShippedProperty(const std::string& name) {
  return ReadFile(fs::path(TAVRINEK_SOURCE_DIR) / "data/property" / name);
}

// The two property files of the shipped data: enough for the game to start.
void WriteShippedProperties(const fs::path& root) {
  for (const char* name : {"player_data.json", "enemy_data.json"}) {
    WriteFile(root / "data/property" / name, ShippedProperty(name));
  }
}

struct Outcome {
  int status = -1;  // exit status; -1 when it did not end by itself in time
  std::string err;  // standard error
  std::string log;  // Log.txt ("" when there is none or it is not a file)
};

// Starts the game in `folder` with the environment of this process less
// every display and SDL driver setting, plus `extra` (which replaces a
// variable of the same name). With a `marker`, the
// game is asked to end (SIGTERM, as when a player closes it) once the marker
// shows on its standard error or in Log.txt; without, it must end by itself.
Outcome RunGame(const fs::path& folder, const std::vector<std::string>& extra,
                const std::string& marker) {
  const test_support::ScopedTempDir scratch;
  const fs::path errPath = scratch.Path() / "stderr.txt";
  const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::set<std::string> replaced;
  for (const std::string& entry : extra) replaced.insert(nameOf(entry));
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = nameOf(entry);
    if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name.rfind("SDL_", 0) == 0 ||
        replaced.count(name)) {
      continue;
    }
    env.push_back(entry);
  }
  env.push_back("SDL_AUDIODRIVER=dummy");
  env.insert(env.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_RDWR);
    if (err < 0 || null < 0 || ::chdir(folder.c_str()) != 0) _exit(120);
    dup2(null, 0);
    dup2(null, 1);
    dup2(err, 2);
    char* argv[] = {const_cast<char*>(TAVRINEK_GAME_BINARY), nullptr};
    execve(TAVRINEK_GAME_BINARY, argv, envp.data());
    _exit(121);
  }
  Outcome outcome;
  if (pid < 0) return outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool asked = false;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      status = -1;
      break;
    }
    if (!marker.empty() && !asked &&
        (ReadFile(errPath).find(marker) != std::string::npos ||
         ReadFile(folder / "Log.txt").find(marker) != std::string::npos)) {
      kill(pid, SIGTERM);
      asked = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (status != -1 && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  outcome.err = ReadFile(errPath);
  outcome.log = ReadFile(folder / "Log.txt");
  return outcome;
}

const char* const kObjectError =
    "\"type mismatch! call is<type>() before get<type>()\" && is<object>()";
const std::string kDummyDisplay = "SDL_VIDEODRIVER=dummy";

struct Case {
  const char* name;
  std::function<void(const fs::path&)> prepare;  // lays out the working folder
  std::vector<std::string> env;
  std::string marker;  // the game runs on until this shows; then it is closed
  int status;
  std::vector<std::string> inErr;
  std::vector<std::string> inLog;
};

TEST(StartUpFailures, ThePlayerReadsWhatWentWrong) {
  const std::string damagedPicture = "Caution!! data/graph/broken.pngを読み込めません\n";
  const std::string damagedSound = "Caution!! data/sound/SE/broken.wavを読み込めません\n";
  const auto damagedFiles = [](const fs::path& root) {
    WriteShippedProperties(root);
    WriteFile(root / "data/graph/broken.png", "\x89PNG\r\n\x1a\n but cut off here");
    WriteFile(root / "data/sound/SE/broken.wav", "RIFF....WAVE not a sound");
  };
  const std::string shippedPlayer = ShippedProperty("player_data.json");
  const std::string noDisplay =
      "The game cannot start: no display was found (SDL could open none and fell back to its";
  const std::string noWindow =
      "The game cannot start: the window cannot be made (the display refused the window).\n";
  const std::string playerFile = "data/property/player_data.json";

  const Case cases[] = {
      {"no display and no driver asked for", WriteShippedProperties, {}, "", 255,
       {noDisplay}, {noDisplay}},
      {"no data in the working folder", [](const fs::path&) {}, {kDummyDisplay}, "", 2,
       {"No game data in ", ": neither the folder data/ nor the archive data.dat is there."},
       {"No game data in "}},
      {"an empty property file",
       [](const fs::path& root) {
         WriteShippedProperties(root);
         WriteFile(root / "data/property/player_data.json", "");
       },
       {kDummyDisplay}, "", 2,
       {playerFile + " (syntax error at line 1 near: ): record \"Player\": " + kObjectError + "\n"},
       {playerFile + " (syntax error at line 1 near: ): record \"Player\": " + kObjectError + "\n"}},
      {"a property file cut short",
       [&](const fs::path& root) {
         WriteShippedProperties(root);
         WriteFile(root / "data/property/player_data.json",
                   shippedPlayer.substr(0, shippedPlayer.size() / 2));
       },
       {kDummyDisplay}, "", 2,
       {playerFile + " (syntax error at line ", "): record \"Player\": " + std::string(kObjectError)},
       {playerFile + " (syntax error at line "}},
      {"a property file of the wrong shape",
       [](const fs::path& root) {
         WriteShippedProperties(root);
         WriteFile(root / "data/property/enemy_data.json", R"({"Carrot": [1, 2]})");
       },
       {kDummyDisplay}, "", 2,
       {"data/property/enemy_data.json: record \"Carrot\": " + std::string(kObjectError) + "\n"},
       {"data/property/enemy_data.json: record \"Carrot\": "}},
      {"the window cannot be made",
       [](const fs::path& root) {
         WriteShippedProperties(root);
         WriteFile(root / "Log.txt", "a line of an older run\n");
       },
       {kDummyDisplay, std::string("LD_PRELOAD=") + TAVRINEK_WINDOW_REFUSAL_PRELOAD,
        // The preloaded library comes before the sanitizer's run-time.
        std::string("ASAN_OPTIONS=") + (getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "") +
            ":verify_asan_link_order=0"},
       "", 255, {noWindow}, {noWindow}},
      {"Log.txt cannot be written",
       [&](const fs::path& root) {
         damagedFiles(root);
         // A folder in the way of each file: it cannot be written even by root.
         fs::create_directories(root / "Log.txt");
         fs::create_directories(root / "save/history.dat");
       },
       {kDummyDisplay}, damagedPicture, 0,
       {damagedPicture, damagedSound, "Caution!! save/history.datを保存できません\n"}, {}},
      {"a damaged picture and sound", damagedFiles, {kDummyDisplay}, damagedPicture, 0, {},
       {damagedPicture, damagedSound}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.env.empty() && fs::exists("/dev/dri")) {
      // A machine with a graphics device can start on it without a desktop.
      std::printf("skipped \"%s\": this machine has /dev/dri\n", c.name);
      continue;
    }
    const test_support::ScopedTempDir folder;
    c.prepare(folder.Path());
    const Outcome outcome = RunGame(folder.Path(), c.env, c.marker);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    for (const std::string& text : c.inErr) {
      EXPECT_NE(outcome.err.find(text), std::string::npos) << text << "\nin:\n" << outcome.err;
    }
    for (const std::string& text : c.inLog) {
      EXPECT_NE(outcome.log.find(text), std::string::npos) << text << "\nin:\n" << outcome.log;
    }
    EXPECT_EQ(outcome.log.find("older run"), std::string::npos);
    if (c.status != 0) {
      // Ended at start-up: no folder made, no record written.
      std::set<std::string> made;
      for (const auto& entry : fs::directory_iterator(folder.Path())) {
        made.insert(entry.path().filename().string());
      }
      made.erase("data");
      EXPECT_EQ(made, (std::set<std::string>{"Log.txt"}));
    }
  }
}

}  // namespace
