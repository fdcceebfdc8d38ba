#pragma once
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace pd {

// The parts of a frame that changed, gathered on a grid of small cells and given back as
// rectangles that do not overlap (each pixel is redrawn once): runs of marked cells along a
// row of cells, joined with the identical run of the row above.
class TDamageGrid {
 public:
  static constexpr int Cell = 8;  // pixels a side
  TDamageGrid(int width, int height);
  void Clear();
  // Marks every cell the rectangle touches (clipped to the frame).
  void Mark(const TRect& rect);
  void MarkAll();
  bool Empty() const { return !Any; }
  // The marked cells as rectangles, clipped to the frame, top to bottom.
  const std::vector<TRect>& Rects();

 private:
  int Width, Height, Columns, Rows;
  std::vector<uint8_t> Cells;
  std::vector<TRect> Out;
  bool Any = false;
};

}  // namespace pd
