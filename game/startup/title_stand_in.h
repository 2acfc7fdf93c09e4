// The scene that follows the start-up.
#pragma once

#include <memory>

#include "framework/vamt_scene.h"

// Stand-in for the title scene until the real title lands: it shows the
// game's name and a prompt and stays until the window is closed.
std::unique_ptr<Vamt::VamtScene> MakeTitleScene();
