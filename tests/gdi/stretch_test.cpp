// StretchBlt: replication when enlarging, AND of each block when shrinking, clipping,
// stretch modes and malformed calls.
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "raster_fixture.h"

namespace {

using brisvo::test::Distinct;
using brisvo::test::Grid;
using brisvo::test::Picture;
using brisvo::test::SamePixels;
using brisvo::test::Snapshot;

// Every pixel has all bits set but one per column and one per row, so the AND of a block
// shows exactly which columns and rows went into it.
COLORREF BitPerIndex(int x, int y) { return 0xFFFFFF & ~((1u << x) | (1u << (12 + y))); }

// For each destination index, the source indexes it takes.
struct AxisCase {
  // Lengths of one axis in the source and destination rectangles.
  int sourceExtent, destinationExtent;
  // Indexed by destination index, so it holds exactly destinationExtent lists, each naming the
  // source indexes whose pixels are ANDed into that destination pixel.
  std::vector<std::vector<int>> blocks;
};

// Worked from the same rule as Model below: destination index d takes source indexes from d*s/D up
// to (d+1)*s/D-1, and at least the first one. For 7 -> 3, d=1 gives 7/3=2 up to 14/3-1=3, so {2,
// 3}. When enlarging, each source index repeats, as in 3 -> 7 giving three, two and two copies.
const AxisCase kAxisCases[] = {
    {3, 7, {{0}, {0}, {0}, {1}, {1}, {2}, {2}}},
    {2, 5, {{0}, {0}, {0}, {1}, {1}}},
    {1, 4, {{0}, {0}, {0}, {0}}},
    {4, 4, {{0}, {1}, {2}, {3}}},
    {7, 3, {{0, 1}, {2, 3}, {4, 5, 6}}},
    {5, 2, {{0, 1}, {2, 3, 4}}},
    {8, 3, {{0, 1}, {2, 3, 4}, {5, 6, 7}}},
    {6, 1, {{0, 1, 2, 3, 4, 5}}},
    {10, 9, {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8, 9}}},
};

// BitPerIndex clears bit x, so the AND over a destination pixel's block leaves exactly the bits of
// the source columns that were not taken.
TEST(Stretch, ColumnsFollowTheMapping) {
  for (const AxisCase& c : kAxisCases) {
    SCOPED_TRACE(testing::Message() << c.sourceExtent << " -> " << c.destinationExtent);
    Picture source(c.sourceExtent, 1, BitPerIndex);
    Picture destination(c.destinationExtent, 1);
    ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, c.destinationExtent, 1, source.dc(), 0, 0, c.sourceExtent, 1,
                           SRCCOPY));
    for (int d = 0; d < c.destinationExtent; ++d) {
      // Starts with all bits set, so that a one-element block yields that source pixel unchanged.
      COLORREF want = 0xFFFFFF;
      for (int s : c.blocks[d]) want &= BitPerIndex(s, 0);
      EXPECT_EQ(destination.At(d, 0), want) << d;
    }
  }
}

// Same table applied vertically; row y clears bit 12+y, and every extent in the table stays below
// 12, so row bits never collide with column bits.
TEST(Stretch, RowsFollowTheSameMapping) {
  for (const AxisCase& c : kAxisCases) {
    SCOPED_TRACE(testing::Message() << c.sourceExtent << " -> " << c.destinationExtent);
    Picture source(1, c.sourceExtent, BitPerIndex);
    Picture destination(1, c.destinationExtent);
    ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, 1, c.destinationExtent, source.dc(), 0, 0, 1, c.sourceExtent,
                           SRCCOPY));
    for (int d = 0; d < c.destinationExtent; ++d) {
      COLORREF want = 0xFFFFFF;
      for (int s : c.blocks[d]) want &= BitPerIndex(0, s);
      EXPECT_EQ(destination.At(0, d), want) << d;
    }
  }
}

// If one axis's mapping leaked into the other, a destination pixel would pick up a row bit from
// the wrong block, so both directions are checked.
TEST(Stretch, RowsAndColumnsStretchIndependently) {
  // Columns shrink 7 -> 3 while rows grow 3 -> 7, and the other way round.
  const AxisCase& shrink = kAxisCases[4];
  // kAxisCases[4] is 7 -> 3 and kAxisCases[0] is 3 -> 7, so the source picture is at most 7x7.
  const AxisCase& grow = kAxisCases[0];
  for (bool columnsShrink : {true, false}) {
    const AxisCase& columns = columnsShrink ? shrink : grow;
    const AxisCase& rows = columnsShrink ? grow : shrink;
    Picture source(columns.sourceExtent, rows.sourceExtent, BitPerIndex);
    Picture destination(columns.destinationExtent, rows.destinationExtent);
    ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, columns.destinationExtent, rows.destinationExtent, source.dc(),
                           0, 0, columns.sourceExtent, rows.sourceExtent, SRCCOPY));
    for (int dy = 0; dy < rows.destinationExtent; ++dy)
      for (int dx = 0; dx < columns.destinationExtent; ++dx) {
        COLORREF want = 0xFFFFFF;
        for (int sy : rows.blocks[dy])
          for (int sx : columns.blocks[dx]) want &= BitPerIndex(sx, sy);
        EXPECT_EQ(destination.At(dx, dy), want) << dx << "," << dy;
      }
  }
}

// A plain model: each destination pixel inside the destination rectangle combines its whole
// source block, or stays as it was when any of the block lies outside the source picture.
enum class Mode { And, Or, First };
// Returns a copy of destination with only the pixels inside the destination rectangle replaced;
// pixels outside it, or whose block reaches outside the source picture, keep their old values.
Grid Model(const Grid& destination, const Grid& source, int x, int y, int width, int height, int sourceX,
           int sourceY, int sourceWidth, int sourceHeight, Mode mode) {
  Grid out = destination;
  for (int py = 0; py < destination.height; ++py)
    for (int px = 0; px < destination.width; ++px) {
      // Offsets are 64-bit so that px - x with x = INT_MIN, and the products below with extents
      // near INT_MAX, cannot overflow.
      const std::int64_t dx = static_cast<std::int64_t>(px) - x, dy = static_cast<std::int64_t>(py) - y;
      if (dx < 0 || dy < 0 || dx >= width || dy >= height) continue;
      const std::int64_t c0 = dx * sourceWidth / width, r0 = dy * sourceHeight / height;
      // When enlarging, (dx+1)*sourceWidth/width - 1 can fall below c0 (3 -> 7 at dx=0 gives
      // 0-1=-1), so the block is widened back to the single index c0.
      const std::int64_t c1 = std::max(c0, (dx + 1) * sourceWidth / width - 1);
      const std::int64_t r1 = std::max(r0, (dy + 1) * sourceHeight / height - 1);
      // The whole block must lie in the source picture; a block that is only partly inside leaves
      // the destination pixel untouched rather than combining fewer pixels.
      if (sourceX + c0 < 0 || sourceY + r0 < 0 || sourceX + c1 >= source.width || sourceY + r1 >= source.height)
        continue;
      COLORREF v = mode == Mode::And ? 0xFFFFFF : 0;
      for (std::int64_t r = r0; r <= r1; ++r)
        for (std::int64_t c = c0; c <= c1; ++c) {
          const COLORREF s = source(static_cast<int>(sourceX + c), static_cast<int>(sourceY + r));
          if (mode == Mode::And) v &= s;
          if (mode == Mode::Or) v |= s;
        }
      // First ignores the loop's result and takes the block's top-left pixel.
      if (mode == Mode::First) v = source(static_cast<int>(sourceX + c0), static_cast<int>(sourceY + r0));
      out(px, py) = v;
    }
  return out;
}

// A fresh generator is seeded from the coordinates on each call, so separate pictures built from
// Random hold identical pixels and the model's expectations can be reproduced.
COLORREF Random(int x, int y) {
  std::mt19937 generator(static_cast<unsigned>(x * 7919 + y * 104729));
  return generator() & 0xFFFFFF;
}

TEST(Stretch, MatchesThePlainModelAtManySizes) {
  Picture source(100, 37, Random);
  // Taken once; the source is never drawn into, so every size compares against the same pixels.
  const Grid sourcePixels = Snapshot(source);
  // Mixes pure enlarging, pure shrinking, one axis of each (101x36), identity (100x37) and 1x1,
  // where the whole source is ANDed into a single pixel.
  const int sizes[][2] = {{3, 5}, {250, 81}, {101, 36}, {99, 38}, {150, 20}, {100, 37}, {1, 1}, {37, 100}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
    Picture destination(size[0], size[1]);
    const Grid expected =
        Model(Snapshot(destination), sourcePixels, 0, 0, size[0], size[1], 0, 0, 100, 37, Mode::And);
    ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, size[0], size[1], source.dc(), 0, 0, 100, 37, SRCCOPY));
    EXPECT_TRUE(SamePixels(expected, destination));
  }
}

TEST(Stretch, ClipsToBothPictures) {
  // In the INT_MIN and INT_MAX cases the model leaves most or all of the destination unchanged.
  // For example, with x = -2 and width INT_MAX, every visible pixel maps to source pixel (0,0),
  // because (dx+1)*9/INT_MAX is 0.
  struct Case { int x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight; } cases[] = {
      {-3, -2, 20, 15, 0, 0, 9, 7},      // destination off the top-left, enlarging
      {8, 6, 20, 15, 0, 0, 9, 7},        // off the bottom-right
      {-3, -2, 5, 4, 0, 0, 9, 7},        // shrinking, off the top-left
      {1, 1, 12, 10, -2, -1, 6, 5},      // source rectangle starts outside the source
      {1, 1, 12, 10, 5, 4, 6, 5},        // and ends outside it
      {1, 1, 4, 3, -3, 2, 11, 8},        // shrinking with blocks partly outside
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 9, 7},
      {-2, -2, INT_MAX, INT_MAX, 0, 0, 9, 7},
      {0, 0, 14, 11, INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {0, 0, 14, 11, -4, -4, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height << " from "
                                    << c.sourceX << "," << c.sourceY << " " << c.sourceWidth << "x"
                                    << c.sourceHeight);
    // Rebuilt for each case so that one case's drawing cannot affect the next.
    Picture source(9, 7, Random);
    Picture destination(14, 11);
    const Grid expected = Model(Snapshot(destination), Snapshot(source), c.x, c.y, c.width, c.height, c.sourceX,
                                c.sourceY, c.sourceWidth, c.sourceHeight, Mode::And);
    ASSERT_TRUE(StretchBlt(destination.dc(), c.x, c.y, c.width, c.height, source.dc(), c.sourceX, c.sourceY,
                           c.sourceWidth, c.sourceHeight, SRCCOPY));
    EXPECT_TRUE(SamePixels(expected, destination));
  }
}

// The other tests never call SetStretchBltMode and expect the AND result, and that same AND is
// checked here explicitly for BLACKONWHITE.
TEST(Stretch, OtherStretchModesOrOrKeepTheFirst) {
  struct Case { int mode; Mode model; } cases[] = {{WHITEONBLACK, Mode::Or}, {COLORONCOLOR, Mode::First},
                                                  {BLACKONWHITE, Mode::And}};
  for (const Case& c : cases) {
    Picture source(23, 17, Random);
    Picture destination(9, 40);
    // SetStretchBltMode returns the previous mode and 0 on failure, so nonzero confirms the mode
    // was accepted.
    ASSERT_NE(SetStretchBltMode(destination.dc(), c.mode), 0);
    const Grid expected =
        Model(Snapshot(destination), Snapshot(source), 0, 0, 9, 40, 0, 0, 23, 17, c.model);
    ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, 9, 40, source.dc(), 0, 0, 23, 17, SRCCOPY));
    EXPECT_TRUE(SamePixels(expected, destination)) << c.mode;
  }
}

// The expected grid is built entirely from the snapshot taken before drawing, so the overlap of
// (0,0)-(5,4) with destination (3,2)-(11,9) must be read as it was, not after earlier destination
// pixels were written.
TEST(Stretch, WithinOnePictureReadsTheOriginalPixels) {
  Picture picture(14, 12, Random);
  const Grid before = Snapshot(picture);
  const Grid expected = Model(before, before, 3, 2, 9, 8, 0, 0, 6, 5, Mode::And);
  ASSERT_TRUE(StretchBlt(picture.dc(), 3, 2, 9, 8, picture.dc(), 0, 0, 6, 5, SRCCOPY));
  EXPECT_TRUE(SamePixels(expected, picture));

  // The shrinking case overlaps the other way, with the source starting at (1,1) and covering the
  // destination rectangle at (0,0).
  Picture shrinking(14, 12, Random);
  const Grid shrinkingBefore = Snapshot(shrinking);
  const Grid shrunk = Model(shrinkingBefore, shrinkingBefore, 0, 0, 5, 4, 1, 1, 13, 11, Mode::And);
  ASSERT_TRUE(StretchBlt(shrinking.dc(), 0, 0, 5, 4, shrinking.dc(), 1, 1, 13, 11, SRCCOPY));
  EXPECT_TRUE(SamePixels(shrunk, shrinking));
}

// Zero extents are expected to succeed without drawing, while negative ones are expected to fail;
// both leave the destination as captured in before.
TEST(Stretch, EmptyAndNegativeExtentsDrawNothing) {
  Picture source(5, 5, [](int x, int y) { return Distinct(x, y, 9); });
  Picture destination(8, 8);
  const Grid before = Snapshot(destination);
  const int zero[][4] = {{0, 8, 5, 5}, {8, 0, 5, 5}, {8, 8, 0, 5}, {8, 8, 5, 0}};
  for (const auto& e : zero)
    EXPECT_TRUE(StretchBlt(destination.dc(), 0, 0, e[0], e[1], source.dc(), 0, 0, e[2], e[3], SRCCOPY));
  const int negative[][4] = {{-8, 8, 5, 5}, {8, -8, 5, 5}, {8, 8, -5, 5}, {8, 8, 5, -5}};
  for (const auto& e : negative)
    EXPECT_FALSE(StretchBlt(destination.dc(), 0, 0, e[0], e[1], source.dc(), 0, 0, e[2], e[3], SRCCOPY));
  EXPECT_TRUE(SamePixels(before, destination));
}

TEST(Stretch, MalformedCallsFail) {
  Picture source(5, 5);
  Picture destination(8, 8);
  const Grid before = Snapshot(destination);
  // Created and deleted at once, so gone is a handle to a DC that no longer exists.
  HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  EXPECT_FALSE(StretchBlt(nullptr, 0, 0, 8, 8, source.dc(), 0, 0, 5, 5, SRCCOPY));
  EXPECT_FALSE(StretchBlt(destination.dc(), 0, 0, 8, 8, nullptr, 0, 0, 5, 5, SRCCOPY));
  EXPECT_FALSE(StretchBlt(gone, 0, 0, 8, 8, source.dc(), 0, 0, 5, 5, SRCCOPY));
  EXPECT_FALSE(StretchBlt(destination.dc(), 0, 0, 8, 8, gone, 0, 0, 5, 5, SRCCOPY));
  // With valid DCs and extents, the call is still expected to fail when given the raster operation
  // SRCAND.
  EXPECT_FALSE(StretchBlt(destination.dc(), 0, 0, 8, 8, source.dc(), 0, 0, 5, 5, SRCAND));
  // Every failed call must leave the destination unchanged.
  EXPECT_TRUE(SamePixels(before, destination));
}

}  // namespace
