// A watcher of the kit's random draws, for tools that trace a run (the
// headless driver): it sees every PlatformRandom call with its result.
#pragma once

namespace kit {

using RandomObserver = void (*)(void* context, int max, int result);

// Installs the watcher (nullptr: none). One at a time.
void SetRandomObserver(RandomObserver observer, void* context);

}  // namespace kit
