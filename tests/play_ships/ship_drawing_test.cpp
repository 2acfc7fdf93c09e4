// How each kind of ship is drawn: its top tile, then the column below it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/draw_control.h"
#include "framework/graphic.h"
#include "game/play/ships/ship.h"
#include "game/play/ships/ship_generator.h"
#include "kit/call_log.h"
#include "kit/kit.h"
#include "kit/recording_backend.h"

namespace {

// One case per ship kind: the generator's type number, the start position, and the expected
// DrawImageRotated calls.
struct DrawCase {
  const char* name;
  int type;
  Vamt::Vect<double> position;
  // "key x y flip" per picture, in order.
  std::vector<std::string> pictures;
};

// Each ship draws five tiles 64 pixels apart, going down from its top, with coordinates cut toward
// zero: 100.7 gives 100 and -10.5 gives -10. RampDown draws chip01 with flip 1, and a non-finite
// position draws nothing.
const DrawCase kDraws[] = {
    {"Flat", 1, {100.7, 200.2, 0},
     {"chip00 100 200 0", "chip00 100 264 0", "chip00 100 328 0", "chip00 100 392 0",
      "chip00 100 456 0"}},
    {"RampUp", 2, {-10.5, 300, 0},
     {"chip01 -10 300 0", "chip00 -10 364 0", "chip00 -10 428 0", "chip00 -10 492 0",
      "chip00 -10 556 0"}},
    {"RampDown", 3, {50, 10, 0},
     {"chip01 50 10 1", "chip00 50 74 0", "chip00 50 138 0", "chip00 50 202 0",
      "chip00 50 266 0"}},
    {"NotFinite", 1, {NAN, 200, 0}, {}},
};

class ShipDrawing : public ::testing::TestWithParam<DrawCase> {
 protected:
  void SetUp() override {
    kit::test::UseRecordingBackend();
    auto store = std::make_shared<Vamt::Graphic>();
    store->LoadGraph("chip00.png", "chip00.png");
    store->LoadGraph("chip01.png", "chip01.png");
    // Only chip00's handle is kept; any other handle is reported as chip01 below.
    chip00_ = store->Find("chip00.png")->handle;
    Vamt::DrawControlRegistry::Instance().SetStore(store);
  }
  void TearDown() override { Vamt::DrawControlRegistry::Instance().SetStore(nullptr); }

  int chip00_ = -1;
};

TEST_P(ShipDrawing, DrawsItsTilesTopDown) {
  const DrawCase& c = GetParam();
  std::shared_ptr<Ship> ship = ShipGenerator().Generate(c.type, c.position);
  // Clearing after Generate keeps any calls made while building the ship out of the list.
  kit::test::RecordedCalls().Clear();
  ship->Draw();
  std::vector<std::string> pictures;
  for (const kit::Call& call : kit::test::RecordedCalls().Calls()) {
    if (call.name != "DrawImageRotated") continue;
    const auto arg = [&](size_t i) { return std::get<int64_t>(call.args[i]); };
    // Arguments 2 and 3 must be exactly 1.0 and 0.0 for every tile; arguments 0, 1, 4 and 6 give
    // the x, y, picture and flip that are recorded.
    EXPECT_EQ(std::get<double>(call.args[2]), 1.0);
    EXPECT_EQ(std::get<double>(call.args[3]), 0.0);
    pictures.push_back(std::string(arg(4) == chip00_ ? "chip00" : "chip01") + " " +
                       std::to_string(arg(0)) + " " + std::to_string(arg(1)) + " " +
                       std::to_string(arg(6)));
  }
  EXPECT_EQ(pictures, c.pictures);
}

// Each instance takes its case's name, so every kind shows up as its own test.
INSTANTIATE_TEST_SUITE_P(Kinds, ShipDrawing, ::testing::ValuesIn(kDraws),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
