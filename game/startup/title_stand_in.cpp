#include "game/startup/title_stand_in.h"

#include "framework/aligned_text.h"
#include "framework/font_control.h"
#include "game/state/game_context.h"
#include "kit/kit.h"

namespace {

// STAND-IN: replaced by the real title scene (menus, score table, music).
class TitleStandIn : public Vamt::VamtScene {
 public:
  bool Update() override {
    kit::ClearScreen();
    const auto& fonts = GameContext::Instance().fonts;
    if (fonts.size() >= 4) {
      Vamt::DrawTextAligned(*fonts[1], {320.0, 170.0}, 0xFFFFFF, 0x3060C0, Vamt::kAlignCenter,
                            "Tavrinek");
      Vamt::DrawTextAligned(*fonts[0], {320.0, 300.0}, 0xFFFFFF, 0, Vamt::kAlignCenter,
                            "Zキーでスタート");
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<Vamt::VamtScene> MakeTitleScene() { return std::make_unique<TitleStandIn>(); }
