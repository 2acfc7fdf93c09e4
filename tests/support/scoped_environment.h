// An environment variable set (or unset, for nullptr) for the life of a
// scope, then given back the value it had, or unset again if it had none.
#pragma once

#include <string>

namespace test_support {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string previous_;
};

}  // namespace test_support
