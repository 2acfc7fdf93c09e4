// The scene the program starts with.
#pragma once

#include <memory>

#include "framework/vamt_scene.h"

std::unique_ptr<Vamt::VamtScene> MakeFirstScene();
