#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pdc {

// What the art convention asks of an SVG, read without rendering: the root's pattern size and
// the frame groups (top-level groups frame-0, frame-1, ... without gaps). Everything else at
// the top level is shared by all frames. Errors name the file and the line.
struct TSvgInfo {
  int Width = 0;   // pattern size in pixels (root width and height)
  int Height = 0;
  int RootLine = 0;
  size_t RootContentStart = 0;  // offset just past the root's start tag
  std::vector<int> FrameLines;  // line of <g id="frame-N"> for N = 0, 1, ...; empty = one pattern
};

bool ScanSvg(std::string_view text, const std::string& fileName, TSvgInfo& out, std::string& error);

}  // namespace pdc
