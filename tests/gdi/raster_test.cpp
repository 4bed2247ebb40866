// BitBlt and PatBlt on small pictures: the raster operations, clipping, overlapping
// copies, hatch brushes and malformed calls.
#include <climits>
#include <cstdint>
#include <vector>

#include "gdi/objects.h"
#include "raster_fixture.h"

namespace {

using brisvo::test::Distinct;
using brisvo::test::Grid;
using brisvo::test::Picture;
using brisvo::test::SamePixels;
using brisvo::test::Selected;
using brisvo::test::Snapshot;

constexpr COLORREF kBrushColour = RGB(0xF0, 0x5A, 0x3C);

// ---- The raster operations, pixel by pixel ----

struct RopCase {
  const char* name;
  DWORD rop;
  // Gives the expected destination pixel from the source pixel, the old destination pixel and the
  // brush colour, all as 24-bit COLORREF values.
  COLORREF (*expected)(COLORREF source, COLORREF destination, COLORREF brush);
};

// DSTINVERT masks with 0xFFFFFF so the oracle keeps the top byte clear; MERGECOPY is source AND
// brush, which the tint and hatch tests rely on.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, [](COLORREF s, COLORREF, COLORREF) { return s; }},
    {"PATCOPY", PATCOPY, [](COLORREF, COLORREF, COLORREF b) { return b; }},
    {"DSTINVERT", DSTINVERT, [](COLORREF, COLORREF d, COLORREF) -> COLORREF { return ~d & 0xFFFFFF; }},
    {"MERGECOPY", MERGECOPY, [](COLORREF s, COLORREF, COLORREF b) { return s & b; }},
    {"BLACKNESS", BLACKNESS, [](COLORREF, COLORREF, COLORREF) -> COLORREF { return 0; }},
    {"WHITENESS", WHITENESS, [](COLORREF, COLORREF, COLORREF) -> COLORREF { return 0xFFFFFF; }},
    {"SRCAND", SRCAND, [](COLORREF s, COLORREF d, COLORREF) { return s & d; }},
    {"SRCPAINT", SRCPAINT, [](COLORREF s, COLORREF d, COLORREF) { return s | d; }},
    {"SRCINVERT", SRCINVERT, [](COLORREF s, COLORREF d, COLORREF) { return s ^ d; }},
    {"PATINVERT", PATINVERT, [](COLORREF, COLORREF d, COLORREF b) { return b ^ d; }},
};

TEST(Raster, EachOperationCombinesSourceDestinationAndBrush) {
  for (const RopCase& c : kRops) {
    SCOPED_TRACE(c.name);
    Picture source(13, 9, [](int x, int y) { return Distinct(x, y, 1); });
    Picture destination(13, 9, [](int x, int y) { return Distinct(x, y, 2) ^ 0x00A5A5A5; });
    // Selected keeps the brush in the destination for this iteration and deletes it when the
    // iteration ends.
    Selected brush(destination.dc(), CreateSolidBrush(kBrushColour));
    Grid expected = Snapshot(destination);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 13; ++x) expected(x, y) = c.expected(source.At(x, y), expected(x, y), kBrushColour);
    EXPECT_TRUE(BitBlt(destination.dc(), 0, 0, 13, 9, source.dc(), 0, 0, c.rop));
    EXPECT_TRUE(SamePixels(expected, destination));
  }
}

TEST(Raster, DestinationOperationsWorkThroughPatBlt) {
  for (const RopCase& c : kRops) {
    SCOPED_TRACE(c.name);
    Picture picture(11, 6);
    Selected brush(picture.dc(), CreateSolidBrush(kBrushColour));
    // These are the table's operations that read a source; PatBlt has none to give, so it must
    // fail on them and leave the picture unchanged.
    const bool readsSource = c.rop == SRCCOPY || c.rop == MERGECOPY || c.rop == SRCAND || c.rop == SRCPAINT ||
                             c.rop == SRCINVERT;
    Grid expected = Snapshot(picture);
    // Only the 7 x 4 rectangle at (2, 1), columns 2 to 8 and rows 1 to 4, changes; the 0 passed as
    // source is unused by these operations.
    if (!readsSource)
      for (int y = 1; y < 5; ++y)
        for (int x = 2; x < 9; ++x) expected(x, y) = c.expected(0, expected(x, y), kBrushColour);
    EXPECT_EQ(PatBlt(picture.dc(), 2, 1, 7, 4, c.rop), readsSource ? FALSE : TRUE);
    EXPECT_TRUE(SamePixels(expected, picture));
  }
}

TEST(Raster, OperationsOnAPartLeaveTheRestAlone) {
  Picture source(10, 10, [](int x, int y) { return Distinct(x, y, 3); });
  Picture destination(10, 10);
  Grid expected = Snapshot(destination);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) expected(5 + x, 6 + y) = source.At(1 + x, 2 + y);
  EXPECT_TRUE(BitBlt(destination.dc(), 5, 6, 4, 3, source.dc(), 1, 2, SRCCOPY));
  EXPECT_TRUE(SamePixels(expected, destination));
}

TEST(Raster, InvertingKeepsTheTopByteClearAndTwiceGivesBack) {
  Picture picture(9, 4);
  const Grid before = Snapshot(picture);
  // DSTINVERT reads no source, so naming the same context as source is harmless here.
  ASSERT_TRUE(BitBlt(picture.dc(), 0, 0, 9, 4, picture.dc(), 0, 0, DSTINVERT));
  brisvo::gdi::Bitmap* bitmap = brisvo::gdi::FindBitmap(picture.bitmap());
  ASSERT_NE(bitmap, nullptr);
  // Raw pixels are checked because inverting a whole 32-bit value would set the top byte, which
  // GetPixel could hide.
  for (int i = 0; i < 9 * 4; ++i) EXPECT_EQ(bitmap->Pixels()[i] >> 24, 0u) << i;
  EXPECT_EQ(picture.At(0, 0), ~before(0, 0) & 0xFFFFFF);
  ASSERT_TRUE(BitBlt(picture.dc(), 0, 0, 9, 4, picture.dc(), 0, 0, DSTINVERT));
  EXPECT_TRUE(SamePixels(before, picture));
}

TEST(Raster, TintsKeepTheirChannels) {
  // COLORREF keeps red in the low byte, so brush 0x000000FF is RGB(255, 0, 0); white AND the brush
  // gives the brush and black gives black, which checks that no channels are swapped.
  struct Tint { COLORREF brush; COLORREF whiteBecomes; } tints[] = {
      {0x000000FF, RGB(255, 0, 0)}, {0x0000FF00, RGB(0, 255, 0)}, {0x00FF0000, RGB(0, 0, 255)},
      {0x0000FFFF, RGB(255, 255, 0)}, {0x00FFFF00, RGB(0, 255, 255)}, {0x00FF00FF, RGB(255, 0, 255)}};
  for (const Tint& t : tints) {
    Picture base(2, 1, [](int x, int) { return x == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    Picture working(2, 1);
    Selected brush(working.dc(), CreateSolidBrush(t.brush));
    ASSERT_TRUE(BitBlt(working.dc(), 0, 0, 2, 1, base.dc(), 0, 0, MERGECOPY));
    EXPECT_EQ(working.At(0, 0), t.whiteBecomes) << std::hex << t.brush;
    EXPECT_EQ(working.At(1, 0), RGB(0, 0, 0));
  }
}

// ---- Clipping ----

struct ClipCase {
  // A destination rectangle (x, y, width, height) and the source point its corner reads from.
  int x, y, width, height, sourceX, sourceY;
};

// Pixels of the destination whose source pixel lies inside the source take it; all else stays.
Grid ExpectedCopy(const Picture& destination, const Picture& source, const ClipCase& c) {
  Grid expected = Snapshot(destination);
  for (int py = 0; py < destination.height(); ++py)
    for (int px = 0; px < destination.width(); ++px) {
      // lx and ly are the pixel's offset inside the destination rectangle; 64 bits keep px - c.x
      // exact when c.x is INT_MIN.
      const std::int64_t lx = static_cast<std::int64_t>(px) - c.x, ly = static_cast<std::int64_t>(py) - c.y;
      if (lx < 0 || ly < 0 || lx >= c.width || ly >= c.height) continue;
      // The source coordinate is also taken in 64 bits, since sourceX plus the offset can pass
      // INT_MAX.
      const std::int64_t sx = c.sourceX + lx, sy = c.sourceY + ly;
      if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height()) continue;
      expected(px, py) = source.At(static_cast<int>(sx), static_cast<int>(sy));
    }
  return expected;
}

TEST(Raster, ClippingAtEveryEdge) {
  // Worked example: {INT_MIN, INT_MIN, INT_MAX, INT_MAX} ends at edge -1, so every destination
  // pixel has lx at least 2^31, past the width, and nothing changes; {INT_MAX - 2, 0, 5, 5} starts
  // far right of the 10-wide destination and its right edge would overflow int.
  const ClipCase cases[] = {
      {0, 0, 10, 8, 0, 0},          // source smaller than destination
      {-3, 2, 6, 4, 0, 0},          // destination left edge
      {7, 2, 6, 4, 0, 0},           // destination right edge
      {2, -3, 4, 6, 0, 0},          // destination top edge
      {2, 6, 4, 6, 0, 0},           // destination bottom edge
      {1, 1, 5, 4, -2, 0},          // source left edge
      {1, 1, 5, 4, 4, 0},           // source right edge
      {1, 1, 5, 4, 0, -3},          // source top edge
      {1, 1, 5, 4, 0, 4},           // source bottom edge
      {-5, -5, 20, 20, -5, -5},     // everything at once
      {-4, 3, 9, 9, 3, -2},         // destination off one side, source off the other
      {0, 0, INT_MAX, INT_MAX, 0, 0},
      {INT_MAX - 2, 0, 5, 5, 0, 0},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
      {2, 2, 3, 3, INT_MAX, INT_MAX},
      {2, 2, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
      {-1, -1, INT_MAX, INT_MAX, INT_MIN + 1, 0},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height << " from "
                                    << c.sourceX << "," << c.sourceY);
    Picture source(7, 6, [](int x, int y) { return Distinct(x, y, 4); });
    Picture destination(10, 8);
    const Grid expected = ExpectedCopy(destination, source, c);
    // The call must return TRUE even when clipping leaves nothing to copy.
    EXPECT_TRUE(BitBlt(destination.dc(), c.x, c.y, c.width, c.height, source.dc(), c.sourceX, c.sourceY, SRCCOPY));
    EXPECT_TRUE(SamePixels(expected, destination));
  }
}

TEST(Raster, PatternOperationsClipToTheDestination) {
  for (const RECT& r : {RECT{-3, -2, 4, 3}, RECT{6, 5, 40, 40}, RECT{-5, 2, INT_MAX, 4}}) {
    Picture picture(8, 7);
    Selected brush(picture.dc(), CreateSolidBrush(kBrushColour));
    Grid expected = Snapshot(picture);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 8; ++x)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) expected(x, y) = kBrushColour;
    // The width is taken in 64 bits and clamped: for the third rectangle INT_MAX - (-5) passes
    // INT_MAX, so the call gets INT_MAX, whose right edge INT_MAX - 5 still lies far right of the
    // 8-wide picture.
    const std::int64_t width = static_cast<std::int64_t>(r.right) - r.left;
    const int w = width > INT_MAX ? INT_MAX : static_cast<int>(width);
    EXPECT_TRUE(PatBlt(picture.dc(), r.left, r.top, w, r.bottom - r.top, PATCOPY));
    EXPECT_TRUE(SamePixels(expected, picture));
  }
}

// A context onto part of a larger buffer: logical (0, 0) at `origin`, nothing drawn outside `clip`.
class SurfaceContext {
 public:
  // The context draws into `pixels_`, which this object owns; the destructor deletes the context
  // before the members are destroyed, so the buffer outlives every use of the context.
  SurfaceContext(int width, int height, POINT origin, RECT clip, brisvo::gdi::Pixel fill)
      : width_(width), pixels_(static_cast<std::size_t>(width) * height, fill) {
    dc_ = brisvo::gdi::CreateSurfaceDC(brisvo::gdi::Surface{pixels_.data(), width, height, width}, origin, clip);
  }
  SurfaceContext(const SurfaceContext&) = delete;
  SurfaceContext& operator=(const SurfaceContext&) = delete;
  ~SurfaceContext() { DeleteDC(dc_); }
  HDC dc() const { return dc_; }
  // Reads the buffer directly, bypassing the context's origin and clip, so tests see what really
  // reached the surface.
  brisvo::gdi::Pixel At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void Set(int x, int y, brisvo::gdi::Pixel p) { pixels_[static_cast<std::size_t>(y) * width_ + x] = p; }

 private:
  int width_;
  std::vector<brisvo::gdi::Pixel> pixels_;
  HDC dc_;
};

TEST(Raster, SurfaceContextHonoursItsOriginAndClip) {
  constexpr brisvo::gdi::Pixel kMarker = 0x00123456;
  // The origin (4, 3) and the clip are both given in surface coordinates: only columns 4 to 11 and
  // rows 3 to 8 may be written.
  SurfaceContext screen(20, 12, POINT{4, 3}, RECT{4, 3, 12, 9}, kMarker);
  Picture source(30, 30, [](int x, int y) { return Distinct(x, y, 5); });
  // The copy covers far more than the clip, so the clip alone decides what is drawn.
  ASSERT_TRUE(BitBlt(screen.dc(), -2, -2, 30, 30, source.dc(), 0, 0, SRCCOPY));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 4 && x < 12 && y >= 3 && y < 9;
      // Surface (x, y) is logical (x - 4, y - 3), whose source is (x - 4 + 2, y - 3 + 2).
      const brisvo::gdi::Pixel want = inside ? brisvo::gdi::PixelFromColorref(source.At(x - 2, y - 1)) : kMarker;
      EXPECT_EQ(screen.At(x, y), want) << x << "," << y;
    }
}

TEST(Raster, ReadingASurfaceContextStopsAtItsClip) {
  SurfaceContext screen(20, 12, POINT{4, 3}, RECT{4, 3, 12, 9}, 0x00ABCDEF);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) screen.Set(x, y, brisvo::gdi::PixelFromColorref(Distinct(x, y, 6)));
  Picture destination(12, 10);
  Grid expected = Snapshot(destination);
  // Logical source (lx, ly) is surface (lx + 4, ly + 3), readable inside the clip only.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      // Worked example: destination (0, 0) reads surface (3, 2), outside the clip, so it keeps its
      // own colour; destination (1, 1) reads surface (4, 3), the first readable pixel.
      const int sx = x - 1 + 4, sy = y - 1 + 3;
      if (sx >= 4 && sx < 12 && sy >= 3 && sy < 9) expected(x, y) = Distinct(sx, sy, 6);
    }
  ASSERT_TRUE(BitBlt(destination.dc(), 0, 0, 12, 10, screen.dc(), -1, -1, SRCCOPY));
  EXPECT_TRUE(SamePixels(expected, destination));
}

// ---- A context onto itself ----

TEST(Raster, OverlappingCopiesActAsIfThroughATemporary) {
  struct Move { int x, y, sourceX, sourceY; } moves[] = {
      {4, 2, 1, 2}, {1, 2, 4, 2},  // right, left (same rows)
      {2, 4, 2, 1}, {2, 1, 2, 4},  // down, up
      {3, 3, 1, 1}, {1, 1, 3, 3}, {3, 1, 1, 3}, {1, 3, 3, 1},  // diagonals
      {2, 2, 3, 2}, {3, 2, 2, 2},  // one pixel along a row
      {2, 2, 2, 2},                // onto itself
  };
  // SRCINVERT and SRCAND also read the destination and MERGECOPY the brush, so an overlap handled
  // in the wrong order would show in more than a plain copy.
  const DWORD rops[] = {SRCCOPY, SRCINVERT, MERGECOPY, SRCAND};
  for (DWORD rop : rops)
    for (const Move& m : moves) {
      SCOPED_TRACE(testing::Message() << std::hex << rop << std::dec << " (" << m.sourceX << "," << m.sourceY
                                      << ") -> (" << m.x << "," << m.y << ")");
      Picture picture(14, 12);
      Selected brush(picture.dc(), CreateSolidBrush(kBrushColour));
      const Grid before = Snapshot(picture);
      Grid expected = before;
      for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 9; ++i) {
          // Both s and d come from the snapshot taken before the transfer, so the result must
          // equal copying the source block aside first; the 9 x 7 block stays inside the 14 x 12
          // picture for every move.
          const COLORREF s = before(m.sourceX + i, m.sourceY + j), d = before(m.x + i, m.y + j);
          COLORREF v = s;
          if (rop == SRCINVERT) v = s ^ d;
          if (rop == MERGECOPY) v = s & kBrushColour;
          if (rop == SRCAND) v = s & d;
          expected(m.x + i, m.y + j) = v;
        }
      EXPECT_TRUE(BitBlt(picture.dc(), m.x, m.y, 9, 7, picture.dc(), m.sourceX, m.sourceY, rop));
      EXPECT_TRUE(SamePixels(expected, picture));
    }
}

// ---- Hatch brushes ----

// Paints a white picture with a black hatch and tells which pixels are on its lines.
struct HatchPicture {
  // 24 pixels is three 8-pixel hatch cells each way.
  static constexpr int kSize = 24;
  // Indexed as on[y][x], row first.
  bool on[kSize][kSize] = {};
  explicit HatchPicture(int style) {
    Picture picture(kSize, kSize, [](int, int) { return RGB(255, 255, 255); });
    HBRUSH brush = CreateHatchBrush(style, RGB(0, 0, 0));
    const RECT all{0, 0, kSize, kSize};
    EXPECT_TRUE(FillRect(picture.dc(), &all, brush));
    DeleteObject(brush);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const COLORREF c = picture.At(x, y);
        // The hatch is drawn in black on white, so any other colour means a pixel was blended or
        // miscoloured.
        EXPECT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) << std::hex << c;
        on[y][x] = c == RGB(0, 0, 0);
      }
  }
  // Counts line pixels in the half-open range [from, to) of row y.
  int CountInRow(int y, int from, int to) const {
    int n = 0;
    for (int x = from; x < to; ++x) n += on[y][x];
    return n;
  }
  int CountInColumn(int x, int from, int to) const {
    int n = 0;
    for (int y = from; y < to; ++y) n += on[y][x];
    return n;
  }
  bool FullRow(int y) const { return CountInRow(y, 0, kSize) == kSize; }
  bool FullColumn(int x) const { return CountInColumn(x, 0, kSize) == kSize; }
};

TEST(Hatch, HorizontalIsOneFullRowInEveryEight) {
  HatchPicture h(HS_HORIZONTAL);
  for (int y = 0; y < HatchPicture::kSize; ++y) {
    // Each row must be all line or all background, and rows eight apart must agree.
    EXPECT_TRUE(h.FullRow(y) || h.CountInRow(y, 0, HatchPicture::kSize) == 0) << y;
    if (y + 8 < HatchPicture::kSize) {
      EXPECT_EQ(h.FullRow(y), h.FullRow(y + 8)) << y;
    }
  }
  int full = 0;
  for (int y = 0; y < 8; ++y) full += h.FullRow(y);
  // Exactly one full row falls in the first cell, so the lines are eight apart, not denser.
  EXPECT_EQ(full, 1);
}

TEST(Hatch, VerticalIsOneFullColumnInEveryEight) {
  HatchPicture h(HS_VERTICAL);
  for (int x = 0; x < HatchPicture::kSize; ++x) {
    EXPECT_TRUE(h.FullColumn(x) || h.CountInColumn(x, 0, HatchPicture::kSize) == 0) << x;
    if (x + 8 < HatchPicture::kSize) {
      EXPECT_EQ(h.FullColumn(x), h.FullColumn(x + 8)) << x;
    }
  }
  int full = 0;
  for (int x = 0; x < 8; ++x) full += h.FullColumn(x);
  EXPECT_EQ(full, 1);
}

// One line pixel per eight in every row, continuing one step right and one step down
// (dy = +1, "\") or up (dy = -1, "/").
void ExpectDiagonal(const HatchPicture& h, int dy) {
  // Each row has exactly one line pixel among its first eight, and every line pixel continues at
  // (x + 1, y + dy); pairs whose neighbour falls outside the picture are skipped.
  for (int y = 0; y < HatchPicture::kSize; ++y) {
    EXPECT_EQ(h.CountInRow(y, 0, 8), 1) << y;
    for (int x = 0; x + 1 < HatchPicture::kSize; ++x) {
      const int ny = y + dy;
      if (ny < 0 || ny >= HatchPicture::kSize) continue;
      EXPECT_EQ(h.on[y][x], h.on[ny][x + 1]) << x << "," << y;
    }
  }
}

TEST(Hatch, ForwardDiagonalRunsDownToTheRight) { ExpectDiagonal(HatchPicture(HS_FDIAGONAL), +1); }
TEST(Hatch, BackwardDiagonalRunsUpToTheRight) { ExpectDiagonal(HatchPicture(HS_BDIAGONAL), -1); }

TEST(Hatch, CrossIsHorizontalAndVerticalTogether) {
  HatchPicture cross(HS_CROSS), horizontal(HS_HORIZONTAL), vertical(HS_VERTICAL);
  for (int y = 0; y < HatchPicture::kSize; ++y)
    for (int x = 0; x < HatchPicture::kSize; ++x)
      EXPECT_EQ(cross.on[y][x], horizontal.on[y][x] || vertical.on[y][x]) << x << "," << y;
}

TEST(Hatch, DiagonalCrossIsBothDiagonalsTogether) {
  HatchPicture cross(HS_DIAGCROSS), forward(HS_FDIAGONAL), backward(HS_BDIAGONAL);
  for (int y = 0; y < HatchPicture::kSize; ++y)
    for (int x = 0; x < HatchPicture::kSize; ++x)
      EXPECT_EQ(cross.on[y][x], forward.on[y][x] || backward.on[y][x]) << x << "," << y;
  // The two diagonals never share a pixel of the cell, so every row of a cell has two.
  for (int y = 0; y < 8; ++y) EXPECT_EQ(cross.CountInRow(y, 0, 8), 2) << y;
}

TEST(Hatch, LinePositionsInTheCell) {
  // The chosen convention: horizontal on row 7, vertical on column 7, "\" through (0, 0),
  // "/" through (7, 0).
  const HatchPicture horizontal(HS_HORIZONTAL), vertical(HS_VERTICAL), forward(HS_FDIAGONAL),
      backward(HS_BDIAGONAL);
  EXPECT_TRUE(horizontal.FullRow(7));
  EXPECT_TRUE(vertical.FullColumn(7));
  // `on` is indexed [y][x]: "\" passes (0, 0) and (5, 5), and "/" passes (7, 0) and (0, 7).
  EXPECT_TRUE(forward.on[0][0] && forward.on[5][5]);
  EXPECT_TRUE(backward.on[0][7] && backward.on[7][0]);
}

TEST(Hatch, PatternFollowsLogicalCoordinatesNotTheRectangle) {
  // The standard hatch constants run consecutively from HS_HORIZONTAL to HS_DIAGCROSS, so this
  // covers all six styles.
  for (int style = HS_HORIZONTAL; style <= HS_DIAGCROSS; ++style) {
    SCOPED_TRACE(style);
    const HatchPicture whole(style);
    Picture part(24, 24, [](int, int) { return RGB(255, 255, 255); });
    HBRUSH brush = CreateHatchBrush(style, RGB(0, 0, 0));
    const RECT r{3, 5, 19, 22};
    ASSERT_TRUE(FillRect(part.dc(), &r, brush));
    DeleteObject(brush);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        // Inside r each pixel must match the whole-picture pattern at the same (x, y), so the
        // pattern is anchored to logical coordinates, not to r's corner at (3, 5).
        const COLORREF want = inside && whole.on[y][x] ? RGB(0, 0, 0) : RGB(255, 255, 255);
        EXPECT_EQ(part.At(x, y), want) << x << "," << y;
      }
  }
}

TEST(Hatch, PatternIsAlignedToTheContextOrigin) {
  const HatchPicture reference(HS_DIAGCROSS);
  // The origin (5, 3) is not a multiple of eight, so a pattern aligned to the surface rather than
  // to the context would be shifted.
  SurfaceContext screen(30, 30, POINT{5, 3}, RECT{0, 0, 30, 30}, 0x00FFFFFF);
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
  const RECT r{0, 0, 20, 20};
  ASSERT_TRUE(FillRect(screen.dc(), &r, brush));
  DeleteObject(brush);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      EXPECT_EQ(screen.At(x + 5, y + 3), reference.on[y][x] ? 0u : 0x00FFFFFFu) << x << "," << y;
}

TEST(Hatch, MergeCopyChangesOnlyTheLines) {
  // Lines on an all-white picture: one orange row in every eight, white between.
  const COLORREF orange = 0x000A96DC;
  Picture base(16, 16, [](int, int) { return RGB(255, 255, 255); });
  Picture working(16, 16);
  Selected brush(working.dc(), CreateHatchBrush(HS_HORIZONTAL, orange));
  ASSERT_TRUE(BitBlt(working.dc(), 0, 0, 16, 16, base.dc(), 0, 0, MERGECOPY));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(working.At(x, y), y % 8 == 7 ? orange : RGB(255, 255, 255));

  // On any picture: line pixels are base AND colour, the others the base itself.
  Picture any(16, 16, [](int x, int y) { return Distinct(x, y, 7); });
  const HatchPicture lines(HS_BDIAGONAL);
  // Selecting the second brush over the first: scopes end in reverse order, so `violet` restores
  // the orange brush and deletes its own before `brush` restores the original and deletes the
  // orange one.
  Selected violet(working.dc(), CreateHatchBrush(HS_BDIAGONAL, 0x00FF00DC));
  ASSERT_TRUE(BitBlt(working.dc(), 0, 0, 16, 16, any.dc(), 0, 0, MERGECOPY));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(working.At(x, y), lines.on[y][x] ? (any.At(x, y) & 0x00FF00DC) : any.At(x, y)) << x << "," << y;
}

TEST(Hatch, NullBrushPaintsNothing) {
  Picture picture(6, 6);
  const Grid before = Snapshot(picture);
  SelectObject(picture.dc(), GetStockObject(NULL_BRUSH));
  // With the null brush a pattern operation still succeeds but changes no pixel.
  EXPECT_TRUE(PatBlt(picture.dc(), 0, 0, 6, 6, PATCOPY));
  const RECT all{0, 0, 6, 6};
  EXPECT_TRUE(FillRect(picture.dc(), &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
  EXPECT_TRUE(SamePixels(before, picture));
}

// ---- Malformed calls ----

TEST(Raster, MalformedCallsFailWithoutDrawing) {
  Picture picture(6, 5);
  Picture source(6, 5, [](int x, int y) { return Distinct(x, y, 8); });
  const Grid before = Snapshot(picture);
  HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);

  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 6, 5, source.dc(), 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(gone, 0, 0, 6, 5, source.dc(), 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(picture.dc(), 0, 0, 6, 5, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(picture.dc(), 0, 0, 6, 5, gone, 0, 0, MERGECOPY));
  EXPECT_FALSE(BitBlt(picture.dc(), 0, 0, -6, 5, source.dc(), 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(picture.dc(), 0, 0, 6, -5, source.dc(), 0, 0, SRCCOPY));
  // An operation code outside the supported set is refused rather than treated as a no-op.
  EXPECT_FALSE(BitBlt(picture.dc(), 0, 0, 6, 5, source.dc(), 0, 0, 0x00123456));  // unknown operation
  EXPECT_FALSE(PatBlt(gone, 0, 0, 6, 5, PATCOPY));
  // Negative sizes fail for PatBlt as for BitBlt, even for an operation that reads only the
  // destination.
  EXPECT_FALSE(PatBlt(picture.dc(), 0, 0, -1, -1, DSTINVERT));
  // A zero width or height is an empty transfer and succeeds.
  EXPECT_TRUE(BitBlt(picture.dc(), 0, 0, 0, 5, source.dc(), 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(picture.dc(), 0, 0, 6, 0, source.dc(), 0, 0, SRCCOPY));
  // An operation that reads no source needs none.
  EXPECT_TRUE(BitBlt(picture.dc(), 0, 0, 0, 0, nullptr, 0, 0, DSTINVERT));

  // A brush deleted while selected: pattern operations fail.
  HBRUSH brush = CreateSolidBrush(kBrushColour);
  // The brush is deleted while still selected; both the pattern-only PatBlt and the brush-reading
  // MERGECOPY must then fail without drawing.
  HGDIOBJ previous = SelectObject(picture.dc(), brush);
  DeleteObject(brush);
  EXPECT_FALSE(PatBlt(picture.dc(), 0, 0, 6, 5, PATCOPY));
  EXPECT_FALSE(BitBlt(picture.dc(), 0, 0, 6, 5, source.dc(), 0, 0, MERGECOPY));
  // Selecting the previous brush back out of the context comes before the final comparison.
  SelectObject(picture.dc(), previous);

  EXPECT_TRUE(SamePixels(before, picture));
}

}  // namespace

// ---- Pictures large enough for the streaming path ----

namespace large {

constexpr int kWidth = 2053, kHeight = 2047;  // over 16 MiB, rows not a multiple of 16 bytes

// Values keep the top byte clear, matching the raw pixel layout the checks read directly.
brisvo::gdi::Pixel Value(int x, int y) { return static_cast<brisvo::gdi::Pixel>((y * 3001 + x * 7) & 0xFFFFFF); }

// Builds the pixels row by row, width pixels per row, and makes a 32-bit bitmap from them.
HBITMAP MakeBitmap(int width, int height) {
  std::vector<brisvo::gdi::Pixel> bits(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bits[static_cast<std::size_t>(y) * width + x] = Value(x, y);
  return CreateBitmap(width, height, 1, 32, bits.data());
}

// Returns the bitmap's raw pixels for direct comparison; the handle must be a live bitmap.
const brisvo::gdi::Pixel* PixelsOf(HBITMAP bitmap) { return brisvo::gdi::FindBitmap(bitmap)->Pixels(); }

}  // namespace large

TEST(Raster, LargeTransfersGiveTheSamePixels) {
  HDC source = CreateCompatibleDC(nullptr), destination = CreateCompatibleDC(nullptr);
  HBITMAP sourceBitmap = large::MakeBitmap(large::kWidth, large::kHeight);
  HBITMAP destinationBitmap = large::MakeBitmap(large::kWidth, large::kHeight);
  ASSERT_NE(sourceBitmap, nullptr);
  ASSERT_NE(destinationBitmap, nullptr);
  HGDIOBJ oldSource = SelectObject(source, sourceBitmap), oldDestination = SelectObject(destination, destinationBitmap);
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(1, 236, 34));
  HGDIOBJ oldBrush = SelectObject(destination, hatch);
  const brisvo::gdi::Pixel line = brisvo::gdi::PixelFromColorref(RGB(1, 236, 34));
  const auto* d = large::PixelsOf(destinationBitmap);
  // Offset by one pixel so that rows start off any 16-byte boundary.
  const int w = large::kWidth - 1, h = large::kHeight - 1;
  // The check scans the whole destination, including row 0 and column 0, which must keep their
  // starting values since every transfer starts at (1, 1).
  auto check = [&](const char* what, auto expected) {
    int wrong = 0;
    for (int y = 0; y < large::kHeight; ++y)
      for (int x = 0; x < large::kWidth; ++x)
        if (d[static_cast<std::size_t>(y) * large::kWidth + x] != expected(x, y) && wrong++ < 3)
          ADD_FAILURE() << what << " at " << x << "," << y;
    EXPECT_EQ(wrong, 0) << what;
  };
  // Line pixels of the diagonal cross in destination coordinates: "\" where x and y agree modulo
  // 8, "/" where they sum to 7, matching the cell convention tested above.
  auto onLine = [](int x, int y) { return (x & 7) == (y & 7) || ((x & 7) + (y & 7)) == 7; };

  ASSERT_TRUE(BitBlt(destination, 1, 1, w, h, source, 0, 0, SRCCOPY));
  // Worked example: destination (1, 1) holds source (0, 0), and destination (2053 - 1, 2047 - 1)
  // holds source (2051, 2045).
  check("SRCCOPY", [](int x, int y) { return x == 0 || y == 0 ? large::Value(x, y) : large::Value(x - 1, y - 1); });
  ASSERT_TRUE(BitBlt(destination, 1, 1, w, h, source, 0, 0, MERGECOPY));
  check("MERGECOPY", [&](int x, int y) {
    if (x == 0 || y == 0) return large::Value(x, y);
    const brisvo::gdi::Pixel s = large::Value(x - 1, y - 1);
    // MERGECOPY ANDs line pixels with the hatch colour and leaves the others as the source.
    return onLine(x, y) ? s & line : s;
  });
  ASSERT_TRUE(PatBlt(destination, 1, 1, w, h, PATCOPY));
  check("PATCOPY", [&](int x, int y) {
    if (x == 0 || y == 0) return large::Value(x, y);
    // Off the lines PATCOPY writes white, so the hatch background is white.
    return onLine(x, y) ? line : 0x00FFFFFFu;
  });
  // Whitening the whole picture first makes the border white, and inverting only the inner area
  // then turns it to 0.
  ASSERT_TRUE(PatBlt(destination, 0, 0, large::kWidth, large::kHeight, WHITENESS));
  ASSERT_TRUE(PatBlt(destination, 1, 1, w, h, DSTINVERT));
  check("DSTINVERT", [](int x, int y) { return x == 0 || y == 0 ? 0x00FFFFFFu : 0u; });

  // The hatch brush is selected out before it is deleted, and each bitmap before its context is
  // deleted.
  SelectObject(destination, oldBrush);
  DeleteObject(hatch);
  SelectObject(source, oldSource);
  SelectObject(destination, oldDestination);
  DeleteObject(sourceBitmap);
  DeleteObject(destinationBitmap);
  DeleteDC(source);
  DeleteDC(destination);
}
