// Runs the archive packer (tavrinek-pack) built beside the test programs.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// The packer's exit status for the arguments (its output is dropped), or -1
// when it could not be run. TAVRINEK_PACK names another packer.
int RunPacker(const std::vector<std::string>& arguments);

}  // namespace test_support
