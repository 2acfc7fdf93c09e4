// Stand-in until the plain-file layer lands. Removed with it.
#include "kit/file_access.h"

namespace kit {
void StartFileLayer() {}
void EndFileLayer() {}
}  // namespace kit
