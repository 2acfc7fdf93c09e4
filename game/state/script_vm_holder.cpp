#include "game/state/script_vm_holder.h"

void ScriptVmHolder::Delete(ScriptVmHolder* holder) {
  // Nothing is ever opened in `vm`, so there is nothing to close.
  delete holder;
}
