// The property files and the stage map of the data set.
#pragma once

#include <filesystem>

namespace datagen {

void WriteProperties(const std::filesystem::path& folder);
void WriteStageMap(const std::filesystem::path& folder);

}  // namespace datagen
