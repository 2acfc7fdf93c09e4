#include "framework/data_folder_walk.h"

#include "kit/kit.h"

namespace Vamt {

namespace {

// Whether a folder entry can be walked as a sub-folder. "." and ".." are not,
// and neither is an empty name or one holding a separator: a data archive can
// list such a name, and its path ("x//*", "x/a/../*") leads back to a folder
// that is already being walked, so the walk would never end.
bool IsSubFolderName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

int WalkDataFolder(std::string_view pattern,
                   const std::function<void(std::string_view name, const std::string& path)>& onFile) {
  const std::string folder(pattern.substr(0, pattern.rfind('/') + 1));
  const std::string search(pattern);
  kit::DataFileInfo info;
  const int find = kit::FindFirstDataFile(search.c_str(), &info);
  if (find == -1) return -1;
  do {
    const std::string name(info.name);
    if (info.isDirectory != 0) {
      if (IsSubFolderName(name)) WalkDataFolder(folder + name + "/*", onFile);
    } else {
      onFile(name, folder + name);
    }
  } while (kit::FindNextDataFile(find, &info) == 0);
  return kit::FindCloseDataFile(find);
}

bool HasExtension(std::string_view name, std::initializer_list<std::string_view> extensions) {
  const size_t dot = name.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? name : name.substr(dot + 1);
  for (std::string_view wanted : extensions) {
    if (extension == wanted) return true;
  }
  return false;
}

void WarnUnreadableDataFile(const std::string& path) {
  kit::WriteLog("Caution!! %sを読み込めません\n", path.c_str());
}

}  // namespace Vamt
