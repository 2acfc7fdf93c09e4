/* Preloaded into the game by the start-up failure test: every window that the
   game asks SDL for is refused, with an error text of SDL's own kind, as on a
   machine whose display will not give the game a window. */
#include <SDL.h>

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  (void)title;
  (void)x;
  (void)y;
  (void)w;
  (void)h;
  (void)flags;
  SDL_SetError("the display refused the window");
  return NULL;
}
