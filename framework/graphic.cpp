#include "framework/graphic.h"

#include <string>

#include "framework/warn_once.h"
#include "kit/kit.h"

namespace Vamt {

namespace {

void WarnUnknownHandleKey(std::string_view key) {
  static WarnOnce site("Caution!! GetGraphHandleMapに渡されたkey:%sは無効です\n");
  site.Warn(key);
}

// Whether a folder entry can be walked as a sub-folder. "." and ".." are not,
// and neither is an empty name or one holding a separator: a data archive can
// list such a name, and its path ("x//*", "x/a/../*") leads back to a folder
// that is already being walked, so the walk would never end.
bool IsSubFolderName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

bool IsImageFileName(std::string_view name) {
  const size_t dot = name.rfind('.');
  const std::string_view ext = dot == std::string_view::npos ? name : name.substr(dot + 1);
  return ext == "png" || ext == "jpg" || ext == "bmp";
}

void Graphic::LoadFolder(std::string_view pattern) {
  const std::string folder(pattern.substr(0, pattern.rfind('/') + 1));
  const std::string search(pattern);
  kit::DataFileInfo info;
  const int find = kit::FindFirstDataFile(search.c_str(), &info);
  if (find == -1) return;
  do {
    const std::string_view name(info.name);
    if (info.isDirectory == 1) {
      if (IsSubFolderName(name)) LoadFolder(folder + std::string(name) + "/*");
    } else if (info.isDirectory == 0 && IsImageFileName(name)) {
      LoadGraph(name, folder + std::string(name));
    }
  } while (kit::FindNextDataFile(find, &info) == 0);
  kit::FindCloseDataFile(find);
}

void Graphic::LoadGraph(std::string_view key, std::string_view path) {
  if (HasKey(key)) return;
  GraphEntry entry;
  entry.handle = kit::LoadImageFile(std::string(path).c_str());
  int width = 0;
  int height = 0;
  kit::GetImageSize(entry.handle, &width, &height);
  entry.size = Vect<int>(width, height, 0);
  entries_.emplace(std::string(key), entry);
}

bool Graphic::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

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
