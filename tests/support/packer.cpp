#include "support/packer.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace test_support {

namespace {

std::string PackerPath() {
  if (const char* fromEnvironment = std::getenv("TAVRINEK_PACK")) return fromEnvironment;
  // The test programs lie in <build>/tests; the packer is built in
  // <build>/tools/pack.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "tools" / "pack" / "tavrinek-pack").string();
}

// The text as one shell word.
std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

int RunPacker(const std::vector<std::string>& arguments) {
  std::string command = Quote(PackerPath());
  for (const std::string& a : arguments) command += " " + Quote(a);
  command += " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support
