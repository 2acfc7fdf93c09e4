// Owner of the script VM. The game compiles and runs no script, and no
// scripting library is available on this platform, so the scripting machine
// is never opened: the holder exists for the context's ownership and release
// order and its `vm` stays null.
#pragma once

struct ScriptVmHolder {
  // The open VM; always null (see above).
  void* vm = nullptr;

  // Closes the VM, if one is open, and frees the holder. Null is allowed.
  static void Delete(ScriptVmHolder* holder);

  // For owning pointers: std::unique_ptr<ScriptVmHolder, ScriptVmHolder::Deleter>.
  struct Deleter {
    void operator()(ScriptVmHolder* holder) const { Delete(holder); }
  };
};
