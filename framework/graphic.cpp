/*
 * Fills the image store by walking a data folder and loading each image file through the kit under
 * its bare file name, and answers lookups by key. Only the handle lookup warns on an unknown key.
 */
#include "framework/graphic.h"

#include <string>

#include "framework/data_folder_walk.h"
#include "framework/warn_once.h"
#include "kit/kit.h"

namespace Vamt {

namespace {

// The function-local WarnOnce is made on the first unknown key and shared by every later lookup,
// so its memory of warned keys lasts the whole run.
void WarnUnknownHandleKey(std::string_view key) {
  static WarnOnce site("Caution!! GetGraphHandleMapに渡されたkey:%sは無効です\n");
  site.Warn(key);
}

}  // namespace

bool IsImageFileName(std::string_view name) { return HasExtension(name, {"png", "jpg", "bmp"}); }

void Graphic::LoadFolder(std::string_view pattern) {
  WalkDataFolder(pattern, [this](std::string_view name, const std::string& path) {
    if (IsImageFileName(name)) LoadGraph(name, path);
  });
}

void Graphic::LoadGraph(std::string_view key, std::string_view path) {
  // A name already stored returns before loading, so the first file met keeps the key and no
  // second kit image is made.
  if (HasKey(key)) return;
  GraphEntry entry;
  const std::string file(path);
  entry.handle = kit::LoadImageFile(file.c_str());
  if (entry.handle == -1) WarnUnreadableDataFile(file);
  // Both start at 0, so a size the kit does not write stays 0.
  int width = 0;
  int height = 0;
  kit::GetImageSize(entry.handle, &width, &height);
  entry.size = Vect<int>(width, height, 0);
  entries_.emplace(std::string(key), entry);
}

bool Graphic::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

// std::map never moves its nodes, so the pointer stays valid while later keys are added.
const GraphEntry* Graphic::Find(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

int Graphic::GetGraphHandleMap(std::string_view key) const {
  if (const GraphEntry* entry = Find(key)) return entry->handle;
  WarnUnknownHandleKey(key);
  return -1;
}

}  // namespace Vamt
