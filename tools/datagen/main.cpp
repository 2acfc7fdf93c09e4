// tavrinek-datagen <output-root>
// Writes the game's complete data set below <output-root>/data and the
// overview picture <output-root>/docs/data-sheet.png. The output depends on
// nothing but this program: running it again gives the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "audio.h"
#include "picture.h"
#include "properties.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output-root>\n", argv[0]);
    return 2;
  }
  try {
    const fs::path root = argv[1];
    const fs::path graph = root / "data/graph", bgm = root / "data/sound/BGM", se = root / "data/sound/SE";
    for (const auto& dir : {graph, bgm, se, root / "data/property", root / "data/stage", root / "docs"}) {
      fs::create_directories(dir);
    }

    datagen::Pictures pictures;
    for (auto family : {datagen::DrawPlayerAndEffects, datagen::DrawEnemies, datagen::DrawShipsAndBackgrounds,
                        datagen::DrawFrontEnd}) {
      for (auto& p : family()) pictures.push_back(std::move(p));
    }
    for (const auto& p : pictures) datagen::WritePicture(p, graph / p.key);
    datagen::WriteDataSheet(pictures, root / "docs/data-sheet.png");

    datagen::WriteMusic(bgm);
    datagen::WriteSoundEffects(se);
    datagen::WriteProperties(root / "data/property");
    datagen::WriteStageMap(root / "data/stage");
    std::printf("wrote %zu pictures and the sounds, properties and stage map to %s\n", pictures.size(),
                root.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tavrinek-datagen: %s\n", e.what());
    return 1;
  }
  return 0;
}
