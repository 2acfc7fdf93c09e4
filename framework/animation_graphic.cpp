/*
 * Keeps the current cell index of a sprite sheet and maps it to a rectangle of the image: cell i
 * lies at column i mod columns and row i div columns. MakeSheetAnimation calls SetGraphic before
 * CutSheet, since the cut divides the image size that SetGraphic stored.
 */
#include "framework/animation_graphic.h"

#include <algorithm>

#include "framework/units.h"
#include "kit/kit.h"

namespace Vamt {

void AnimationGraphicConnected::Step() {
  if (!reverse_) {
    ++frame_;
    // Wraps forward to cell 0 after the last; with a frame count of 0 the frame stays at 0.
    if (frame_ >= frameCount_) frame_ = 0;
  } else {
    --frame_;
    if (frame_ < 0) frame_ = frameCount_ - 1;
  }
}

void AnimationGraphicConnected::Draw(const Vect<double>& position, double degrees, double scale,
                                     int flip, int transparent) const {
  // A sheet that was never cut has 0 columns: it counts as one column rather
  // than dividing by zero.
  const int columns = std::max(columns_, 1);
  // With 4 columns of 32x32 cells, frame 5 reads from (32, 32).
  kit::DrawImageCellRotated(TruncateToInt(position.x), TruncateToInt(position.y),
                            cellWidth_ * (frame_ % columns), cellHeight_ * (frame_ / columns),
                            cellWidth_, cellHeight_, scale, degrees * kDegreesToRadians, handle_,
                            transparent, flip, 0);
}

void AnimationGraphicConnected::SetGraphic(const std::vector<int>& handles) {
  handle_ = handles.empty() ? -1 : handles.front();
  int width = 0;
  int height = 0;
  kit::GetImageSize(handle_, &width, &height);
  cellWidth_ = width;
  cellHeight_ = height;
}

void AnimationGraphicConnected::CutSheet(int frameCount, int columns, int rows) {
  frameCount_ = frameCount;
  columns_ = std::max(columns, 1);
  // A 128x64 image cut into 4 columns over 2 rows gives 32x32 cells.
  cellWidth_ /= columns_;
  cellHeight_ /= std::max(rows, 1);
}

std::shared_ptr<AnimationGraphicConnected> MakeSheetAnimation(std::shared_ptr<DrawControl> drawer,
                                                              std::string_view key,
                                                              int frameCount, int columns,
                                                              int rows) {
  auto sheet = std::make_shared<AnimationGraphicConnected>();
  const int handle = drawer->GetGraphHandle(key);
  sheet->SetDrawer(std::move(drawer));
  sheet->SetGraphic({handle});
  sheet->CutSheet(frameCount, columns, rows);
  return sheet;
}

}  // namespace Vamt
