/*
 * Sets up the recording back end and the game context for drawing tests, then reads the recorded
 * calls back as text. The constructor registers each picture with the back end and loads it into a
 * shared image store, so the image handles in recorded calls can be turned back into keys with
 * PathOf. The destructor empties what the constructor put into the context.
 */
#include "support/run_screen.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "framework/draw_control.h"
#include "framework/font_control.h"
#include "framework/graphic.h"
#include "framework/units.h"
#include "game/state/game_context.h"
#include "game/state/score_data.h"
#include "kit/kit.h"

namespace test_support {

namespace {

// std::get throws std::bad_variant_access when an argument is not of the asked type.
int64_t Int(const kit::Call& call, size_t i) { return std::get<int64_t>(call.args[i]); }
double Real(const kit::Call& call, size_t i) { return std::get<double>(call.args[i]); }

std::string Number(double value) {
  char text[64];
  // Rounding to six decimal places hides tiny float error, and adding 0.0 turns -0 into 0. So
  // 0.4999999999 prints "0.5" and -0.0000001 prints "0".
  std::snprintf(text, sizeof text, "%.6g", std::round(value * 1e6) / 1e6 + 0.0);
  return text;
}

std::string Degrees(double radians) { return Number(radians / Vamt::kDegreesToRadians); }

}  // namespace

RunScreen::RunScreen(std::initializer_list<Picture> pictures, int32_t mode)
    : backend_(&kit::test::UseRecordingBackend()) {
  kit::StartPlatform();
  auto store = std::make_shared<Vamt::Graphic>();
  for (const Picture& picture : pictures) {
    backend_->RegisterImage(picture.key, picture.width, picture.height);
    store->LoadGraph(picture.key, picture.key);
  }
  Vamt::DrawControlRegistry::Instance().SetStore(store);

  GameContext& context = GameContext::Instance();
  context.current = std::make_shared<ScoreData>(0);
  context.current->mode = mode;
  context.best = std::make_shared<ScoreData>();
  context.result = std::make_shared<ScoreData>();
  context.isReplay = false;
  fontHandle_ = kit::CreateFontToHandle("Test Gothic", 20, -1, 19, -1, -1, 0);
  context.fonts = {std::make_shared<Vamt::FontControl>(fontHandle_)};
  // Clearing last drops whatever the set-up itself recorded, so Drawn and RandomMaxima see only
  // what the test does.
  Clear();
}

RunScreen::~RunScreen() {
  GameContext& context = GameContext::Instance();
  context.current.reset();
  context.best.reset();
  context.result.reset();
  context.fonts.clear();
  context.isReplay = false;
  Vamt::DrawControlRegistry::Instance().SetStore(nullptr);
}

std::vector<std::string> RunScreen::Drawn() const {
  std::vector<std::string> lines;
  for (const kit::Call& call : kit::test::RecordedCalls().Calls()) {
    if (call.name == "SetBlendMode") {
      // Argument indices follow each recorded call's layout. For DrawImageRotated, 0 and 1 are the
      // position, 2 the scale, 3 the angle in radians, 4 the image handle and 6 the flip.
      lines.push_back("blend " + std::to_string(Int(call, 0)) + " " + std::to_string(Int(call, 1)));
    } else if (call.name == "DrawImageRotated") {
      lines.push_back("image " + backend_->PathOf(static_cast<int>(Int(call, 4))) + " " +
                      std::to_string(Int(call, 0)) + " " + std::to_string(Int(call, 1)) +
                      " scale " + Number(Real(call, 2)) + " deg " + Degrees(Real(call, 3)) +
                      " flip " + std::to_string(Int(call, 6)));
    } else if (call.name == "DrawImageCellRotated") {
      lines.push_back("cell " + backend_->PathOf(static_cast<int>(Int(call, 8))) + " " +
                      std::to_string(Int(call, 0)) + " " + std::to_string(Int(call, 1)) + " src " +
                      std::to_string(Int(call, 2)) + " " + std::to_string(Int(call, 3)) +
                      " scale " + Number(Real(call, 6)) + " deg " + Degrees(Real(call, 7)));
    } else if (call.name == "DrawTextWithFont") {
      lines.push_back("text " + std::to_string(Int(call, 0)) + " " + std::to_string(Int(call, 1)) +
                      " \"" + std::get<std::string>(call.args[2]) + "\"");
    }
  }
  return lines;
}

std::vector<std::string> RunScreen::Drawn(const std::string& kind) const {
  std::vector<std::string> lines;
  for (std::string& line : Drawn()) {
    // Comparing against the kind with a trailing space matches whole first words only, so "im"
    // selects nothing.
    if (line.compare(0, kind.size() + 1, kind + " ") == 0) lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<int> RunScreen::RandomMaxima() const {
  std::vector<int> maxima;
  for (const kit::Call& call : kit::test::RecordedCalls().Named("PlatformRandom")) {
    maxima.push_back(static_cast<int>(Int(call, 0)));
  }
  return maxima;
}

void RunScreen::Clear() const { kit::test::RecordedCalls().Clear(); }

}  // namespace test_support
