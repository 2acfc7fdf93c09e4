// The kit's log file, "Log.txt" in the working directory.
#pragma once

#include <string>
#include <vector>

namespace kit::test {

// Every line written by WriteLog since the process started (or since the
// last ClearLoggedLines), as written.
const std::vector<std::string>& LoggedLines();
void ClearLoggedLines();
// Tests keep "Log.txt" out of the working directory when this is off.
void SetLogFileEnabled(bool enabled);

}  // namespace kit::test
