// Times loading the whole data set through the kit's data-file functions,
// once from the loose folder data/ and once from data.dat alone.
//
//   bench_archive_startup <repository root>
//
// Packs <root>/data into data.dat in a temporary folder (as tavrinek-pack
// does, version 7, packed), starts the kit headless and loads every file
// below data/ the way the start-up does: images with LoadImageFile, music
// (data/sound/BGM) with LoadMusic, other sounds with LoadSoundEffect, text
// files line by line; the folders are walked with FindFirstDataFile. Each
// road is timed in several alternating rounds after one warm-up round; the
// fastest round of each is printed:
//   startup_loose_ms <n>
//   startup_archive_ms <n>
// The goal is startup_archive_ms at most 1.1 x startup_loose_ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "tools/pack/pack_tree.h"
#include "tools/pack/pack_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;

struct LoadCount {
  int loaded = 0;
  int failed = 0;
};

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void LoadFile(const std::string& path, LoadCount* count) {
  bool ok = false;
  if (EndsWith(path, ".png") || EndsWith(path, ".jpg") || EndsWith(path, ".bmp")) {
    ok = kit::LoadImageFile(path.c_str()) != -1;
  } else if (EndsWith(path, ".ogg") || EndsWith(path, ".wav") || EndsWith(path, ".mp3")) {
    ok = (path.rfind("data/sound/BGM/", 0) == 0 ? kit::LoadMusic(path.c_str())
                                                : kit::LoadSoundEffect(path.c_str())) != -1;
  } else {
    const int file = kit::OpenDataFile(path.c_str());
    ok = file != 0;
    char line[4096];
    while (ok && !kit::IsDataFileEnd(file) && kit::ReadDataLine(file, line, sizeof(line)) == 0) {
    }
    if (ok) kit::CloseDataFile(file);
  }
  ++(ok ? count->loaded : count->failed);
}

void LoadFolder(const std::string& folder, LoadCount* count) {
  kit::DataFileInfo info;
  const int find = kit::FindFirstDataFile((folder + "/*").c_str(), &info);
  std::vector<std::string> files;
  std::vector<std::string> folders;
  for (int more = find; more >= 0; more = kit::FindNextDataFile(find, &info)) {
    const std::string name = info.name;
    if (name == "." || name == "..") continue;
    (info.isDirectory ? folders : files).push_back(folder + "/" + name);
  }
  if (find >= 0) kit::FindCloseDataFile(find);
  for (const std::string& file : files) LoadFile(file, count);
  for (const std::string& sub : folders) LoadFolder(sub, count);
}

double LoadAllMs(const fs::path& workingFolder, LoadCount* count) {
  fs::current_path(workingFolder);
  const auto start = std::chrono::steady_clock::now();
  LoadFolder("data", count);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  kit::DeleteAllImages();
  kit::DeleteAllSounds();
  return ms;
}

bool PackData(const fs::path& data, const fs::path& archive) {
  pack::PackNode root;
  std::string bytes;
  std::string error;
  if (!pack::ScanFolder(data.string(), pack::ScanOptions{}, &root, &error) ||
      !pack::BuildArchive(root, pack::WriteOptions{}, &bytes, &error)) {
    std::fprintf(stderr, "bench_archive_startup: cannot pack %s: %s\n", data.c_str(), error.c_str());
    return false;
  }
  std::ofstream(archive, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return fs::file_size(archive) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <repository root>\n", argv[0]);
    return 2;
  }
  const fs::path root = fs::absolute(argv[1]);
  if (!fs::is_directory(root / "data")) {
    std::fprintf(stderr, "bench_archive_startup: no data set at %s\n", (root / "data").c_str());
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);

  std::string folder = (fs::temp_directory_path() / "archive-startup-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  const fs::path archiveFolder = folder;
  int status = 1;
  if (PackData(root / "data", archiveFolder / "data.dat")) {
    kit::ChangeWindowMode(1);
    kit::SetScreenMode(640, 480, 32, 60);
    if (kit::StartPlatform() == 0) {
      kit::SetArchiveExtension("dat");
      LoadCount warmLoose, warmArchive;
      LoadAllMs(root, &warmLoose);
      LoadAllMs(archiveFolder, &warmArchive);
      double loose = 1e300, archived = 1e300;
      for (int round = 0; round < kRounds; ++round) {
        LoadCount a, b;
        loose = std::min(loose, LoadAllMs(root, &a));
        archived = std::min(archived, LoadAllMs(archiveFolder, &b));
      }
      std::printf("files %d (loose failed %d, archive failed %d)\n", warmLoose.loaded, warmLoose.failed,
                  warmArchive.failed);
      std::printf("startup_loose_ms %.1f\n", loose);
      std::printf("startup_archive_ms %.1f\n", archived);
      std::printf("archive_over_loose %.3f\n", archived / loose);
      status = warmArchive.loaded == warmLoose.loaded && warmArchive.failed == 0 ? 0 : 1;
      fs::current_path(root);
      kit::EndPlatform();
    }
  }
  std::error_code ignored;
  fs::remove_all(archiveFolder, ignored);
  return status;
}
