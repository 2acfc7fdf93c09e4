// The file layer's costs at start-up, where about 150 data files are found by
// folder walks and opened: exact paths, paths that need the case-insensitive
// look-up (as the archive layer's upper-cased candidates do), the walk
// itself, and the two text readers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/file_access.h"
#include "kit/kit.h"
#include "kit/utf16.h"

namespace {

// kFolders times kFilesPerFolder (10 × 15 = 150) sets the length of both path lists and the number
// of files Walk counts under data/graph.
constexpr int kFolders = 10;
constexpr int kFilesPerFolder = 15;

// A scratch tree built in a fresh temporary folder; exact and upper list the same files in the
// same order, upper with the part below root upper-cased, so its names differ from those on disk
// only in case.
struct DataTree {
  std::filesystem::path root;
  std::vector<std::string> exact;
  std::vector<std::string> upper;

  DataTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench_files_XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place and returns null on failure; no benchmark can run
    // without the tree, so it aborts.
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    for (int f = 0; f < kFolders; ++f) {
      for (int i = 0; i < kFilesPerFolder; ++i) {
        const std::string relative = "data/graph/sub" + std::to_string(f) + "/img" + std::to_string(i) + ".png";
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "png";
        exact.push_back((root / relative).string());
        std::string shouted = relative;
        // Only the relative part is upper-cased, e.g. data/graph/sub3/img7.png becomes
        // DATA/GRAPH/SUB3/IMG7.PNG, so the temporary root still matches as written.
        for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        upper.push_back((root / shouted).string());
      }
    }
    // The JSON file gets 500 lines of about 25 bytes and the map 2000 short lines such as "3,7",
    // all well inside the 2048- and 128-byte buffers the two readers use.
    std::string json, map = "<map_start> 2000\n";
    for (int i = 0; i < 500; ++i) json += "  \"Key" + std::to_string(i) + "\": [1.5, 2.5],\n";
    for (int i = 0; i < 2000; ++i) map += std::to_string(i % 4) + "," + std::to_string(i) + "\n";
    std::ofstream(root / "data/player_data.json") << json;
    std::ofstream(root / "data/map_origin.txt") << map << "<end>\n";
  }
  ~DataTree() { std::filesystem::remove_all(root); }
};

// Function-local static: the tree is built on first use by any benchmark and removed by its
// destructor at program exit.
const DataTree& Tree() {
  static DataTree tree;
  return tree;
}

// Opens and closes every path once per iteration, treating a handle of 0 as a failed open; items
// processed is iterations times path count, so the report reads as opens per second.
void OpenAll(benchmark::State& state, const std::vector<std::string>& paths) {
  for (auto _ : state) {
    for (const std::string& path : paths) {
      const int h = kit::OpenDataFile(path.c_str());
      if (h == 0) state.SkipWithError("open failed");
      kit::CloseDataFile(h);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}

void BM_Open150ExactPaths(benchmark::State& state) { OpenAll(state, Tree().exact); }
void BM_Open150UpperCasedPaths(benchmark::State& state) { OpenAll(state, Tree().upper); }

// What a missing archive candidate costs: every component is looked up
// again without regard to case before the open fails.
void BM_OpenMissingUpperCasedPath(benchmark::State& state) {
  // No GRAPH.dat exists under any case, so every iteration pays for the full failing look-up; a
  // nonzero handle means the look-up matched something it should not have.
  std::string missing = (Tree().root / "DATA/GRAPH.dat").string();
  for (auto _ : state) {
    const int h = kit::OpenDataFile(missing.c_str());
    if (h != 0) state.SkipWithError("opened a missing file");
  }
}

// Counts files under folder recursively: each entry that is not a directory counts, directories
// other than . and .. are walked in turn, -1 from FindFirstDataFile means nothing to walk, and the
// loop goes on while FindNextDataFile returns 0; for data/graph the result is 150.
int Walk(const std::string& folder) {
  int files = 0;
  kit::DataFileInfo info;
  const int find = kit::FindFirstDataFile((folder + "/*").c_str(), &info);
  if (find == -1) return 0;
  do {
    const std::string name = info.name;
    if (!info.isDirectory) ++files;
    else if (name != "." && name != "..") files += Walk(folder + "/" + name);
  } while (kit::FindNextDataFile(find, &info) == 0);
  kit::FindCloseDataFile(find);
  return files;
}

void BM_WalkDataGraph(benchmark::State& state) {
  const std::string folder = (Tree().root / "data/graph").string();
  for (auto _ : state) benchmark::DoNotOptimize(Walk(folder));
}

void BM_ReadJsonLines(benchmark::State& state) {
  const std::string path = (Tree().root / "data/player_data.json").string();
  char line[2048];
  for (auto _ : state) {
    const int h = kit::OpenDataFile(path.c_str());
    // Reads line by line until the end flag is set or ReadDataLine returns nonzero.
    while (!kit::IsDataFileEnd(h) && kit::ReadDataLine(h, line, sizeof(line)) == 0) {
    }
    kit::CloseDataFile(h);
  }
}

void BM_ScanStageMap(benchmark::State& state) {
  const std::string path = (Tree().root / "data/map_origin.txt").string();
  char token[128];
  for (auto _ : state) {
    const int h = kit::OpenDataFile(path.c_str());
    // Stops at the first scan that does not fill exactly one token, which is how the end of the
    // file shows up here.
    while (kit::ScanDataFile(h, "%s", token) == 1) {
    }
    kit::CloseDataFile(h);
  }
}

BENCHMARK(BM_Open150ExactPaths);
BENCHMARK(BM_Open150UpperCasedPaths);
BENCHMARK(BM_OpenMissingUpperCasedPath);
BENCHMARK(BM_WalkDataGraph);
BENCHMARK(BM_ReadJsonLines);
BENCHMARK(BM_ScanStageMap);

}  // namespace
