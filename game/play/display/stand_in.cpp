// Stand-in bodies of the display and the backgrounds until they are built;
// their own files replace this file. The frame counter already advances.
#include "game/play/display/back_ground_object.h"
#include "game/play/display/back_ground_object_arrange_a.h"
#include "game/play/display/main_frame_object.h"
#include "game/state/game_context.h"

MainFrameObject::MainFrameObject(int drawLayer, int updateLayer,
                                 std::vector<std::string> speedLabels)
    : FrameObject(drawLayer, updateLayer), speedLabels(std::move(speedLabels)) {}
bool MainFrameObject::Update() {
  auto& current = GameContext::Instance().current;
  if (current && current->frozen == 0) ++current->score;
  return true;
}
void MainFrameObject::Draw() {}
void MainFrameObject::DrawTime(int, int, int64_t) {}
BackGroundObject::BackGroundObject(int drawLayer, int updateLayer)
    : FrameObject(drawLayer, updateLayer) {}
bool BackGroundObject::Update() { return true; }
void BackGroundObject::Draw() {}
SnowGroup::SnowGroup(const Vamt::Vect<double>&) {}
BackGroundObjectArrangeA::BackGroundObjectArrangeA(int drawLayer, int updateLayer)
    : FrameObject(drawLayer, updateLayer) {}
bool BackGroundObjectArrangeA::Update() { return true; }
void BackGroundObjectArrangeA::Draw() {}
