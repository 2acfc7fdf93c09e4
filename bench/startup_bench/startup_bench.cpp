// Times the start-up's loading against the floor of decoding the same files.
//
//   bench_startup <repository root>
//
// Runs headless on the real data set under <root>/data and prints
//   startup_ms <n>        from the first store load to the end of the
//                         start-up (every store, property file, the play
//                         history and the fonts)
//   decode_floor_ms <n>   decoding every image with SDL_image and every
//                         music piece and effect with SDL_mixer, nothing else
//   startup_archive_ms <n>  the same start-up from data.dat alone: data/
//                         packed as tavrinek-pack packs it by default (version
//                         7, packed) into a folder without data/
// The goals are startup_ms at most 1.5 x decode_floor_ms and
// startup_archive_ms at most 1.1 x startup_ms. Each figure is the
// best of kRuns runs (the machine is shared; the best run is the one least
// disturbed). Each measurement is one function below; further ones print
// their own line after these.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/font_control.h"
#include "game/startup/preview.h"
#include "game/state/game_context.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "tools/pack/pack_tree.h"
#include "tools/pack/pack_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 3;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The files the stores load: below `folder`, with one of the exact
// extensions.
std::vector<fs::path> FilesBelow(const fs::path& folder,
                                 std::initializer_list<std::string> extensions) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    for (const std::string& wanted : extensions) {
      if (ext == "." + wanted) files.push_back(entry.path());
    }
  }
  return files;
}

// Reads every file once so that neither measurement pays for the disk.
void WarmFileCache(const std::vector<fs::path>& files) {
  std::vector<char> buffer(1 << 20);
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()))) {
    }
  }
}

// One load of everything from the working folder `folder`, into emptied
// stores.
double LoadFromMs(const fs::path& folder) {
  fs::current_path(folder);
  kit::DeleteAllImages();
  kit::DeleteAllSounds();
  GameContext::Instance().fonts.clear();
  const auto start = std::chrono::steady_clock::now();
  LoadGameData();
  return MillisecondsSince(start);
}

struct StartupFigures {
  double loose = 0;
  double archive = -1;  // -1: not measured
};

// The kit is started once, as by the game; each run then loads everything
// afresh from the loose files and, when `archiveFolder` is given, from
// data.dat alone, one after the other.
StartupFigures StartupMs(const fs::path& root, const fs::path& archiveFolder) {
  StartGamePlatform();
  StartupFigures best;
  for (int run = 0; run < kRuns; ++run) {
    const double loose = LoadFromMs(root);
    best.loose = run == 0 ? loose : std::min(best.loose, loose);
    if (archiveFolder.empty()) continue;
    const double archived = LoadFromMs(archiveFolder);
    best.archive = run == 0 ? archived : std::min(best.archive, archived);
  }
  fs::current_path(root);
  return best;
}

// data/ packed into `folder`/data.dat; false when it cannot be.
bool PackData(const fs::path& folder) {
  pack::PackNode tree;
  std::string bytes;
  std::string error;
  if (!pack::ScanFolder("data", pack::ScanOptions{}, &tree, &error) ||
      !pack::BuildArchive(tree, pack::WriteOptions{}, &bytes, &error)) {
    std::fprintf(stderr, "bench_startup: cannot pack data/: %s\n", error.c_str());
    return false;
  }
  const fs::path archive = folder / "data.dat";
  std::ofstream(archive, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return fs::file_size(archive) == bytes.size();
}

double DecodeFloorMs(const std::vector<fs::path>& images, const std::vector<fs::path>& sounds) {
  // Decode into the format the kit's mixer runs at (it is open after the
  // start-up); open it the same way when the kit could not.
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  const bool ownMixer = Mix_QuerySpec(&rate, &format, &channels) == 0;
  if (ownMixer) {
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
  }
  double best = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (const fs::path& image : images) {
      if (SDL_Surface* surface = IMG_Load(image.c_str())) SDL_FreeSurface(surface);
    }
    for (const fs::path& sound : sounds) {
      if (Mix_Chunk* chunk = Mix_LoadWAV(sound.c_str())) Mix_FreeChunk(chunk);
    }
    const double ms = MillisecondsSince(start);
    best = run == 0 ? ms : std::min(best, ms);
  }
  if (ownMixer) Mix_CloseAudio();
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <repository root>\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  if (!fs::is_directory(root / "data")) {
    std::fprintf(stderr,
                 "bench_startup: no data set at %s: the folder data/ is missing, nothing "
                 "measured\n",
                 (root / "data").c_str());
    return 1;
  }
  // Headless: no window on a screen and no sound card.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  fs::current_path(root);

  const std::vector<fs::path> images = FilesBelow("data/graph", {"png", "jpg", "bmp"});
  std::vector<fs::path> sounds = FilesBelow("data/sound/BGM", {"mp3", "wav", "ogg"});
  for (fs::path& effect : FilesBelow("data/sound/SE", {"mp3", "wav", "ogg"})) {
    sounds.push_back(std::move(effect));
  }
  WarmFileCache(images);
  WarmFileCache(sounds);

  std::string folder = (fs::temp_directory_path() / "bench-startup-XXXXXX").string();
  const bool haveFolder = mkdtemp(folder.data()) != nullptr;
  const fs::path archiveFolder = haveFolder && PackData(folder) ? fs::path(folder) : fs::path();
  if (!archiveFolder.empty()) WarmFileCache({archiveFolder / "data.dat"});

  const StartupFigures startup = StartupMs(fs::current_path(), archiveFolder);
  const double floor = DecodeFloorMs(images, sounds);
  std::printf("startup_ms %.1f\n", startup.loose);
  std::printf("decode_floor_ms %.1f\n", floor);
  if (startup.archive >= 0) std::printf("startup_archive_ms %.1f\n", startup.archive);
  // A load that missed a file warned: the figures would not compare.
  for (const std::string& line : kit::test::LoggedLines()) {
    if (line.rfind("Caution!! ", 0) == 0) std::fprintf(stderr, "bench_startup: %s", line.c_str());
  }
  std::fflush(stdout);
  kit::EndPlatform();
  std::error_code ignored;
  if (haveFolder) fs::remove_all(folder, ignored);
  // The game context's records are not written by a benchmark run.
  std::_Exit(0);
}
