// Compares the frames two drawing paths made of the same game, and looks for text where a
// screen must show it. Two modes:
//   frame_compare diff DIR_A DIR_B TOLERANCE MAX_PERCENT
//     every NAME.png of DIR_A against DIR_B/NAME.png: a pixel differs when one of its colour
//     channels differs by more than TOLERANCE; a frame fails when more than MAX_PERCENT % of
//     its pixels differ (or it is missing or of another size). One line per frame.
//   frame_compare dark FILE DEPTH MIN_PIXELS X0 Y0 X1 Y1 [X0 Y0 X1 Y1 ...]
//     each rectangle (right and bottom outside) must hold at least MIN_PIXELS pixels darker
//     than the rectangle's median brightness by DEPTH or more (brightness: 0.30 R + 0.59 G +
//     0.11 B, 0-255): the dark pixels of glyphs on their background.
// Exits 0 when everything passes, 1 when something fails, 2 on bad arguments.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_io.h"

namespace {
namespace fs = std::filesystem;

struct TPicture {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  bool Read(const fs::path& path) { return pd::ReadPng(path.string(), Width, Height, Pixels); }
};

int Channel(uint32_t p, int shift) { return int((p >> shift) & 0xFFu); }

int Diff(const char* dirA, const char* dirB, int tolerance, double maxPercent) {
  std::vector<fs::path> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dirA, ec))
    if (entry.path().extension() == ".png") names.push_back(entry.path().filename());
  if (ec || names.empty()) {
    std::printf("no frames in %s\n", dirA);
    return 1;
  }
  std::sort(names.begin(), names.end());
  int failed = 0;
  double worst = 0;
  for (const fs::path& name : names) {
    TPicture a, b;
    if (!a.Read(fs::path(dirA) / name) || !b.Read(fs::path(dirB) / name)) {
      std::printf("FAIL %-28s missing or unreadable on one path\n", name.stem().c_str());
      ++failed;
      continue;
    }
    if (a.Width != b.Width || a.Height != b.Height) {
      std::printf("FAIL %-28s %dx%d against %dx%d\n", name.stem().c_str(), a.Width, a.Height, b.Width, b.Height);
      ++failed;
      continue;
    }
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i) {
      int d = 0;
      for (int shift : {16, 8, 0}) d = std::max(d, std::abs(Channel(a.Pixels[i], shift) - Channel(b.Pixels[i], shift)));
      largest = std::max(largest, d);
      if (d > tolerance) ++differing;
    }
    const double percent = 100.0 * double(differing) / double(a.Pixels.size());
    worst = std::max(worst, percent);
    const bool bad = percent > maxPercent;
    failed += bad;
    std::printf("%s %-28s %6.2f %% of pixels differ by more than %d (largest difference %d)\n",
                bad ? "FAIL" : "ok  ", name.stem().c_str(), percent, tolerance, largest);
  }
  std::printf("%zu frames, %d over %.1f %%, the most %.2f %%\n", names.size(), failed, maxPercent, worst);
  return failed ? 1 : 0;
}

int Brightness(uint32_t c) { return (30 * Channel(c, 16) + 59 * Channel(c, 8) + 11 * Channel(c, 0)) / 100; }

int Dark(const char* file, int depth, int minPixels, int argc, char** argv) {
  TPicture p;
  if (!p.Read(file)) {
    std::printf("FAIL cannot read %s\n", file);
    return 1;
  }
  int failed = 0;
  for (int i = 0; i + 3 < argc; i += 4) {
    const int x0 = std::max(0, std::atoi(argv[i])), y0 = std::max(0, std::atoi(argv[i + 1]));
    const int x1 = std::min(p.Width, std::atoi(argv[i + 2])), y1 = std::min(p.Height, std::atoi(argv[i + 3]));
    std::vector<int> values;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) values.push_back(Brightness(p.Pixels[size_t(y) * size_t(p.Width) + size_t(x)]));
    int dark = 0, median = 0;
    if (!values.empty()) {
      std::vector<int> sorted = values;
      std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
      median = sorted[sorted.size() / 2];
      for (int v : values) dark += v <= median - depth;
    }
    const bool bad = dark < minPixels;
    failed += bad;
    std::printf("%s %s (%d,%d)-(%d,%d): %d pixels darker than the median brightness %d by %d\n", bad ? "FAIL" : "ok  ",
                fs::path(file).filename().c_str(), x0, y0, x1, y1, dark, median, depth);
  }
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "diff" && argc == 6) return Diff(argv[2], argv[3], std::atoi(argv[4]), std::atof(argv[5]));
  if (mode == "dark" && argc >= 9 && (argc - 5) % 4 == 0)
    return Dark(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argc - 5, argv + 5);
  std::fprintf(stderr,
               "usage: frame_compare diff DIR_A DIR_B TOLERANCE MAX_PERCENT\n"
               "       frame_compare dark FILE DEPTH MIN_PIXELS X0 Y0 X1 Y1 [...]\n");
  return 2;
}
