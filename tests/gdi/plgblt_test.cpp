// PlgBlt: quarter turns, mirrors, clipping, refusals.
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "gdi/objects.h"
#include "raster_fixture.h"

namespace {

using brisvo::test::Grid;
using brisvo::test::Picture;
using brisvo::test::SamePixels;
using brisvo::test::Snapshot;

// A distinct colour for every pixel of pictures up to 4096 wide.
COLORREF Numbered(int x, int y) { return static_cast<COLORREF>((y * 4096 + x + 1) & 0xFFFFFF); }

// Each entry pairs the three destination points PlgBlt takes (where the source's upper-left,
// upper-right and lower-left corners go) with a per-pixel oracle, so one table drives the
// placement, clipping and large-picture tests.
struct Orientation {
  const char* name;
  // Points for a W x H source, and where source (x, y) lands.
  std::function<void(int w, int h, POINT out[3])> points;
  // The points are edge coordinates and `lands` gives pixel indices, which is why the mirrored
  // forms subtract one: for "rotate left" on a 5 x 3 source, the points are (0,5), (0,0), (3,5),
  // and lands(0, 0) = (0, 4) while lands(4, 0) = (0, 0).
  std::function<POINT(int x, int y, int w, int h)> lands;
  // True for the four forms that exchange width and height, so their destination must be H wide
  // and W high.
  bool swapsSize;
};

const Orientation kOrientations[] = {
    {"copy", [](int w, int h, POINT p[3]) { p[0] = {0, 0}; p[1] = {w, 0}; p[2] = {0, h}; },
     [](int x, int y, int, int) { return POINT{x, y}; }, false},
    {"mirror left-right", [](int w, int h, POINT p[3]) { p[0] = {w, 0}; p[1] = {0, 0}; p[2] = {w, h}; },
     [](int x, int y, int w, int) { return POINT{w - 1 - x, y}; }, false},
    {"flip", [](int w, int h, POINT p[3]) { p[0] = {0, h}; p[1] = {w, h}; p[2] = {0, 0}; },
     [](int x, int y, int, int h) { return POINT{x, h - 1 - y}; }, false},
    {"half turn", [](int w, int h, POINT p[3]) { p[0] = {w, h}; p[1] = {0, h}; p[2] = {w, 0}; },
     [](int x, int y, int w, int h) { return POINT{w - 1 - x, h - 1 - y}; }, false},
    {"rotate left", [](int w, int h, POINT p[3]) { p[0] = {0, w}; p[1] = {0, 0}; p[2] = {h, w}; },
     [](int x, int y, int w, int) { return POINT{y, w - 1 - x}; }, true},
    {"rotate right", [](int w, int h, POINT p[3]) { p[0] = {h, 0}; p[1] = {h, w}; p[2] = {0, 0}; },
     [](int x, int y, int, int h) { return POINT{h - 1 - y, x}; }, true},
    {"transpose", [](int w, int h, POINT p[3]) { p[0] = {0, 0}; p[1] = {0, w}; p[2] = {h, 0}; },
     [](int x, int y, int, int) { return POINT{y, x}; }, true},
    {"anti-transpose", [](int w, int h, POINT p[3]) { p[0] = {h, w}; p[1] = {h, 0}; p[2] = {0, w}; },
     [](int x, int y, int w, int h) { return POINT{h - 1 - y, w - 1 - x}; }, true},
};

TEST(PlgBlt, EveryRightAngleOrientationPlacesEachPixel) {
  // Sizes that are not multiples of the tile, and one larger than a tile each way.
  const int sizes[][2] = {{5, 3}, {1, 1}, {1, 7}, {130, 70}};
  for (const Orientation& o : kOrientations)
    for (const auto& size : sizes) {
      // Each size is run through every orientation, including one-pixel-wide and one-by-one
      // pictures where several orientations coincide.
      const int w = size[0], h = size[1];
      SCOPED_TRACE(testing::Message() << o.name << " " << w << "x" << h);
      // Numbered adds one, so no pixel of these small sources is 0, the destination's fill; a
      // pixel the call fails to write therefore shows as a difference.
      Picture source(w, h, Numbered);
      Picture destination(o.swapsSize ? h : w, o.swapsSize ? w : h, [](int, int) { return 0u; });
      POINT points[3];
      o.points(w, h, points);
      ASSERT_TRUE(PlgBlt(destination.dc(), points, source.dc(), 0, 0, w, h, nullptr, 0, 0));
      // The grid holds w * h cells, which matches the destination either way because swapping the
      // sides keeps the product; each cell starts at 0xFFFFFFFF, a value outside the 24 bits
      // Numbered yields, so a cell the lands loop never writes cannot match.
      Grid expected{destination.width(), destination.height(),
                    std::vector<COLORREF>(static_cast<std::size_t>(w) * h, 0xFFFFFFFFu)};
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const POINT p = o.lands(x, y, w, h);
          expected(p.x, p.y) = Numbered(x, y);
        }
      EXPECT_TRUE(SamePixels(expected, destination));  // also proves every pixel was covered
    }
}

// The view's three commands, by their points, on a picture W wide and H high.
void Turn(Picture& from, Picture& to, int which) {
  // The points are built from the source's size, so the destination passed in must already have
  // the turned size (H x W for the two quarter turns).
  const int w = from.width(), h = from.height();
  POINT points[3];
  // These are the same points as "rotate left", "rotate right" and "flip" in the table above.
  if (which == 0) { points[0] = {0, w}; points[1] = {0, 0}; points[2] = {h, w}; }  // left
  if (which == 1) { points[0] = {h, 0}; points[1] = {h, w}; points[2] = {0, 0}; }  // right
  if (which == 2) { points[0] = {0, h}; points[1] = {w, h}; points[2] = {0, 0}; }  // flip
  // An ASSERT in a helper returns only from the helper; the calling test goes on and reports the
  // failure.
  ASSERT_TRUE(PlgBlt(to.dc(), points, from.dc(), 0, 0, w, h, nullptr, 0, 0));
}

// Each pair is a turn followed by its inverse, and four left turns make a full circle; the 7 x 4
// start is not square, so exchanged sides or a misplaced row would show.
TEST(PlgBlt, OppositeTurnsGiveBackTheStart) {
  Picture start(7, 4, Numbered);
  // Reusing `turned` and `back` is sound because a turn covers every pixel of its destination,
  // leaving nothing from the previous round.
  Picture turned(4, 7), back(7, 4);
  Turn(start, turned, 0);
  Turn(turned, back, 1);
  EXPECT_TRUE(SamePixels(Snapshot(start), back));
  Turn(start, turned, 1);
  Turn(turned, back, 0);
  EXPECT_TRUE(SamePixels(Snapshot(start), back));
  Picture flipped(7, 4);
  Turn(start, flipped, 2);
  Turn(flipped, back, 2);
  EXPECT_TRUE(SamePixels(Snapshot(start), back));
  // Four quarter turns the same way.
  Picture a(4, 7), b(7, 4), c(4, 7), d(7, 4);
  Turn(start, a, 0);
  Turn(a, b, 0);
  Turn(b, c, 0);
  Turn(c, d, 0);
  EXPECT_TRUE(SamePixels(Snapshot(start), d));
}

TEST(PlgBlt, OffsetsOfSourceAndDestination) {
  // A 4 x 3 part of the source at (2, 1), turned right, placed with its corner at (5, 6).
  Picture source(9, 8, Numbered);
  Picture destination(12, 12, [](int, int) { return 0u; });
  // The part's top row runs down column 7 (edge 8 minus one), from row 6 to row 9, giving a
  // 3-wide, 4-high footprint with its corner at (5, 6).
  const POINT points[3] = {{5 + 3, 6}, {5 + 3, 6 + 4}, {5, 6}};
  ASSERT_TRUE(PlgBlt(destination.dc(), points, source.dc(), 2, 1, 4, 3, nullptr, 0, 0));
  // The snapshot only supplies the size; every cell is then zeroed to match the destination's
  // fill.
  Grid expected = Snapshot(destination);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) expected(x, y) = 0;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) expected(5 + 3 - 1 - y, 6 + x) = Numbered(2 + x, 1 + y);
  EXPECT_TRUE(SamePixels(expected, destination));
}

TEST(PlgBlt, ClipsToBothPictures) {
  // The shift moves all three points; the source rectangle may start or end outside the 7 x 6
  // source. The INT_MIN cases sit where nothing can be visible, yet the call must still succeed.
  struct Case { POINT shift; int sourceX, sourceY, width, height; } cases[] = {
      {{-3, -2}, 0, 0, 6, 5},   // destination off the top-left
      {{6, 4}, 0, 0, 6, 5},     // off the bottom-right
      {{1, 1}, -2, -1, 6, 5},   // source rectangle starts outside the source
      {{1, 1}, 3, 2, 6, 5},     // and ends outside it
      {{-4, 5}, 4, -3, 6, 5},   // both
      {{INT_MIN / 2, 0}, 0, 0, 6, 5},
      {{0, 0}, INT_MIN, INT_MIN, 6, 5},
  };
  for (const Orientation& o : kOrientations)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << o.name << " shift " << c.shift.x << "," << c.shift.y << " from "
                                      << c.sourceX << "," << c.sourceY);
      Picture source(7, 6, Numbered);
      Picture destination(9, 8, [](int, int) { return 0x00777777u; });
      POINT points[3];
      o.points(c.width, c.height, points);
      for (POINT& p : points) {
        p.x += c.shift.x;
        p.y += c.shift.y;
      }
      // Starting from the grey fill, a pixel changes only if its source lies inside the 7 x 6
      // source and its landing place lies inside the 9 x 8 destination, so clipping on either side
      // must drop exactly those pixels.
      Grid expected = Snapshot(destination);
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
          // Sums are taken in 64 bits so the oracle stays exact for the extreme coordinates.
          const std::int64_t sx = static_cast<std::int64_t>(c.sourceX) + x, sy = static_cast<std::int64_t>(c.sourceY) + y;
          if (sx < 0 || sy < 0 || sx >= 7 || sy >= 6) continue;
          const POINT p = o.lands(x, y, c.width, c.height);
          const std::int64_t dx = static_cast<std::int64_t>(p.x) + c.shift.x, dy = static_cast<std::int64_t>(p.y) + c.shift.y;
          if (dx < 0 || dy < 0 || dx >= 9 || dy >= 8) continue;
          expected(static_cast<int>(dx), static_cast<int>(dy)) = Numbered(static_cast<int>(sx), static_cast<int>(sy));
        }
      // The call comes after the expected grid is built from the untouched destination, and must
      // return TRUE even when clipping leaves nothing to draw.
      ASSERT_TRUE(PlgBlt(destination.dc(), points, source.dc(), c.sourceX, c.sourceY, c.width, c.height, nullptr, 0, 0));
      EXPECT_TRUE(SamePixels(expected, destination));
    }
}

TEST(PlgBlt, WithinOnePictureReadsTheOriginalPixels) {
  Picture picture(10, 10, Numbered);
  const Grid before = Snapshot(picture);
  // Turn the 6 x 4 block at (1, 2) right, onto (3, 1): the areas overlap.
  const POINT points[3] = {{3 + 4, 1}, {3 + 4, 1 + 6}, {3, 1}};
  ASSERT_TRUE(PlgBlt(picture.dc(), points, picture.dc(), 1, 2, 6, 4, nullptr, 0, 0));
  Grid expected = before;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) expected(3 + 4 - 1 - y, 1 + x) = before(1 + x, 2 + y);
  EXPECT_TRUE(SamePixels(expected, picture));
}

TEST(PlgBlt, OtherParallelogramsAreRefused) {
  Picture source(6, 4, Numbered);
  Picture destination(12, 12, [](int, int) { return 0u; });
  const Grid before = Snapshot(destination);
  // Every accepted form in the orientation table places the source unscaled at a right angle; each
  // entry here breaks that in one way, and the all-zero entry has no area.
  const POINT refused[][3] = {
      {{0, 0}, {12, 0}, {0, 4}},   // twice as wide
      {{0, 0}, {6, 0}, {0, 8}},    // twice as high
      {{0, 0}, {6, 1}, {0, 4}},    // sheared
      {{0, 0}, {6, 0}, {1, 4}},
      {{0, 0}, {6, 0}, {4, 0}},    // both edges along one axis
      {{0, 0}, {0, 6}, {0, 4}},
      {{6, 0}, {12, 6}, {2, 4}},   // turned 45 degrees
      {{0, 0}, {0, 0}, {0, 0}},
      {{0, 0}, {4, 0}, {0, 6}},    // width and height exchanged
  };
  for (const auto& points : refused)
    EXPECT_FALSE(PlgBlt(destination.dc(), points, source.dc(), 0, 0, 6, 4, nullptr, 0, 0))
        << points[1].x << "," << points[1].y << " " << points[2].x << "," << points[2].y;
  // A refused call must leave the destination as it was.
  EXPECT_TRUE(SamePixels(before, destination));
}

TEST(PlgBlt, MalformedCallsFail) {
  Picture source(6, 4, Numbered);
  Picture destination(6, 4, [](int, int) { return 0u; });
  const Grid before = Snapshot(destination);
  const POINT points[3] = {{0, 0}, {6, 0}, {0, 4}};
  // Creating and deleting a context gives a handle that was once valid, so the calls below must
  // tell a stale handle from a live one.
  HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  EXPECT_FALSE(PlgBlt(nullptr, points, source.dc(), 0, 0, 6, 4, nullptr, 0, 0));
  EXPECT_FALSE(PlgBlt(gone, points, source.dc(), 0, 0, 6, 4, nullptr, 0, 0));
  EXPECT_FALSE(PlgBlt(destination.dc(), points, nullptr, 0, 0, 6, 4, nullptr, 0, 0));
  EXPECT_FALSE(PlgBlt(destination.dc(), points, gone, 0, 0, 6, 4, nullptr, 0, 0));
  EXPECT_FALSE(PlgBlt(destination.dc(), nullptr, source.dc(), 0, 0, 6, 4, nullptr, 0, 0));
  // A mask bitmap is refused even though the source and points are valid.
  EXPECT_FALSE(PlgBlt(destination.dc(), points, source.dc(), 0, 0, 6, 4, source.bitmap(), 0, 0));  // masks
  const POINT mirrored[3] = {{0, 0}, {-6, 0}, {0, 4}};
  // A negative width is refused even when the points mirror to match it.
  EXPECT_FALSE(PlgBlt(destination.dc(), mirrored, source.dc(), 0, 0, -6, 4, nullptr, 0, 0));
  EXPECT_FALSE(PlgBlt(destination.dc(), points, source.dc(), 0, 0, 6, -4, nullptr, 0, 0));
  const POINT empty[3] = {{0, 0}, {0, 0}, {0, 4}};
  // A zero width with a degenerate parallelogram succeeds: an empty transfer is not an error, and
  // the check below confirms it drew nothing.
  EXPECT_TRUE(PlgBlt(destination.dc(), empty, source.dc(), 0, 0, 0, 4, nullptr, 0, 0));
  EXPECT_TRUE(SamePixels(before, destination));
}

}  // namespace

namespace {

// Large enough for the streaming path. The destination has one spare column on the left
// so that the turned picture starts off a 16-byte boundary.
TEST(PlgBlt, LargeTurnsPlaceEachPixel) {
  const int w = 2063, h = 2047;  // destination rows of 2048 and 2064 pixels: whole lines
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(w) * h);
  // Values are the pixel index masked to 24 bits; 2063 x 2047 is 4,222,961 pixels, under 2^24, so
  // every source pixel is distinct.
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<std::uint32_t>(i & 0xFFFFFF);
  HDC source = CreateCompatibleDC(nullptr), destination = CreateCompatibleDC(nullptr);
  // The comparison below reads raw pixels and matches them against `bits` directly, bypassing
  // GetPixel.
  HBITMAP sourceBitmap = CreateBitmap(w, h, 1, 32, bits.data());
  ASSERT_NE(sourceBitmap, nullptr);
  HGDIOBJ oldSource = SelectObject(source, sourceBitmap);
  for (const Orientation& o : kOrientations) {
    SCOPED_TRACE(o.name);
    // The extra column is the spare one on the left; with `swapsSize` the turned picture is 2047 +
    // 1 wide.
    const int dw = (o.swapsSize ? h : w) + 1, dh = o.swapsSize ? w : h;
    // The spare column is left as this call makes it and is expected to read 0 at the end of the
    // loop.
    HBITMAP destinationBitmap = CreateBitmap(dw, dh, 1, 32, nullptr);
    ASSERT_NE(destinationBitmap, nullptr);
    HGDIOBJ oldDestination = SelectObject(destination, destinationBitmap);
    POINT points[3];
    o.points(w, h, points);
    // Moving every point one column right places the turned picture in columns 1 onward, off the
    // 16-byte boundary.
    for (POINT& p : points) p.x += 1;
    ASSERT_TRUE(PlgBlt(destination, points, source, 0, 0, w, h, nullptr, 0, 0));
    // Raw pixels are indexed row by row with `dw` pixels per row, so a landing place (x, y) is at
    // y * dw + x + 1.
    const auto* d = brisvo::gdi::FindBitmap(destinationBitmap)->Pixels();
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const POINT p = o.lands(x, y, w, h);
        // `wrong` counts every mismatch but only the first three are reported, so a systematic
        // error does not flood the log.
        if (d[static_cast<std::size_t>(p.y) * dw + p.x + 1] != bits[static_cast<std::size_t>(y) * w + x] &&
            wrong++ < 3)
          ADD_FAILURE() << x << "," << y << " -> " << p.x << "," << p.y;
      }
    EXPECT_EQ(wrong, 0);
    for (int y = 0; y < dh; ++y) EXPECT_EQ(d[static_cast<std::size_t>(y) * dw], 0u) << "spare column, row " << y;
    SelectObject(destination, oldDestination);
    // Deleting each destination inside the loop keeps only one of these large bitmaps alive at a
    // time.
    DeleteObject(destinationBitmap);
  }
  SelectObject(source, oldSource);
  DeleteObject(sourceBitmap);
  DeleteDC(source);
  DeleteDC(destination);
}

}  // namespace
