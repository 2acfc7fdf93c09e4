// Stand-in of the game-over step until it is built: the run ends at once.
// The game-over step's own files replace this file.
#include "game/play/run/zorvel_scene.h"

#include "game/play/run/game_over_frame_object.h"

void ZorvelScene::GameOver() { finished_ = true; }
bool ZorvelScene::WriteReplay(std::FILE*, const kit::DateTime&) { return false; }
