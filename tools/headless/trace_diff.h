// Comparing two run traces: the first tick at which they differ and the keys
// that differ there.
#pragma once

#include <string>

// Reads both trace files; fills *report with what differs (or that they are
// the same). 0 when the traces are the same, 1 when they differ, 2 when a
// file cannot be read.
int DiffTraces(const std::string& first, const std::string& second, std::string* report);
