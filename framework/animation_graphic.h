// Animated pictures: a sprite sheet from the image store cut into equal
// cells laid out in rows of a fixed number of columns.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/draw_control.h"
#include "framework/vect.h"

namespace Vamt {

class AnimationGraphicBase {
 public:
  virtual ~AnimationGraphicBase() = default;

  // Forgets the image (without deleting it).
  virtual void ResetHandle() = 0;
  // Moves to the next cell (the previous one when reversed), wrapping round.
  virtual void Step() = 0;
  virtual void ToggleReverse() = 0;
  virtual int GetFrameCount() const = 0;
  // Draws the current cell centred on the position.
  virtual void Draw(const Vect<double>& position, double degrees, double scale, int flip,
                    int transparent) const = 0;
  // Takes the first image of the list; the cell size starts as its size.
  virtual void SetGraphic(const std::vector<int>& handles) = 0;

  const std::shared_ptr<DrawControl>& Drawer() const { return drawer_; }
  void SetDrawer(std::shared_ptr<DrawControl> drawer) { drawer_ = std::move(drawer); }

 private:
  std::shared_ptr<DrawControl> drawer_;
};

class AnimationGraphicConnected : public AnimationGraphicBase {
 public:
  void ResetHandle() override { handle_ = -1; }
  void Step() override;
  void ToggleReverse() override { reverse_ = !reverse_; }
  int GetFrameCount() const override { return frameCount_; }
  void Draw(const Vect<double>& position, double degrees, double scale, int flip,
            int transparent) const override;
  void SetGraphic(const std::vector<int>& handles) override;

  // Cuts the sheet: `frameCount` cells in rows of `columns`, over `rows`
  // rows; the cell size is the image size divided by columns and rows. A
  // count below 1 counts as 1.
  void CutSheet(int frameCount, int columns, int rows = 1);

  void SetFrameCount(int frameCount) { frameCount_ = frameCount; }
  void SetColumns(int columns) { columns_ = columns; }
  void SetCellSize(int width, int height) {
    cellWidth_ = width;
    cellHeight_ = height;
  }
  int Handle() const { return handle_; }
  int Frame() const { return frame_; }
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int Columns() const { return columns_; }
  bool IsReversed() const { return reverse_; }

 private:
  int handle_ = -1;
  int frameCount_ = 0;
  int frame_ = 0;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int columns_ = 0;
  bool reverse_ = false;
};

// The set-up every owner of a sheet makes: a picture that draws through
// `drawer` (which must not be null), holds the image of `key` and is cut into
// `frameCount` cells of `columns` per row over `rows` rows.
std::shared_ptr<AnimationGraphicConnected> MakeSheetAnimation(std::shared_ptr<DrawControl> drawer,
                                                              std::string_view key,
                                                              int frameCount, int columns,
                                                              int rows = 1);

}  // namespace Vamt
