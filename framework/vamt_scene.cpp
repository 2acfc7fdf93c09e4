/*
 * Hands over from the running scene to its stored successor.
 */
#include "framework/vamt_scene.h"

namespace Vamt {

std::unique_ptr<VamtScene> VamtScene::TakeNext() {
  OnLeave();
  if (next_) next_->OnEnter();
  return std::move(next_);
}

}  // namespace Vamt
