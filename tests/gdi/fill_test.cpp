// FillRect, FrameRect, Rectangle, MoveToEx/LineTo and FrameRgn on small pictures.
#include <climits>
#include <set>
#include <utility>

#include "raster_fixture.h"

namespace {

using brisvo::test::Grid;
using brisvo::test::Picture;
using brisvo::test::SamePixels;
using brisvo::test::Selected;
using brisvo::test::Snapshot;

// Three distinct colours: the background each picture starts from, the pen or frame colour, and
// the brush fill colour, so an expected picture tells which call set a pixel.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 30, 90);
constexpr COLORREF kFill = RGB(20, 160, 70);

// Ignores the coordinates and gives kWhite, the colour each test's Picture is built with.
COLORREF White(int, int) { return kWhite; }

// Expected picture: white, with `paint(x, y)` giving the colour where it returns one.
template <class F>
Grid Expected(int width, int height, F paint) {
  // The loop calls paint for every pixel and overwrites each cell, so the kWhite fill never
  // survives on its own; each lambda passed in returns kWhite itself outside its shape.
  Grid g{width, height, std::vector<COLORREF>(static_cast<std::size_t>(width) * height, kWhite)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) g(x, y) = paint(x, y);
  return g;
}

// Half-open test: left and top belong to the rectangle, right and bottom do not, so {2, 3, 7, 6}
// holds x 2..6 and y 3..5. A rectangle with right <= left or bottom <= top holds no pixel, which
// is how the tests express empty and inverted ones.
bool Inside(int x, int y, const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
// The outermost ring of Inside pixels: {3, 3, 4, 4} is the single pixel (3, 3), and a rectangle
// two pixels wide such as {2, 2, 4, 8} is border everywhere.
bool OnBorder(int x, int y, const RECT& r) {
  return Inside(x, y, r) && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
}

TEST(Fill, FillRectPaintsTheRectangleOnly) {
  // Cases: wholly inside the 10 x 9 picture, hanging off the top left, running past the bottom
  // right, zero width, inverted (left 6 > right 4), and a one-row band from INT_MIN to INT_MAX
  // whose width does not fit in an int; the expected picture for that last one is all of row 1.
  const RECT rects[] = {{2, 3, 7, 6}, {-4, -4, 3, 2}, {5, 5, 40, 40}, {3, 3, 3, 9}, {6, 2, 4, 8}, {INT_MIN, 1, INT_MAX, 2}};
  for (const RECT& r : rects) {
    Picture picture(10, 9, White);
    HBRUSH brush = CreateSolidBrush(kFill);
    // Every case, the empty and inverted ones too, must return 1.
    EXPECT_EQ(FillRect(picture.dc(), &r, brush), 1);
    DeleteObject(brush);
    // Right and bottom are excluded; an empty or inverted rectangle paints nothing.
    EXPECT_TRUE(SamePixels(Expected(10, 9, [&](int x, int y) { return Inside(x, y, r) ? kFill : kWhite; }), picture))
        << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

// With {-2, -2, 5, 5} the left and top edges lie off the picture, so only column 4 and row 4, each
// from 0 to 4, should turn kInk; {3, 3, 4, 4} frames a single pixel.
TEST(Fill, FrameRectIsOnePixelInsideTheRectangle) {
  const RECT rects[] = {{1, 2, 8, 7}, {3, 3, 4, 4}, {2, 2, 4, 8}, {-2, -2, 5, 5}};
  for (const RECT& r : rects) {
    Picture picture(10, 9, White);
    HBRUSH brush = CreateSolidBrush(kInk);
    EXPECT_EQ(FrameRect(picture.dc(), &r, brush), 1);
    DeleteObject(brush);
    EXPECT_TRUE(SamePixels(Expected(10, 9, [&](int x, int y) { return OnBorder(x, y, r) ? kInk : kWhite; }), picture));
  }
}

TEST(Fill, FrameRgnIsOnePixelBorderAlongTheInside) {
  Picture picture(12, 10, White);
  // The region covers x 2..8 and y 1..7, the same pixels as the RECT r below, so OnBorder gives
  // the expected one-pixel frame.
  HRGN region = CreateRectRgn(2, 1, 9, 8);
  HBRUSH brush = CreateSolidBrush(kInk);
  EXPECT_TRUE(FrameRgn(picture.dc(), region, brush, 1, 1));
  const RECT r{2, 1, 9, 8};
  EXPECT_TRUE(SamePixels(Expected(12, 10, [&](int x, int y) { return OnBorder(x, y, r) ? kInk : kWhite; }), picture));

  // Wider borders: two columns at each side, three rows at top and bottom.
  Picture wide(12, 10, White);
  // Worked for r = {2, 1, 9, 8}: x < 4 or x >= 7 gives columns 2, 3, 7, 8, and y < 4 or y >= 5
  // gives rows 1..3 and 5..7, leaving only x 4..6 on row 4 white inside.
  EXPECT_TRUE(FrameRgn(wide.dc(), region, brush, 2, 3));
  EXPECT_TRUE(SamePixels(Expected(12, 10, [&](int x, int y) {
                           const bool band = x < r.left + 2 || x >= r.right - 2 || y < r.top + 3 || y >= r.bottom - 3;
                           return Inside(x, y, r) && band ? kInk : kWhite;
                         }),
                         wide));
  // A zero frame width must return FALSE; the negative one is in MalformedCallsFail.
  EXPECT_FALSE(FrameRgn(wide.dc(), region, brush, 0, 1));
  DeleteObject(brush);
  DeleteObject(region);
}

TEST(Fill, FrameRgnWithAHatchDrawsTheBandsPattern) {
  // The selection band: a black "/" hatch framed along a rectangle; only border pixels on
  // the hatch's lines turn black.
  Picture picture(16, 16, White);
  // hatch is filled whole with the same brush and serves as the reference: at each border pixel
  // the frame must show the pattern pixel at the same coordinates of hatch, so the pattern lines
  // up with the picture's origin and not with the region's corner.
  Picture hatch(16, 16, White);
  HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
  const RECT all{0, 0, 16, 16};
  // ASSERT rather than EXPECT: without a filled reference the comparison below would have nothing
  // to compare with.
  ASSERT_TRUE(FillRect(hatch.dc(), &all, brush));
  HRGN region = CreateRectRgn(1, 2, 14, 13);
  ASSERT_TRUE(FrameRgn(picture.dc(), region, brush, 1, 1));
  const RECT r{1, 2, 14, 13};
  EXPECT_TRUE(SamePixels(Expected(16, 16, [&](int x, int y) { return OnBorder(x, y, r) ? hatch.At(x, y) : kWhite; }),
                         picture));
  DeleteObject(region);
  DeleteObject(brush);
}

TEST(Fill, RectangleDrawsPenBorderAndBrushInside) {
  Picture picture(10, 9, White);
  Selected pen(picture.dc(), CreatePen(PS_SOLID, 1, kInk));
  Selected brush(picture.dc(), CreateSolidBrush(kFill));
  // Corners (1, 2) and (8, 7) follow the same half-open rule: the pen ring covers x 1..7 and y
  // 2..6, and the brush fills x 2..6, y 3..5.
  EXPECT_TRUE(Rectangle(picture.dc(), 1, 2, 8, 7));
  const RECT r{1, 2, 8, 7};
  EXPECT_TRUE(SamePixels(
      Expected(10, 9, [&](int x, int y) { return OnBorder(x, y, r) ? kInk : Inside(x, y, r) ? kFill : kWhite; }),
      picture));
}

TEST(Fill, RectangleWithNullPenLeavesTheBorder) {
  Picture picture(10, 9, White);
  // With the null pen the brush alone paints x 2..6, y 3..5, and the outer ring where a pen would
  // draw stays white.
  SelectObject(picture.dc(), GetStockObject(NULL_PEN));
  Selected brush(picture.dc(), CreateSolidBrush(kFill));
  EXPECT_TRUE(Rectangle(picture.dc(), 8, 7, 1, 2));  // corners in either order
  const RECT r{1, 2, 8, 7};
  EXPECT_TRUE(SamePixels(
      Expected(10, 9, [&](int x, int y) { return Inside(x, y, r) && !OnBorder(x, y, r) ? kFill : kWhite; }),
      picture));
}

// The pixels a line from (x0, y0) to (x1, y1) sets on a white picture.
std::set<std::pair<int, int>> LinePixels(int x0, int y0, int x1, int y1, int width = 12, int height = 12) {
  // Each call draws on a fresh picture, so only this one line's pixels appear; the loop also
  // EXPECTs every non-ink pixel to be still white, which catches stray colours even when the
  // returned set matches. The default 12 x 12 size sets the clipping bounds the long-line test
  // expects.
  Picture picture(width, height, White);
  Selected pen(picture.dc(), CreatePen(PS_SOLID, 1, kInk));
  EXPECT_TRUE(MoveToEx(picture.dc(), x0, y0, nullptr));
  EXPECT_TRUE(LineTo(picture.dc(), x1, y1));
  std::set<std::pair<int, int>> set;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (picture.At(x, y) == kInk) {
        set.insert({x, y});
      } else {
        EXPECT_EQ(picture.At(x, y), kWhite);
      }
  return set;
}

using Pixels = std::set<std::pair<int, int>>;

TEST(Lines, HorizontalAndVerticalAreExactWithoutTheEndPoint) {
  // The start point is drawn and the end point never is, whichever way the line runs: (2, 3) to
  // (6, 3) gives x 2..5 and the reverse gives x 3..6.
  EXPECT_EQ(LinePixels(2, 3, 6, 3), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));
  EXPECT_EQ(LinePixels(6, 3, 2, 3), (Pixels{{6, 3}, {5, 3}, {4, 3}, {3, 3}}));
  EXPECT_EQ(LinePixels(4, 1, 4, 5), (Pixels{{4, 1}, {4, 2}, {4, 3}, {4, 4}}));
  EXPECT_EQ(LinePixels(4, 5, 4, 1), (Pixels{{4, 5}, {4, 4}, {4, 3}, {4, 2}}));
  // A zero-length line draws nothing, since its only pixel is its end point.
  EXPECT_EQ(LinePixels(4, 4, 4, 4), Pixels{});
}

TEST(Lines, DiagonalsStepOnePixelPerRow) {
  // At 45 degrees each step moves one column and one row; four steps give four pixels, without the
  // end (5, 5).
  EXPECT_EQ(LinePixels(1, 1, 5, 5), (Pixels{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
  // For the shallow and steep cases below the true line passes exactly halfway at x = 2 and 6 (y =
  // 0.5, 1.5) and at y = 2 and 6; there the larger coordinate is expected, rows 1 and 2 and
  // columns 1 and 2.
  EXPECT_EQ(LinePixels(5, 1, 1, 5), (Pixels{{5, 1}, {4, 2}, {3, 3}, {2, 4}}));
  // A shallow line: one pixel per column, the row nearest the true line.
  EXPECT_EQ(LinePixels(0, 0, 8, 2), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}}));
  // A steep one: one pixel per row.
  EXPECT_EQ(LinePixels(0, 0, 2, 8), (Pixels{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {2, 7}}));
}

TEST(Lines, LongLinesAreClippedToThePicture) {
  Pixels row;
  for (int x = 0; x < 12; ++x) row.insert({x, 5});
  // Ends far off both sides leave no end pixel inside to omit, so all 12 columns of row 5 must be
  // drawn.
  EXPECT_EQ(LinePixels(INT_MIN, 5, INT_MAX, 5), row);
  Pixels diagonal;
  for (int k = 0; k < 12; ++k) diagonal.insert({k, k});
  // Clipped to the picture, the line must still hit (k, k) exactly for k 0..11.
  EXPECT_EQ(LinePixels(-1000000, -1000000, 1000000, 1000000), diagonal);
  // Extreme ends with a slope: whatever is drawn lies inside, and the call returns.
  LinePixels(INT_MIN, INT_MIN, INT_MAX, INT_MAX - 7);
}

TEST(Lines, MoveToExReportsThePreviousPointAndLineToMovesIt) {
  Picture picture(10, 10, White);
  Selected pen(picture.dc(), CreatePen(PS_SOLID, 1, kInk));
  POINT previous{-1, -1};
  // A fresh context's current point is (0, 0), which MoveToEx reports before moving to (1, 1).
  EXPECT_TRUE(MoveToEx(picture.dc(), 1, 1, &previous));
  EXPECT_EQ(previous.x, 0);
  EXPECT_EQ(previous.y, 0);
  EXPECT_TRUE(LineTo(picture.dc(), 5, 1));
  EXPECT_TRUE(LineTo(picture.dc(), 5, 4));  // goes on from (5, 1)
  EXPECT_TRUE(MoveToEx(picture.dc(), 0, 0, &previous));
  EXPECT_EQ(previous.x, 5);
  EXPECT_EQ(previous.y, 4);
  // The first line covers x 1..4 on row 1 and the second x 5 on rows 1..3, (5, 1) being the second
  // line's start; the final end (5, 4) stays white.
  EXPECT_TRUE(SamePixels(Expected(10, 10, [](int x, int y) {
                           const bool top = y == 1 && x >= 1 && x < 5, side = x == 5 && y >= 1 && y < 4;
                           return top || side ? kInk : kWhite;
                         }),
                         picture));

  // A null pen moves the point and draws nothing.
  SelectObject(picture.dc(), GetStockObject(NULL_PEN));
  // Snapshot before the null-pen line; previous.x being 9 afterwards shows LineTo still moved the
  // point though no pixel changed.
  const Grid before = Snapshot(picture);
  EXPECT_TRUE(LineTo(picture.dc(), 9, 9));
  EXPECT_TRUE(MoveToEx(picture.dc(), 0, 0, &previous));
  EXPECT_EQ(previous.x, 9);
  EXPECT_TRUE(SamePixels(before, picture));
}

TEST(Fill, MalformedCallsFail) {
  Picture picture(6, 6, White);
  const Grid before = Snapshot(picture);
  // gone and deleted are handles whose objects were deleted just above, so they test stale handles
  // rather than null ones.
  HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  HBRUSH deleted = CreateSolidBrush(kInk);
  DeleteObject(deleted);
  HBRUSH brush = CreateSolidBrush(kInk);
  HRGN region = CreateRectRgn(0, 0, 6, 6);
  const RECT r{0, 0, 6, 6};

  // Null and stale contexts, a null rectangle, stale and null brushes, a null region and a
  // negative frame width each make the call fail; FillRect and FrameRect report it as 0, the
  // others as FALSE.
  EXPECT_EQ(FillRect(nullptr, &r, brush), 0);
  EXPECT_EQ(FillRect(gone, &r, brush), 0);
  EXPECT_EQ(FillRect(picture.dc(), nullptr, brush), 0);
  EXPECT_EQ(FillRect(picture.dc(), &r, deleted), 0);
  EXPECT_EQ(FillRect(picture.dc(), &r, nullptr), 0);
  EXPECT_EQ(FrameRect(gone, &r, brush), 0);
  EXPECT_EQ(FrameRect(picture.dc(), &r, deleted), 0);
  EXPECT_FALSE(FrameRgn(gone, region, brush, 1, 1));
  EXPECT_FALSE(FrameRgn(picture.dc(), nullptr, brush, 1, 1));
  EXPECT_FALSE(FrameRgn(picture.dc(), region, deleted, 1, 1));
  EXPECT_FALSE(FrameRgn(picture.dc(), region, brush, -1, 1));
  EXPECT_FALSE(Rectangle(gone, 0, 0, 6, 6));
  EXPECT_FALSE(MoveToEx(gone, 0, 0, nullptr));
  EXPECT_FALSE(LineTo(gone, 5, 5));
  EXPECT_FALSE(LineTo(nullptr, 5, 5));
  // Every call that names a live context names picture, so an unchanged picture shows none of them
  // painted before failing.
  EXPECT_TRUE(SamePixels(before, picture));

  DeleteObject(region);
  DeleteObject(brush);
}

}  // namespace
