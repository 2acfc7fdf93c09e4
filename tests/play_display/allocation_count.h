// Counts the allocations made through operator new while a count is open
// (this test program replaces the global operator new).
#pragma once

namespace allocation_count {

void Start();
// Closes the count; the allocations since Start.
long Stop();

}  // namespace allocation_count
