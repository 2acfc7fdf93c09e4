// A warning site that writes its message to the kit's log the first time it
// meets a key, and stays silent for that key from then on. Each site keeps
// its own instance, so one key is reported once per site.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace Vamt {

class WarnOnce {
 public:
  // `format` is a printf-style text with exactly one %s, for the key.
  explicit WarnOnce(std::string format) : format_(std::move(format)) {}

  void Warn(std::string_view key);

 private:
  std::set<std::string, std::less<>> reported_;
  std::string format_;
};

}  // namespace Vamt
