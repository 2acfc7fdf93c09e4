/*
 * Deletes the kit image a GraphHandle holds when it is replaced or released.
 */
#include "framework/graph_handle.h"

#include "kit/kit.h"

namespace Vamt {

void GraphHandle::Reset(int handle) {
  if (handle_ != 0) kit::DeleteImage(handle_);
  handle_ = handle;
}

}  // namespace Vamt
