/*
 * Drives Animation and AnimationGraphicConnected against a recording kit backend and reads back
 * which sheet cell each draw used. The fixture registers fake image sizes, loads them into a
 * Graphic store shared through DrawControlRegistry, and TearDown clears that store so no test sees
 * another's images. Several tests clear the recorded calls before the draw they check, and
 * LastCell reads the source corner from the latest DrawImageCellRotated call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/animation.h"
#include "framework/animation_graphic.h"
#include "framework/draw_control.h"
#include "framework/graphic.h"
#include "kit/kit.h"
#include "kit/recording_backend.h"

namespace Vamt {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &kit::test::UseRecordingBackend();
    ASSERT_EQ(kit::StartPlatform(), 0);
    backend_->RegisterImage("run6.png", 60, 8);     // 6 cells of 10 x 8 in one row
    backend_->RegisterImage("sheet16.png", 160, 40);  // 16 cells of 20 x 20, 8 by 2
    backend_->RegisterImage("wide6.png", 90, 40);     // 6 cells of 30 x 20, 3 by 2
    auto store = std::make_shared<Graphic>();
    store->LoadGraph("run6.png", "run6.png");
    store->LoadGraph("sheet16.png", "sheet16.png");
    store->LoadGraph("wide6.png", "wide6.png");
    DrawControlRegistry::Instance().SetStore(store);
    drawer_ = DrawControlRegistry::Instance().GetDrawControl(2);
  }
  void TearDown() override { DrawControlRegistry::Instance().SetStore(nullptr); }

  // The last cell drawn, as (srcX, srcY).
  static std::pair<int64_t, int64_t> LastCell() {
    const auto calls = kit::test::RecordedCalls().Named("DrawImageCellRotated");
    // {-1, -1} stands for no draw, which no real cell matches.
    if (calls.empty()) return {-1, -1};
    // Arguments 2 and 3 are the cell's source corner in the sheet.
    return {std::get<int64_t>(calls.back().args[2]), std::get<int64_t>(calls.back().args[3])};
  }

  kit::test::RecordingBackend* backend_ = nullptr;
  std::shared_ptr<DrawControl> drawer_;
};

TEST_F(AnimationTest, SixCellsAtIntervalSixDrawEachCellSixTimes) {
  Animation animation;
  animation.SetGraphic(MakeSheetAnimation(drawer_, "run6.png", 6, 6));
  for (int call = 1; call <= 37; ++call) {
    const int loops = animation.Update(Vect<double>(0, 0), 6.0, 0.0, 1.0);
    // Update returns the loop count so far: call 36 draws cell 5 and completes the first loop, and
    // call 37 draws cell 0 ((37 - 1) / 6 % 6 = 0) with the count still 1.
    const int cell = (call - 1) / 6 % 6;
    ASSERT_EQ(LastCell(), std::make_pair(int64_t{10} * cell, int64_t{0})) << "call " << call;
    ASSERT_EQ(loops, call >= 36 ? 1 : 0) << "call " << call;
  }
}

// Advance keeps the time of Update without drawing: the cell and the loop
// count after a mix of the two are those of Update alone.
TEST_F(AnimationTest, AdvanceKeepsTimeWithoutDrawing) {
  auto sheet = MakeSheetAnimation(drawer_, "run6.png", 6, 6);
  Animation animation;
  animation.SetGraphic(sheet);
  kit::test::RecordedCalls().Clear();
  // 35 Advance calls at interval 6 reach frame 5 (35 / 6) without a draw; the next Update draws
  // that cell and then completes the loop.
  for (int call = 1; call <= 35; ++call) ASSERT_EQ(animation.Advance(6.0), 0) << "call " << call;
  EXPECT_TRUE(kit::test::RecordedCalls().Named("DrawImageCellRotated").empty());
  EXPECT_EQ(sheet->Frame(), 5);
  EXPECT_EQ(animation.Update(Vect<double>(0, 0), 6.0, 0.0, 1.0), 1);
  EXPECT_EQ(LastCell(), std::make_pair(int64_t{50}, int64_t{0}));
}

TEST_F(AnimationTest, FractionalIntervalStepsAtMostOncePerCall) {
  auto sheet = MakeSheetAnimation(drawer_, "run6.png", 6, 6);
  Animation animation;
  animation.SetGraphic(sheet);
  // The timer runs 1, 2 -> 0.5, 1.5 -> 0, 1, 2 -> 0.5, ...: steps on calls 2, 3, 5, 6, 8, 9.
  const int frameAfterCall[] = {0, 1, 2, 2, 3, 4, 4, 5, 0};
  for (int call = 1; call <= 9; ++call) {
    const int loops = animation.Update(Vect<double>(0, 0), 1.5, 0.0, 1.0);
    EXPECT_EQ(sheet->Frame(), frameAfterCall[call - 1]) << "call " << call;
    EXPECT_EQ(loops, call == 9 ? 1 : 0) << "call " << call;
  }
  // Below 1 the timer keeps growing and the picture still moves once a call.
  animation.Update(Vect<double>(0, 0), 0.25, 0.0, 1.0);
  EXPECT_EQ(sheet->Frame(), 1);
}

TEST_F(AnimationTest, CellOfAMultiRowSheetAndTheKitArguments) {
  auto sheet = MakeSheetAnimation(drawer_, "sheet16.png", 16, 8, 2);
  EXPECT_EQ(sheet->CellWidth(), 20);
  EXPECT_EQ(sheet->CellHeight(), 20);
  // Nine steps reach cell 9, row 1 and column 1 of the 8 by 2 grid, so the source corner is (20,
  // 20).
  for (int i = 0; i < 9; ++i) sheet->Step();
  kit::test::RecordedCalls().Clear();
  // The position is truncated toward zero, 10.7 to 10 and -3.9 to -3, and 90 degrees reaches the
  // kit in radians; 2.0 is the scale and the handle is the sheet's own.
  sheet->Draw(Vect<double>(10.7, -3.9), 90.0, 2.0, 1, 1);
  const kit::Call expected{"DrawImageCellRotated",
                           {int64_t{10}, int64_t{-3}, int64_t{20}, int64_t{20}, int64_t{20},
                            int64_t{20}, 2.0, 1.5707963146269321, int64_t{sheet->Handle()},
                            int64_t{1}, int64_t{1}, int64_t{0}}};
  ASSERT_EQ(kit::test::RecordedCalls().Calls().size(), 1u);
  EXPECT_EQ(kit::test::RecordedCalls().Calls()[0], expected)
      << kit::test::RecordedCalls().Dump();
}

TEST_F(AnimationTest, NonSquareCellsAreCutByColumnsAndRows) {
  // 90 by 40 cut into 3 columns and 2 rows gives 30 by 20 cells.
  auto sheet = MakeSheetAnimation(drawer_, "wide6.png", 6, 3, 2);
  EXPECT_EQ(sheet->CellWidth(), 30);
  EXPECT_EQ(sheet->CellHeight(), 20);
  for (int i = 0; i < 4; ++i) sheet->Step();
  kit::test::RecordedCalls().Clear();
  sheet->Draw(Vect<double>(0, 0), 0.0, 1.0, 0, 1);
  const auto calls = kit::test::RecordedCalls().Named("DrawImageCellRotated");
  ASSERT_EQ(calls.size(), 1u);
  // Cell 4: second row, second column.
  EXPECT_EQ(std::get<int64_t>(calls[0].args[2]), 30);
  EXPECT_EQ(std::get<int64_t>(calls[0].args[3]), 20);
  EXPECT_EQ(std::get<int64_t>(calls[0].args[4]), 30);
  EXPECT_EQ(std::get<int64_t>(calls[0].args[5]), 20);
}

TEST_F(AnimationTest, ReversedSheetWrapsToTheLastCellWhileLoopsCountUp) {
  auto sheet = MakeSheetAnimation(drawer_, "sheet16.png", 16, 8, 2);
  sheet->ToggleReverse();
  Animation animation;
  animation.SetGraphic(sheet);
  // Reversed, the first step goes from 0 back to 15, and StepCount counts it as one step.
  animation.Update(Vect<double>(0, 0), 1.0, 0.0, 1.0);
  EXPECT_EQ(sheet->Frame(), 15);
  EXPECT_EQ(animation.StepCount(), 1);
  int loops = 0;
  // Sixteen steps in all bring the frame back to 0, and that wrap counts as a loop even though the
  // frames ran downward.
  for (int call = 2; call <= 16; ++call) loops = animation.Update(Vect<double>(0, 0), 1.0, 0.0, 1.0);
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(sheet->Frame(), 0);
}

TEST_F(AnimationTest, SheetWithoutColumnsCountsAsOneColumn) {
  // Never cut: columns is still 0, which must not divide by zero.
  AnimationGraphicConnected sheet;
  sheet.SetGraphic({drawer_->GetGraphHandle("run6.png")});
  sheet.SetFrameCount(3);
  sheet.Step();
  kit::test::RecordedCalls().Clear();
  sheet.Draw(Vect<double>(0, 0), 0.0, 1.0, 0, 1);
  // With one column, frame 1 is the second row: srcX 0, srcY 8, one 8-pixel row down.
  EXPECT_EQ(LastCell(), std::make_pair(int64_t{0}, int64_t{8}));

  sheet.CutSheet(3, 0);
  // CutSheet with 0 columns also becomes 1 column, so a cell is the full 60-pixel width.
  EXPECT_EQ(sheet.Columns(), 1);
  EXPECT_EQ(sheet.CellWidth(), 60);
}

TEST_F(AnimationTest, SwappingThePictureKeepsStepAndTimer) {
  Animation animation;
  animation.SetGraphic(MakeSheetAnimation(drawer_, "run6.png", 6, 6));
  // The timer is 1 after this call; the next one reaches 2, steps once and keeps 0.5.
  animation.Update(Vect<double>(0, 0), 1.5, 0.0, 1.0);
  animation.Update(Vect<double>(0, 0), 1.5, 0.0, 1.0);
  // SetGraphic swaps only the picture; StepCount and Timer stay with the Animation.
  animation.SetGraphic(MakeSheetAnimation(drawer_, "sheet16.png", 16, 8, 2));
  EXPECT_EQ(animation.StepCount(), 1);
  EXPECT_EQ(animation.Timer(), 0.5);
  // A picture that forgot its image passes -1 to the kit, which draws nothing.
  auto sheet = std::static_pointer_cast<AnimationGraphicConnected>(animation.Graphic());
  sheet->ResetHandle();
  kit::test::RecordedCalls().Clear();
  animation.Update(Vect<double>(0, 0), 1.5, 0.0, 1.0);
  const auto calls = kit::test::RecordedCalls().Named("DrawImageCellRotated");
  ASSERT_EQ(calls.size(), 1u);
  // Argument 8 is the image handle.
  EXPECT_EQ(std::get<int64_t>(calls[0].args[8]), -1);
}

}  // namespace
}  // namespace Vamt
