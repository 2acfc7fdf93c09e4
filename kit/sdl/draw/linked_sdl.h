// Whether the SDL this program runs with draws the pixels the kit's own
// blits, fills, scaling and turns reproduce. Those are worked out for SDL
// 2.26 on x86-64, whose baseline build has no fused multiply-add and so
// rounds its double arithmetic the way this build (-ffp-contract=off) does.
// Where this is false the kit leaves those draws to SDL, and the tests that
// compare the kit's pixels with SDL's skip.
#pragma once

namespace kit::linked_sdl {

// True on x86-64 when the SDL library loaded at run time is 2.26.x (any
// patch level); asked once. Always false on other processors.
bool MatchesKitPixels();

}  // namespace kit::linked_sdl
