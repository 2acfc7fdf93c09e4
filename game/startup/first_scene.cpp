/*
 * Builds the Preview scene, whose constructor runs the program's start-up.
 */
#include "game/startup/first_scene.h"

#include "game/startup/preview.h"

std::unique_ptr<Vamt::VamtScene> MakeFirstScene() { return std::make_unique<Preview>(); }
