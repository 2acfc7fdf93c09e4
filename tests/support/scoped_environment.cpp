/*
 * Keeps the variable's earlier value in previous_, with had_ telling an unset variable apart from
 * an empty one.
 */
#include "support/scoped_environment.h"

#include <cstdlib>

namespace test_support {

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) {
  if (const char* old = std::getenv(name)) {
    had_ = true;
    // The value is copied now because the pointer from getenv may change once setenv runs.
    previous_ = old;
  }
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  if (had_) {
    setenv(name_.c_str(), previous_.c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

}  // namespace test_support
