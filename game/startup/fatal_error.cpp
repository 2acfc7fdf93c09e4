/*
 * Reports an uncaught exception and ends the process: the terminate handler reads the current
 * exception's text, passes it to the kit, ends the platform, then exits at once.
 */
#include "game/startup/fatal_error.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "kit/kit.h"

namespace {

std::string CurrentErrorText() {
  const std::exception_ptr error = std::current_exception();
  if (!error) return "the program ended on an unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // An empty message falls back to the fixed text, as does an exception of a type not derived
    // from std::exception.
    if (*e.what() != '\0') return e.what();
  } catch (...) {
  }
  return "the program ended on an unknown error";
}

[[noreturn]] void ReportAndExit() {
  const std::string text = CurrentErrorText();
  kit::ReportError(text.c_str());
  // Closes the window and gives the screen back; writes no file.
  kit::EndPlatform();
  std::_Exit(kFatalErrorExitCode);
}

}  // namespace

void InstallFatalErrorReport() { std::set_terminate(ReportAndExit); }
