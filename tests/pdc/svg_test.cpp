/*
 * Tests ScanSvg, which checks an SVG's structure and reports its size and the lines of its frame-N
 * groups. It also tests two renderers: RenderSvgSheet lays every frame into its own cell of one
 * image, and RenderSvgSquare scales the whole picture into a square. Errors from scan and render
 * are expected to begin with "path:line: " so the art file can be found. Rendered pixels are read
 * as ARGB words in row-major order, and colour is checked to be straight rather than
 * premultiplied.
 */
#include <gtest/gtest.h>

#include "data/archive_bytes.h"
#include "pdc/art/svg_render.h"
#include "pdc/art/svg_scan.h"

namespace pdc {
namespace {

using pd::test::TTempDir;

constexpr const char* TwoFrames =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"4\" viewBox=\"0 0 8 4\">\n"
    "  <defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#f00\"/></linearGradient></defs>\n"
    "  <!-- frame 0: solid red; frame 1: half-transparent blue on the left half -->\n"
    "  <g id=\"frame-0\"><rect width=\"8\" height=\"4\" fill=\"#ff0000\"/></g>\n"
    "  <g id=\"frame-1\"><rect width=\"4\" height=\"4\" fill=\"#0000ff\" fill-opacity=\"0.5\"/></g>\n"
    "</svg>\n";

TEST(SvgScan, ReadsSizeAndFrames) {
  TSvgInfo info;
  std::string error;
  ASSERT_TRUE(ScanSvg(TwoFrames, "a.svg", info, error)) << error;
  EXPECT_EQ(info.Width, 8);
  EXPECT_EQ(info.Height, 4);
  EXPECT_EQ(info.RootLine, 2);
  EXPECT_EQ(info.FrameLines, (std::vector<int>{5, 6}));
  // A px suffix on the width is accepted and dropped, and an SVG with no frame groups scans with
  // an empty FrameLines.
  ASSERT_TRUE(ScanSvg("<svg width='32px' height='16'><circle r='3'/></svg>", "b.svg", info, error)) << error;
  EXPECT_TRUE(info.FrameLines.empty());
  EXPECT_EQ(info.Width, 32);
}

// One malformed source, the line its error must cite and a phrase the message must contain.
struct TBadSvg {
  const char* Text;
  int Line;
  const char* Says;
};

TEST(SvgScan, ErrorsNameTheFileAndLine) {
  const TBadSvg cases[] = {
      {"<svg width='8' height='8'>\n<g>\n</svg>\n", 3, "does not close <g>"},
      {"<svg width='8' height='8'>\n<g id='frame-0'/>\n<g id='frame-2'/>\n</svg>", 3, "without gaps"},
      {"<svg width='8' height='8'>\n<g id='frame-1'/>\n</svg>", 2, "no frame-0"},
      {"<svg width='8' height='8'>\n<g id='frame-0'/>\n<g id='frame-0'/>\n</svg>", 3, "given twice"},
      {"<svg width='8' height='8'>\n<g><g id='frame-0'/></g>\n</svg>", 2, "direct child"},
      {"<svg width='8' height='8'>\n<rect id='frame-0'/>\n</svg>", 2, "must be a <g>"},
      {"<svg width='8' height='8'>\n<g id='frame-x'/>\n</svg>", 2, "frame-0, frame-1"},
      {"\n<svg height='8'>\n</svg>", 2, "width and height"},
      {"<svg width='8.5' height='8'></svg>", 1, "whole pixel"},
      {"<svg width='8' height='8' viewBox='0 0 16 16'></svg>", 1, "viewBox must be \"0 0 8 8\""},
      {"<html></html>", 1, "root element must be <svg>"},
      {"<svg width='8' height='8'>\n<rect x='1\n", 2, "unterminated value"},
      {"<svg width='8' height='8'>\n<rect x=1/>\n</svg>", 2, "quoted value"},
      {"<svg width='8' height='8'>\n<!-- open\n</svg>", 2, "unterminated comment"},
      {"<svg width='8' height='8'>\n<g>\n", 3, "never closed"},
      {"", 1, "no <svg>"},
  };
  for (const TBadSvg& c : cases) {
    TSvgInfo info;
    std::string error;
    EXPECT_FALSE(ScanSvg(c.Text, "art/x.svg", info, error)) << c.Text;
    // Both the path passed to ScanSvg and the line must appear, as "art/x.svg:3: " for the first
    // case.
    EXPECT_NE(error.find("art/x.svg:" + std::to_string(c.Line) + ": "), std::string::npos) << c.Text << " -> " << error;
    EXPECT_NE(error.find(c.Says), std::string::npos) << c.Text << " -> " << error;
  }
}

TEST(SvgRender, EachFrameAloneInItsCellWithStraightAlpha) {
  TTempDir dir;
  pd::test::WriteFile(dir.File("a.svg"), pd::test::Bytes(TwoFrames));
  pd::TImagePixels sheet;
  std::string error;
  // Two 8 by 4 frames side by side give a 16 by 4 sheet, with frame 1's cell starting at x = 8.
  ASSERT_TRUE(RenderSvgSheet(dir.File("a.svg"), sheet, error)) << error;
  EXPECT_EQ(sheet.PatternCount, 2);
  EXPECT_EQ(sheet.Columns, 2);
  ASSERT_EQ(sheet.Width, 16);
  ASSERT_EQ(sheet.Height, 4);
  auto at = [&](int x, int y) { return sheet.Argb[size_t(y) * 16 + size_t(x)]; };
  // Frame 0 is solid opaque red from its first pixel to its last.
  EXPECT_EQ(at(0, 0), 0xFFFF0000u);
  EXPECT_EQ(at(7, 3), 0xFFFF0000u);
  // Frame 1's half-transparent rectangle covers x 8 to 11 of the sheet, so pixel 9 must keep full
  // blue with about half alpha.
  const uint32_t blue = at(9, 1);
  EXPECT_NEAR(int(blue >> 24), 128, 1);
  EXPECT_EQ(blue & 0x00FFFFFFu, 0x0000FFu);  // not darkened by premultiplication
  EXPECT_EQ(at(12, 1), 0x000000FFu);         // invisible, but coloured like its neighbour
  EXPECT_EQ(at(15, 1), 0u);                  // far from anything visible
}

TEST(SvgRender, WhatLiesOutsideTheFramesIsInEveryFrame) {
  TTempDir dir;
  // The green rectangle at the left and the white one at the right lie outside both frame groups,
  // so both must appear in both cells; the style attribute on frame-1 must not stop it being found
  // as a frame.
  pd::test::WriteFile(dir.File("s.svg"), pd::test::Bytes(
      "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'>\n"
      "<rect width='2' height='4' fill='#00ff00'/>\n"
      "<g id='frame-0'><rect x='4' width='2' height='4' fill='#ff0000'/></g>\n"
      "<g id='frame-1' style='opacity:1'><rect x='4' width='2' height='4' fill='#0000ff'/></g>\n"
      "<rect x='7' width='1' height='4' fill='#ffffff'/>\n"
      "</svg>\n"));
  pd::TImagePixels sheet;
  std::string error;
  ASSERT_TRUE(RenderSvgSheet(dir.File("s.svg"), sheet, error)) << error;
  ASSERT_EQ(sheet.Width, 16);
  auto at = [&](int x, int y) { return sheet.Argb[size_t(y) * 16 + size_t(x)]; };
  // x = 1 and x = 9 are the same spot in cells 0 and 1, as are x = 5 and 13, and x = 7 and 15.
  EXPECT_EQ(at(1, 2), 0xFF00FF00u);
  EXPECT_EQ(at(9, 2), 0xFF00FF00u);
  EXPECT_EQ(at(5, 2), 0xFFFF0000u);
  EXPECT_EQ(at(13, 2), 0xFF0000FFu);
  EXPECT_EQ(at(7, 0), 0xFFFFFFFFu);
  EXPECT_EQ(at(15, 0), 0xFFFFFFFFu);
}

TEST(SvgRender, LibrsvgErrorsNameTheFileAndLine) {
  TTempDir dir;
  // Well formed for the scan, but the entity is unknown to the XML parser.
  pd::test::WriteFile(dir.File("ent.svg"), pd::test::Bytes(
      "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'>\n"
      "<g id='frame-0'><text>a&nbsp;b</text></g>\n"
      "</svg>\n"));
  pd::TImagePixels sheet;
  std::string error;
  EXPECT_FALSE(RenderSvgSheet(dir.File("ent.svg"), sheet, error));
  EXPECT_NE(error.find("ent.svg:2: "), std::string::npos) << error;
  EXPECT_NE(error.find("nbsp"), std::string::npos) << error;
}

TEST(SvgRender, ManyFramesWrapIntoRows) {
  TTempDir dir;
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='10'>\n";
  // Five frames, each 600 pixels wide and 10 high.
  for (int i = 0; i < 5; ++i) svg += "<g id='frame-" + std::to_string(i) + "'><rect width='10' height='10'/></g>\n";
  svg += "</svg>\n";
  pd::test::WriteFile(dir.File("wide.svg"), pd::test::Bytes(svg));
  pd::TImagePixels sheet;
  std::string error;
  ASSERT_TRUE(RenderSvgSheet(dir.File("wide.svg"), sheet, error)) << error;
  // Columns is the integer quotient of SheetRowWidth by the frame width. The expected width of
  // 1800 means three columns, so five frames take two rows and the sheet is 20 pixels high.
  EXPECT_EQ(sheet.Columns, SheetRowWidth / 600);
  EXPECT_EQ(sheet.Width, 600 * 3);
  EXPECT_EQ(sheet.Height, 20);
}

TEST(SvgRender, UnreadableFileNamesIt) {
  pd::TImagePixels sheet;
  std::string error;
  // A file that cannot be read must still produce an error naming its path.
  EXPECT_FALSE(RenderSvgSheet("/nonexistent/z.svg", sheet, error));
  EXPECT_NE(error.find("/nonexistent/z.svg"), std::string::npos);
}

// The desktop's icons: the whole picture scaled into a square, proportions kept, centred.
TEST(SvgRender, IconScalesThePictureIntoItsSquare) {
  TTempDir dir;
  pd::test::WriteFile(dir.File("wide.svg"), pd::test::Bytes(
      "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2' viewBox='0 0 4 2'>\n"
      "<rect width='2' height='2' fill='#ff0000'/>\n"
      "<rect x='2' width='2' height='2' fill='#0000ff' fill-opacity='0.5'/>\n"
      "</svg>\n"));
  std::vector<uint32_t> argb;
  std::string error;
  // Scaled to 16 wide, the 4 by 2 picture becomes 16 by 8, centred in rows 4 to 11; red fills x 0
  // to 7 and half-transparent blue fills x 8 to 15.
  ASSERT_TRUE(RenderSvgSquare(dir.File("wide.svg"), 16, argb, error)) << error;
  ASSERT_EQ(argb.size(), 256u);
  auto at = [&](int x, int y) { return argb[size_t(y) * 16 + size_t(x)]; };
  EXPECT_EQ(at(0, 0), 0u);    // above the picture
  EXPECT_EQ(at(15, 15), 0u);  // below it
  EXPECT_EQ(at(0, 4), 0xFFFF0000u);
  EXPECT_EQ(at(7, 11), 0xFFFF0000u);
  const uint32_t blue = at(12, 8);
  EXPECT_NEAR(int(blue >> 24), 128, 1);
  EXPECT_EQ(blue & 0x00FFFFFFu, 0x0000FFu);  // straight alpha

  // A side of 0 is refused, as is a missing file, whose path must appear in the error.
  EXPECT_FALSE(RenderSvgSquare(dir.File("wide.svg"), 0, argb, error));
  EXPECT_FALSE(RenderSvgSquare("/nonexistent/icon.svg", 16, argb, error));
  EXPECT_NE(error.find("/nonexistent/icon.svg"), std::string::npos) << error;
}

// The shipped icon draws something at the smallest size: a round badge, clear in the corners.
TEST(SvgRender, ShippedIconIsARoundBadge) {
  // At each side the corners must be fully transparent and the centre opaque; the point (side / 2,
  // side / 8) is row 2 at side 16 and row 32 at side 256.
  for (int side : {16, 48, 256}) {
    std::vector<uint32_t> argb;
    std::string error;
    // The icon path is built from the PD_CONTENT_DIR macro, going one directory up and into
    // desktop.
    ASSERT_TRUE(RenderSvgSquare(PD_CONTENT_DIR "/../desktop/plotdefender-icon.svg", side, argb, error)) << error;
    auto alpha = [&](int x, int y) { return int(argb[size_t(y) * size_t(side) + size_t(x)] >> 24); };
    EXPECT_EQ(alpha(0, 0), 0) << side;
    EXPECT_EQ(alpha(side - 1, side - 1), 0) << side;
    EXPECT_EQ(alpha(side / 2, side / 2), 255) << side;
    EXPECT_EQ(alpha(side / 2, side / 8), 255) << side;  // the badge's top edge
  }
}

}  // namespace
}  // namespace pdc
