/*
 * Keeps one flag byte per 8-pixel cell and turns marked cells into rectangles that do not overlap:
 * each row's runs of marked cells become rectangles, and a run with the same left and right as a
 * rectangle ending on the row above extends that rectangle downward instead.
 */
#include "platform/damage_grid.h"

#include <algorithm>
#include <cstddef>

namespace pd {

TDamageGrid::TDamageGrid(int width, int height)
    : Width(width), Height(height), Columns((width + Cell - 1) / Cell), Rows((height + Cell - 1) / Cell),
      Cells(size_t(Columns) * size_t(Rows), 0) {}

void TDamageGrid::Clear() {
  // The fill is skipped when nothing was marked since the last clear.
  if (Any) std::fill(Cells.begin(), Cells.end(), uint8_t(0));
  Any = false;
}

void TDamageGrid::Mark(const TRect& r) {
  const int left = std::max(r.Left, 0), top = std::max(r.Top, 0);
  const int right = std::min(r.Right, Width), bottom = std::min(r.Bottom, Height);
  if (left >= right || top >= bottom) return;
  // Right and bottom are exclusive, hence the minus one: a rectangle from 0 to 8 touches cell 0
  // only.
  const int c0 = left / Cell, c1 = (right - 1) / Cell, r0 = top / Cell, r1 = (bottom - 1) / Cell;
  for (int row = r0; row <= r1; ++row)
    std::fill_n(Cells.begin() + std::ptrdiff_t(row) * Columns + c0, c1 - c0 + 1, uint8_t(1));
  Any = true;
}

void TDamageGrid::MarkAll() {
  std::fill(Cells.begin(), Cells.end(), uint8_t(1));
  Any = true;
}

const std::vector<TRect>& TDamageGrid::Rects() {
  Out.clear();
  if (!Any) return Out;
  std::vector<size_t> open;  // rectangles that end on the row above, which a same run may extend
  std::vector<size_t> next;
  for (int row = 0; row < Rows; ++row) {
    next.clear();
    const uint8_t* cells = Cells.data() + size_t(row) * size_t(Columns);
    const int top = row * Cell, bottom = std::min(top + Cell, Height);
    for (int c = 0; c < Columns;) {
      if (!cells[c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < Columns && cells[end]) ++end;
      const int left = c * Cell, right = std::min(end * Cell, Width);
      auto same = std::find_if(open.begin(), open.end(), [&](size_t i) {
        return Out[i].Left == left && Out[i].Right == right;
      });
      if (same != open.end()) {
        Out[*same].Bottom = bottom;
        next.push_back(*same);
      } else {
        Out.push_back({left, top, right, bottom});
        next.push_back(Out.size() - 1);
      }
      c = end;
    }
    open.swap(next);
  }
  return Out;
}

}  // namespace pd
