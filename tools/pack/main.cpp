// tavrinek-pack: packs a folder into a PAK archive whose root holds the
// folder's contents.
//
//   tavrinek-pack [--version N] [--key TEXT] [--store] [--code-page N]
//                 [--fixed-time] <folder> <archive>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/pack/pack_tree.h"
#include "tools/pack/pack_writer.h"

namespace {

constexpr const char* kUsage =
    "usage: tavrinek-pack [--version N] [--key TEXT] [--store] [--code-page N] [--fixed-time]\n"
    "                     <folder> <archive>\n"
    "  --version N     archive version 0-7 (default 7)\n"
    "  --key TEXT      key text (default: none)\n"
    "  --store         store files without packing them (versions 0-1 always store)\n"
    "  --code-page N   code page of the names: 932 (default), or 65001 or 1200 from version 4\n"
    "  --fixed-time    write fixed file times, for reproducible archives\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "tavrinek-pack: %s\n%s", message.c_str(), kUsage);
  // Status 2 marks bad command-line use; a failed scan, build or write returns 1 instead.
  return 2;
}

bool ParseNumber(const char* text, long low, long high, int* out) {
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Rejects empty text, trailing characters such as "7x", overflow (errno set by strtol) and
  // values outside [low, high]; *out is written only on success.
  if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
  *out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  pack::WriteOptions write;
  pack::ScanOptions scan;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // hasValue is checked before argv[++i], so an option given last without its value is reported
    // as an error instead of reading past argv.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      if (!hasValue || !ParseNumber(argv[++i], 0, 7, &write.version)) {
        return UsageError("--version needs a number from 0 to 7");
      }
    } else if (arg == "--key") {
      if (!hasValue) return UsageError("--key needs a text");
      write.keyText = argv[++i];
    } else if (arg == "--store") {
      write.store = true;
    } else if (arg == "--code-page") {
      if (!hasValue || !ParseNumber(argv[++i], 0, 65535, &write.codePage)) {
        return UsageError("--code-page needs a number");
      }
    } else if (arg == "--fixed-time") {
      scan.fixedTime = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return UsageError("give one folder and one archive");
  // The code page is checked after every option is read, so the order of the options does not
  // matter; for example, "--code-page 65001 --version 3" fails at the next check.
  if (write.codePage != 932 && write.codePage != 65001 && write.codePage != 1200) {
    return UsageError("the code page must be 932, 65001 or 1200");
  }
  if (write.codePage != 932 && write.version < 4) {
    return UsageError("versions 0-3 keep their names in code page 932 only");
  }
  // The scan converts names into the same code page that the header will declare.
  scan.codePage = write.codePage;

  pack::PackNode root;
  std::string error;
  if (!pack::ScanFolder(positional[0], scan, &root, &error)) {
    std::fprintf(stderr, "tavrinek-pack: %s\n", error.c_str());
    return 1;
  }
  std::string bytes;
  if (!pack::BuildArchive(root, write, &bytes, &error)) {
    std::fprintf(stderr, "tavrinek-pack: %s\n", error.c_str());
    return 1;
  }
  // The file is opened only after the whole archive is built in memory, so a failed scan or build
  // leaves an existing archive untouched.
  std::ofstream out(positional[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check makes a failure during the final flush show in the stream state.
  out.close();
  if (!out) {
    std::fprintf(stderr, "tavrinek-pack: cannot write %s\n", positional[1].c_str());
    // A partly written archive is removed so no truncated file is left behind.
    std::remove(positional[1].c_str());
    return 1;
  }
  return 0;
}
