// wm-compare [--png REAL.png] [--diff DIFF.png] HEADLESS.ppm REAL.ppm L T R B [L T R B ...]
//
// Compares two screen pictures pixel for pixel inside the given rectangles (the shown
// windows' bounds; outside them one screen shows the desktop colour, the other the
// bare X server's root). Outside the rectangles the real screen must be one plain
// colour: a window the headless screen does not have shows up there. Exit code 0 when
// both hold, 1 when not (with a summary on stdout), 2 when the pictures cannot be read.
// --png writes the real picture as PNG to look at; --diff writes it with every
// differing pixel painted magenta.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "wm_real/ppm_file.h"

namespace {

using brisvo::display::ScreenImage;
using brisvo::gdi::Pixel;

constexpr Pixel kMarked = 0xFF00FF;

struct Area {
  int left, top, right, bottom;
};

struct Difference {
  long count = 0;
  long compared = 0;
  Area box{0, 0, 0, 0};  // around every differing pixel
  int firstX = -1, firstY = -1;
  long strays = 0;  // real pixels outside the areas that are not the bare screen's colour
  Area strayBox{0, 0, 0, 0};
};

void Widen(Area& box, long count, int x, int y) {
  if (count == 1) {
    box = Area{x, y, x + 1, y + 1};
    return;
  }
  box = Area{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
}

bool ParseAreas(int argc, char** argv, int first, std::vector<Area>& areas) {
  if ((argc - first) % 4 != 0 || argc == first) return false;
  for (int i = first; i < argc; i += 4) {
    Area a{std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3])};
    if (a.right <= a.left || a.bottom <= a.top) return false;
    areas.push_back(a);
  }
  return true;
}

// Inside any of the areas (they overlap where windows do: each pixel counts once).
bool Inside(const std::vector<Area>& areas, int x, int y) {
  for (const Area& a : areas)
    if (x >= a.left && x < a.right && y >= a.top && y < a.bottom) return true;
  return false;
}

Difference Compare(const ScreenImage& expected, const ScreenImage& real, const std::vector<Area>& areas,
                   ScreenImage* marked) {
  Difference d;
  bool haveBare = false;
  Pixel bare = 0;  // the bare screen's colour: the first real pixel outside the areas
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const Pixel seen = real.At(x, y);
      if (!Inside(areas, x, y)) {
        if (!haveBare) {
          bare = seen;
          haveBare = true;
        } else if (seen != bare) {
          Widen(d.strayBox, ++d.strays, x, y);
          if (marked) marked->pixels[static_cast<std::size_t>(y) * marked->width + x] = kMarked;
        }
        continue;
      }
      ++d.compared;
      if (expected.At(x, y) == seen) continue;
      if (d.count == 0) {
        d.firstX = x;
        d.firstY = y;
      }
      Widen(d.box, ++d.count, x, y);
      if (marked) marked->pixels[static_cast<std::size_t>(y) * marked->width + x] = kMarked;
    }
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pngPath, diffPath;
  int arg = 1;
  for (; arg + 1 < argc; arg += 2) {
    const std::string option = argv[arg];
    if (option == "--png") pngPath = argv[arg + 1];
    else if (option == "--diff") diffPath = argv[arg + 1];
    else break;
  }
  std::vector<Area> areas;
  if (argc - arg < 6 || !ParseAreas(argc, argv, arg + 2, areas)) {
    std::fprintf(stderr, "usage: wm-compare [--png REAL.png] [--diff DIFF.png] HEADLESS.ppm REAL.ppm L T R B ...\n");
    return 2;
  }
  ScreenImage expected, real;
  if (!wm_real::ReadPpm(argv[arg], expected)) {
    std::fprintf(stderr, "wm-compare: cannot read %s\n", argv[arg]);
    return 2;
  }
  if (!wm_real::ReadPpm(argv[arg + 1], real)) {
    std::fprintf(stderr, "wm-compare: cannot read %s\n", argv[arg + 1]);
    return 2;
  }
  if (expected.width != real.width || expected.height != real.height) {
    std::printf("screen sizes differ: headless %dx%d, real %dx%d\n", expected.width, expected.height, real.width,
                real.height);
    return 1;
  }
  if (!pngPath.empty() && !brisvo::display::WritePng(pngPath, real))
    std::fprintf(stderr, "wm-compare: cannot write %s\n", pngPath.c_str());

  ScreenImage marked = real;
  const Difference d = Compare(expected, real, areas, diffPath.empty() ? nullptr : &marked);
  if (d.count == 0 && d.strays == 0) {
    std::printf("identical: %ld pixels compared, nothing else on the screen\n", d.compared);
    return 0;
  }
  if (d.count > 0)
    std::printf("%ld of %ld pixels differ, within (%d,%d)-(%d,%d); first at (%d,%d): headless #%06X, real #%06X\n",
                d.count, d.compared, d.box.left, d.box.top, d.box.right, d.box.bottom, d.firstX, d.firstY,
                expected.At(d.firstX, d.firstY), real.At(d.firstX, d.firstY));
  if (d.strays > 0)
    std::printf("the real screen shows %ld pixels outside the windows' bounds, within (%d,%d)-(%d,%d)\n", d.strays,
                d.strayBox.left, d.strayBox.top, d.strayBox.right, d.strayBox.bottom);
  if (!diffPath.empty() && !brisvo::display::WritePng(diffPath, marked))
    std::fprintf(stderr, "wm-compare: cannot write %s\n", diffPath.c_str());
  return 1;
}
