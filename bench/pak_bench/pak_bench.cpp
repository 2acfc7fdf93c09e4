// pak_bench [folder]: packs every file of the folder (default: the
// repository's data/) with the archive packer's compressor and with zlib,
// then times PakDecompress and zlib's inflate over the same bytes and prints
//   pak_decode_MBps <number>
//   zlib_inflate_MBps <number>
// (MB = 10^6 bytes of expanded output per second). Without the folder, or
// with an empty one, a synthetic corpus of a few MB of mixed text and binary
// data is used instead.
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/pak_decompress.h"
#include "tools/pack/pack_compressor.h"

namespace {

namespace fs = std::filesystem;

// One input file with its two packed forms; data is the original bytes both decoders must
// reproduce, and zlib is trimmed to the length compress2 reported.
struct Sample {
  std::string data;
  std::string block;     // the packer's packed block
  std::vector<uint8_t> zlib;
};

// Reads every regular file under folder, at any depth, whole and in binary; a missing path or one
// that is not a folder gives an empty list, which main takes as the cue for the synthetic corpus.
std::vector<std::string> ReadFolder(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// A few MB like a game's data: text (JSON, maps), tables of numbers, and
// binary pictures with runs and noise.
std::vector<std::string> SyntheticCorpus() {
  std::vector<std::string> files;
  // A fixed seed and a linear congruential step give the same corpus on every run, so figures from
  // separate runs compare; values are taken from the upper bits via the shifts.
  uint32_t state = 12345;
  auto next = [&state]() { return state = state * 1103515245u + 12345u; };
  static const char* kWords[] = {"\"BaseSpeed\": ", "\"HitRange\": ", "cabbage", "carrot", "ship",
                                 "deck", "wave", "\n", ", ", "{", "}", "[", "]", "0.25", "12", "-3"};
  // Twelve texts of at least 200,000 bytes, each piece drawn from the 16 entries of kWords.
  for (int f = 0; f < 12; ++f) {
    std::string text;
    while (text.size() < 200000) text += kWords[(next() >> 16) % 16];
    files.push_back(text);
  }
  // Eight coordinate lists of at least 150,000 bytes, one "x,y" per line with x below 640 and y
  // below 480.
  for (int f = 0; f < 8; ++f) {
    std::string map;
    while (map.size() < 150000) map += std::to_string((next() >> 16) % 640) + "," + std::to_string((next() >> 16) % 480) + "\n";
    files.push_back(map);
  }
  // Ten binary pictures built from runs of 1 to 64 bytes, about a quarter of them noise and the
  // rest one repeated value.
  for (int f = 0; f < 10; ++f) {
    std::string picture;
    while (picture.size() < 250000) {
      const uint32_t r = next();
      const size_t run = 1 + (r >> 24) % 64;
      const char value = static_cast<char>(r >> 8);
      if ((r >> 4) % 4 == 0) {
        for (size_t i = 0; i < run; ++i) picture.push_back(static_cast<char>(next() >> 16));  // noise
      } else {
        picture.append(run, value);
      }
      // About one draw in eight also copies 512 bytes from 4096 back, giving the decoders distant
      // matches; the size check keeps substr inside the string.
      if ((r >> 12) % 8 == 0 && picture.size() > 4096) picture += picture.substr(picture.size() - 4096, 512);
    }
    files.push_back(picture);
  }
  return files;
}

// Runs body once untimed, then repeats it until at least a second has passed and returns the mean
// per pass; e.g. 40 passes in 1.02 s give 0.0255 s.
template <typename Body>
double SecondsPerPass(Body body) {
  using Clock = std::chrono::steady_clock;
  body();  // warm up
  int passes = 0;
  const auto start = Clock::now();
  double elapsed = 0;
  do {
    body();
    ++passes;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < 1.0);
  return elapsed / passes;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path(TAVRINEK_SOURCE_DIR) / "data";
  std::vector<std::string> files = ReadFolder(folder);
  const bool synthetic = files.empty();
  if (synthetic) files = SyntheticCorpus();

  std::vector<Sample> samples;
  size_t total = 0;
  size_t packedTotal = 0;
  size_t zlibTotal = 0;
  for (std::string& data : files) {
    // Empty files are dropped; if every file was empty, no sample is left and main stops at the
    // check below.
    if (data.empty()) continue;
    Sample s;
    s.data = std::move(data);
    s.block = pack::CompressBlock(s.data);
    // compressBound gives zlib's worst-case size for the buffer; compress2 writes the real length
    // back into bound, which the second resize keeps.
    uLongf bound = compressBound(s.data.size());
    s.zlib.resize(bound);
    if (compress2(s.zlib.data(), &bound, reinterpret_cast<const Bytef*>(s.data.data()), s.data.size(),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
      std::fprintf(stderr, "zlib failed\n");
      return 1;
    }
    s.zlib.resize(bound);
    total += s.data.size();
    packedTotal += s.block.size();
    zlibTotal += s.zlib.size();
    samples.push_back(std::move(s));
  }
  if (samples.empty()) {
    std::fprintf(stderr, "nothing to measure\n");
    return 1;
  }

  std::vector<uint8_t> out;
  // One output buffer, sized to the largest file, serves every decode in both the check and the
  // timings.
  for (const Sample& s : samples) out.resize(std::max(out.size(), s.data.size()));
  // Both decoders must give the bytes back.
  for (const Sample& s : samples) {
    // PakDecompress is given the exact expected size and must return it, while uncompress takes
    // the capacity in size and writes back the length it produced.
    const int64_t n = archive::PakDecompress(reinterpret_cast<const uint8_t*>(s.block.data()), s.block.size(),
                                             out.data(), s.data.size());
    uLongf size = s.data.size();
    const bool pakOk = n == static_cast<int64_t>(s.data.size()) && std::memcmp(s.data.data(), out.data(), s.data.size()) == 0;
    const bool zlibOk = uncompress(out.data(), &size, s.zlib.data(), s.zlib.size()) == Z_OK &&
                        size == s.data.size() && std::memcmp(s.data.data(), out.data(), s.data.size()) == 0;
    // Any mismatch exits before timing, so speeds are printed only for decoders that reproduced
    // every file.
    if (!pakOk || !zlibOk) {
      std::fprintf(stderr, "round trip failed (pak %d, zlib %d)\n", pakOk, zlibOk);
      return 1;
    }
  }

  // Both timings run over the same samples into the same buffer; results are not checked again,
  // since the round trip above already did.
  const double pakSeconds = SecondsPerPass([&] {
    for (const Sample& s : samples) {
      archive::PakDecompress(reinterpret_cast<const uint8_t*>(s.block.data()), s.block.size(), out.data(),
                             s.data.size());
    }
  });
  const double zlibSeconds = SecondsPerPass([&] {
    for (const Sample& s : samples) {
      uLongf size = s.data.size();
      uncompress(out.data(), &size, s.zlib.data(), s.zlib.size());
    }
  });

  std::printf("corpus %s (%zu files, %zu bytes)\n", synthetic ? "synthetic" : folder.string().c_str(),
              samples.size(), total);
  std::printf("pak_packed_bytes %zu\nzlib_packed_bytes %zu\n", packedTotal, zlibTotal);
  // Throughput counts expanded bytes: e.g. 6,000,000 bytes per pass in 0.012 s gives 500.0 MB/s.
  std::printf("pak_decode_MBps %.1f\n", total / pakSeconds / 1e6);
  std::printf("zlib_inflate_MBps %.1f\n", total / zlibSeconds / 1e6);
  // zlib's time per pass over pak's, so a value above 1 means PakDecompress is the faster decoder.
  std::printf("pak_to_zlib_speed_ratio %.2f\n", zlibSeconds / pakSeconds);
  return 0;
}
