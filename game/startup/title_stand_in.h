// The scene that follows a played run, by its older name.
#pragma once

#include <memory>

#include "framework/vamt_scene.h"

// A new title scene. Kept only for callers that still name the title this
// way; it goes once they make the title themselves.
std::unique_ptr<Vamt::VamtScene> MakeTitleScene();
