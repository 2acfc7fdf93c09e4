/*
 * Logs each key's warning only on its first sight.
 */
#include "framework/warn_once.h"

#include "kit/kit.h"

namespace Vamt {

void WarnOnce::Warn(std::string_view key) {
  if (reported_.find(key) != reported_.end()) return;
  // The set's copy ends in a null; the string_view key may not.
  const std::string& stored = *reported_.emplace(key).first;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  kit::WriteLog(format_.c_str(), stored.c_str());
#pragma GCC diagnostic pop
}

}  // namespace Vamt
