// Regions as lists of rectangles: union, subtraction, intersection and offset keep the
// rectangles apart and the list short, and the area is always the one asked for.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gdi/objects.h"
#include "gdi/region.h"
#include "win32.h"

namespace {

using brisvo::gdi::RectRegion;
using Cells = std::set<std::pair<int, int>>;

// The region's pixels, one by one, failing when any rectangle is empty or two overlap.
Cells CellsOf(const RectRegion& region) {
  // Collects each covered pixel as an (x, y) pair, while total counts pixels with repeats, so
  // total exceeds the set's size exactly when two rectangles share a pixel.
  Cells cells;
  std::size_t total = 0;
  for (const RECT& r : region.Rects()) {
    // Rectangles are half-open: left and top are inside, right and bottom are not, so a rectangle
    // with any pixel needs left < right and top < bottom.
    EXPECT_LT(r.left, r.right);
    EXPECT_LT(r.top, r.bottom);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        cells.insert({x, y});
        ++total;
      }
  }
  // For example, (0,0)-(10,10) and (5,5)-(15,15) listed as they stand would give a total of 200
  // against 175 distinct cells.
  EXPECT_EQ(cells.size(), total) << "rectangles overlap";
  return cells;
}

// Goes through a one-rectangle region, so a zero-width or inverted rectangle must come out of the
// constructor as no rectangles at all, or the checks above fail; the EmptyRectanglesAreIgnored
// case depends on this.
Cells CellsOf(const RECT& r) { return CellsOf(RectRegion{r}); }

enum class Op { Union, Subtract, Intersect };

// One parameterised case: region a is built from first and b from second, op is applied, and the
// result is compared with the same operation done on plain pixel sets.
struct AlgebraCase {
  std::string name;
  std::vector<RECT> first;  // united into the starting region
  Op op;
  std::vector<RECT> second;
  std::size_t maxRects;  // the list stays at most this long
};

class RegionAlgebra : public ::testing::TestWithParam<AlgebraCase> {};

TEST_P(RegionAlgebra, MatchesThePixelSetsAndStaysSmall) {
  const AlgebraCase& c = GetParam();
  // Expected pixels come from each rectangle's own cells and not from RectRegion's merging, so a
  // union that drops or duplicates area shows up as a set mismatch.
  RectRegion a;
  Cells expected;
  for (const RECT& r : c.first) {
    a.Union(r);
    for (const auto& cell : CellsOf(r)) expected.insert(cell);
  }
  RectRegion b;
  Cells other;
  for (const RECT& r : c.second) {
    b.Union(r);
    for (const auto& cell : CellsOf(r)) other.insert(cell);
  }
  Cells result;
  switch (c.op) {
    case Op::Union:
      a.Union(b);
      result = expected;
      result.insert(other.begin(), other.end());
      break;
    case Op::Subtract:
      a.Subtract(b);
      // Set difference: every pixel of a that b does not cover.
      for (const auto& cell : expected)
        if (!other.count(cell)) result.insert(cell);
      break;
    case Op::Intersect:
      a.Intersect(b);
      for (const auto& cell : expected)
        if (other.count(cell)) result.insert(cell);
      break;
  }
  // The exact pixel comparison also rejects overlapping or empty rectangles through CellsOf; area,
  // list length and emptiness are then checked on their own.
  EXPECT_EQ(CellsOf(a), result);
  EXPECT_EQ(a.PixelCount(), static_cast<std::int64_t>(result.size()));
  // maxRects bounds fragmentation; for example, the 30 x 30 square with a central hole allows 4: a
  // top band, a bottom band, and a left and a right piece in the middle band.
  EXPECT_LE(a.Rects().size(), c.maxRects);
  EXPECT_EQ(a.Empty(), result.empty());
}

// Each case's name becomes its test name, so names must be unique and made only of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionAlgebra,
    ::testing::Values(
        AlgebraCase{"UnionOfDisjointRectanglesKeepsBoth", {{0, 0, 10, 10}}, Op::Union, {{20, 0, 30, 10}}, 2},
        AlgebraCase{"UnionOfOverlappingRectanglesCountsTheOverlapOnce", {{0, 0, 10, 10}}, Op::Union,
                    {{5, 5, 15, 15}}, 3},
        AlgebraCase{"UnionOfSideBySideStripsIsOneRectangle", {{0, 0, 10, 10}}, Op::Union, {{10, 0, 20, 10}}, 1},
        AlgebraCase{"UnionOfStackedStripsIsOneRectangle", {{0, 0, 10, 10}}, Op::Union, {{0, 10, 10, 25}}, 1},
        AlgebraCase{"UnionWithWhatItHoldsChangesNothing", {{0, 0, 10, 10}}, Op::Union, {{2, 2, 5, 5}}, 1},
        AlgebraCase{"LShapeIsTwoRectangles", {{0, 0, 100, 10}}, Op::Union, {{0, 10, 10, 100}}, 2},
        AlgebraCase{"SubtractingTheMiddleCutsAHole", {{0, 0, 30, 30}}, Op::Subtract, {{10, 10, 20, 20}}, 4},
        AlgebraCase{"SubtractingAnEdgeStripLeavesOneRectangle", {{0, 0, 30, 30}}, Op::Subtract,
                    {{0, 0, 30, 5}}, 1},
        AlgebraCase{"SubtractingACornerLeavesAnL", {{0, 0, 30, 30}}, Op::Subtract, {{20, 20, 40, 40}}, 2},
        AlgebraCase{"SubtractingEverythingLeavesNothing", {{0, 0, 30, 30}}, Op::Subtract, {{-5, -5, 35, 35}}, 0},
        AlgebraCase{"SubtractingFromTwoPiecesAtOnce", {{0, 0, 10, 10}, {20, 0, 30, 10}}, Op::Subtract,
                    {{5, 3, 25, 6}}, 6},
        AlgebraCase{"IntersectionOfOverlappingRectangles", {{0, 0, 10, 10}}, Op::Intersect, {{5, 5, 15, 15}}, 1},
        AlgebraCase{"IntersectionOfDisjointRectanglesIsEmpty", {{0, 0, 10, 10}}, Op::Intersect,
                    {{10, 0, 20, 10}}, 0},
        AlgebraCase{"IntersectionOfTwoLShapes", {{0, 0, 20, 5}, {0, 5, 5, 20}}, Op::Intersect,
                    {{0, 0, 5, 20}, {5, 15, 20, 20}}, 2},
        AlgebraCase{"EmptyRectanglesAreIgnored", {{0, 0, 10, 10}, {5, 5, 5, 50}}, Op::Union, {{30, 30, 20, 40}}, 1}),
    [](const ::testing::TestParamInfo<AlgebraCase>& info) { return info.param.name; });

TEST(Region, StripsAddedOneByOneStayOneRectangle) {
  // A scroll a line at a time, sixty times before a paint.
  RectRegion strips;
  // Strip i covers row 99 - i, each directly above the previous one, so every union must merge
  // into the single rectangle; after 60 strips it spans rows 40 to 100.
  for (int i = 0; i < 60; ++i) strips.Union(RECT{0, 100 - i - 1, 200, 100 - i});
  ASSERT_EQ(strips.Rects().size(), 1u);
  EXPECT_EQ(strips.Bounds().top, 40);
  EXPECT_EQ(strips.Bounds().bottom, 100);
}

TEST(Region, HoleFilledAgainIsOneRectangle) {
  RectRegion region{RECT{0, 0, 30, 30}};
  region.Subtract(RECT{10, 10, 20, 20});
  // The hole is half-open too: (15, 15) lies inside it, while (9, 15) is one pixel left of its
  // left edge at 10.
  EXPECT_FALSE(region.Contains(POINT{15, 15}));
  EXPECT_TRUE(region.Contains(POINT{9, 15}));
  // Refilling must merge the four pieces around the hole back into one; equality then compares
  // against a freshly built square.
  region.Union(RECT{10, 10, 20, 20});
  ASSERT_EQ(region.Rects().size(), 1u);
  EXPECT_EQ(region, (RectRegion{RECT{0, 0, 30, 30}}));
}

TEST(Region, OffsetMovesEveryRectangle) {
  RectRegion region{RECT{0, 0, 10, 10}};
  region.Union(RECT{20, 20, 30, 30});
  // Each rectangle shifts by (5, -7): (0,0)-(10,10) becomes (5,-7)-(15,3) and (20,20)-(30,30)
  // becomes (25,13)-(35,23).
  region.Offset(5, -7);
  RectRegion expected{RECT{5, -7, 15, 3}};
  expected.Union(RECT{25, 13, 35, 23});
  EXPECT_EQ(region, expected);
}

TEST(Region, LimitToFoldsALongListIntoItsBounds) {
  RectRegion checker;
  // Squares of side 10 placed every 20 pixels along the diagonal never touch, so none merge and
  // the list holds 10.
  for (int i = 0; i < 10; ++i) checker.Union(RECT{i * 20, i * 20, i * 20 + 10, i * 20 + 10});
  EXPECT_EQ(checker.Rects().size(), 10u);
  // A limit at or above the current count leaves the list alone.
  checker.LimitTo(16);
  EXPECT_EQ(checker.Rects().size(), 10u);
  // Below the count, the list collapses to its bounding box, from (0, 0) to the last square's
  // corner (190, 190), which also takes in the gaps between squares.
  checker.LimitTo(4);
  ASSERT_EQ(checker.Rects().size(), 1u);
  const RECT bounds = checker.Bounds();
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.bottom, 190);
}

TEST(Region, EmptyRegionHasNoBoundsAndNoPixels) {
  RectRegion region;
  EXPECT_TRUE(region.Empty());
  EXPECT_EQ(region.PixelCount(), 0);
  const RECT bounds = region.Bounds();
  // Only a zero width is checked, so the empty region's bounds need not sit at the origin.
  EXPECT_EQ(bounds.right - bounds.left, 0);
  EXPECT_FALSE(region.Contains(POINT{0, 0}));
}

}  // namespace

namespace {

// A context clipped to several rectangles draws in them only, and a transfer within its own
// surface reads the pixels as they were before any piece was written.
TEST(RegionClip, TransferOntoItsOwnSurfaceReadsTheOriginalPixels) {
  constexpr int kWidth = 20, kHeight = 10;
  // Each pixel gets the distinct value y * 100 + x, so any pixel copied from the wrong place shows
  // up.
  std::vector<brisvo::gdi::Pixel> pixels(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = static_cast<brisvo::gdi::Pixel>(y * 100 + x);
  // Kept as the reference because the blit below overwrites the pixels in place.
  const std::vector<brisvo::gdi::Pixel> original = pixels;
  const brisvo::gdi::Surface surface{pixels.data(), kWidth, kHeight, kWidth};
  HDC dc = brisvo::gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, kWidth, kHeight});
  RectRegion lShape{RECT{0, 0, kWidth, 5}};
  lShape.Union(RECT{0, 5, 10, kHeight});
  // Clips the context to an L: the full width of rows 0 to 4, and only columns 0 to 9 of rows 5 to
  // 9.
  brisvo::gdi::SetSurfaceDC(dc, surface, POINT{0, 0}, lShape);

  // Everything one row down.
  ASSERT_TRUE(BitBlt(dc, 0, 1, kWidth, kHeight - 1, dc, 0, 0, SRCCOPY));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // A pixel changes only where it is both in the clip and in the destination, which starts at
      // row 1; there it must hold the original pixel from the row above rather than one already
      // shifted, so the copy has to read each row before it is overwritten.
      const bool inside = lShape.Contains(POINT{x, y}) && y >= 1;
      const brisvo::gdi::Pixel expected = inside ? original[(y - 1) * kWidth + x] : original[y * kWidth + x];
      EXPECT_EQ(pixels[y * kWidth + x], expected) << x << "," << y;
    }
  DeleteDC(dc);
}

}  // namespace
