/*
 * Returns a newly built Title scene, owned by the caller.
 */
#include "game/startup/title_stand_in.h"

#include "game/frontend/title.h"

std::unique_ptr<Vamt::VamtScene> MakeTitleScene() { return std::make_unique<Title>(); }
