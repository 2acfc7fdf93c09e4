/*
 * Process entry point: hands control, and the exit code, to WinMain.
 */
#include "app/frame_loop.h"

int main() { return WinMain(); }
