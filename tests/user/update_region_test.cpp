// Update regions as regions: separate invalidations paint and present only themselves,
// ValidateRect cuts holes, and ScrollWindow moves the pixels on screen, carries a pending
// update region with them and leaves only the uncovered strip to paint.
#include <string>
#include <vector>

#include "user_fixture.h"

namespace brisvo::user::testing {
namespace {

// ---- A window that fills its whole paint area with one colour ----

COLORREF fillColour = RGB(0, 255, 0);
int fillPaints = 0;

// FillWhole fills the whole client rectangle on every paint, so the screen shows which pixels were
// repainted: green is still the set-up paint, and yellow was painted after set-up, once SetUp
// switches the colour.
LRESULT CALLBACK FillWhole(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // A fresh brush is made on each paint, so a change to fillColour between paints shows on the
    // next one; it is deleted before EndPaint.
    HBRUSH brush = CreateSolidBrush(fillColour);
    FillRect(dc, &client, brush);  // the paint clip keeps it to the update region
    DeleteObject(brush);
    EndPaint(window, &paint);
    ++fillPaints;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A visible 200 x 100 popup at the screen origin; the tests read ScreenPixel at the same
// coordinates they pass as client coordinates.
class UpdateRegionTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // The colour and counter are shared globals, so they are reset here before the window exists
    // and its first paint can use them.
    fillColour = RGB(0, 255, 0);
    fillPaints = 0;
    ASSERT_NE(RegisterTestClass("FillWhole", FillWhole), 0);
    window = CreateWindowExA(0, "FillWhole", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // The first pump delivers the initial paint, so every client pixel is green before the colour
    // switches.
    Pump();
    fillColour = RGB(255, 255, 0);  // what a repaint shows from now on
    // Zeroed after that first paint, so each test counts only the paints it causes itself.
    fillPaints = 0;
  }
  // A running total of presented pixels; tests take the difference across one Pump.
  std::int64_t Presented() const { return Screen().PresentedPixelCount(); }
  // Reads the window record's update region itself, so tests can see its separate rectangles and
  // not only the bounds GetUpdateRect gives.
  const gdi::RectRegion& Update() const { return FindWindowRecord(window)->update; }
  HWND window = nullptr;
};

TEST_F(UpdateRegionTest, DisjointInvalidationsPaintAndPresentOnlyThemselves) {
  const RECT left{10, 10, 30, 30};
  const RECT right{150, 60, 190, 90};
  InvalidateRect(window, &left, FALSE);
  InvalidateRect(window, &right, FALSE);
  // The two rectangles stay two, not merged into their 180 x 80 bounding box.
  EXPECT_EQ(Update().Rects().size(), 2u);
  RECT bounds;
  ASSERT_TRUE(GetUpdateRect(window, &bounds, FALSE));  // GetUpdateRect reports the bounds
  EXPECT_EQ(bounds.left, 10);
  // The bounds run from 10 (left rectangle) to 90 (bottom of the right one), enclosing both.
  EXPECT_EQ(bounds.bottom, 90);

  const std::int64_t before = Presented();
  Pump();
  // One WM_PAINT covers both rectangles.
  EXPECT_EQ(fillPaints, 1);
  // 20 x 20 = 400 plus 40 x 30 = 1200 gives 1600 pixels, against 14400 for the bounding box.
  EXPECT_EQ(Presented() - before, 20 * 20 + 40 * 30);
  EXPECT_EQ(ScreenPixel(10, 10), RGB(255, 255, 0));
  EXPECT_EQ(ScreenPixel(189, 89), RGB(255, 255, 0));
  EXPECT_EQ(ScreenPixel(100, 50), RGB(0, 255, 0));  // between them: not painted again
  // Right and bottom edges are exclusive, so (30, 30) lies just outside the left rectangle.
  EXPECT_EQ(ScreenPixel(30, 30), RGB(0, 255, 0));
}

TEST_F(UpdateRegionTest, LShapedInvalidationPaintsTheLOnly) {
  const RECT top{0, 0, 200, 10};
  const RECT side{0, 10, 10, 100};
  InvalidateRect(window, &top, FALSE);
  InvalidateRect(window, &side, FALSE);
  const std::int64_t before = Presented();
  Pump();
  // 200 x 10 = 2000 for the top band plus 10 x 90 = 900 for the side, which starts at row 10 so
  // the shared corner is counted once: 2900.
  EXPECT_EQ(Presented() - before, 200 * 10 + 10 * 90);
  EXPECT_EQ(ScreenPixel(5, 95), RGB(255, 255, 0));
  EXPECT_EQ(ScreenPixel(195, 5), RGB(255, 255, 0));
  // (100, 50) is inside the L's bounding box but not in the L.
  EXPECT_EQ(ScreenPixel(100, 50), RGB(0, 255, 0));
}

// One ValidateRect case: the rectangle validated after the whole client is invalidated, the update
// area expected to remain, a point in the hole that must stay green and a point next to it that
// must turn yellow.
struct HoleCase {
  std::string name;
  RECT validated;
  std::int64_t pixelsLeft;
  POINT inHole;    // left alone by the paint
  POINT painted;   // painted again
};

class ValidateRectHoles : public UpdateRegionTest, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(ValidateRectHoles, PaintLeavesTheValidatedPartAlone) {
  const HoleCase& c = GetParam();
  // The whole client is invalidated without erasing, so only FillWhole's own fill changes pixels.
  InvalidateRect(window, nullptr, FALSE);
  ValidateRect(window, &c.validated);
  EXPECT_EQ(Update().PixelCount(), c.pixelsLeft);
  EXPECT_FALSE(Update().Contains(c.inHole));
  const std::int64_t before = Presented();
  Pump();
  // Exactly the update region is presented, not the whole 20000-pixel client.
  EXPECT_EQ(Presented() - before, c.pixelsLeft);
  EXPECT_EQ(ScreenPixel(c.inHole.x, c.inHole.y), RGB(0, 255, 0));
  EXPECT_EQ(ScreenPixel(c.painted.x, c.painted.y), RGB(255, 255, 0));
}

// Validated rectangles are clipped to the client: CornerCutAway's 150..250 x 50..150 removes only
// 50 x 50, leaving 17500, and WholeBandAcross's band removes 200 x 20, leaving two bands of 200 x
// 80 in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateRectHoles,
    ::testing::Values(HoleCase{"HoleInTheMiddle", {80, 40, 120, 60}, 200 * 100 - 40 * 20, {100, 50}, {79, 50}},
                      HoleCase{"NotchInTheTopEdge", {80, 0, 120, 30}, 200 * 100 - 40 * 30, {100, 0}, {100, 30}},
                      HoleCase{"CornerCutAway", {150, 50, 250, 150}, 200 * 100 - 50 * 50, {199, 99}, {149, 99}},
                      HoleCase{"WholeBandAcross", {-10, 40, 300, 60}, 200 * 80, {0, 45}, {0, 39}}),
    [](const ::testing::TestParamInfo<HoleCase>& info) { return info.param.name; });

// ValidateRect with no rectangle validates the whole client, even after a hole was cut, so
// GetUpdateRect reports nothing and no paint follows.
TEST_F(UpdateRegionTest, ValidatingEverythingLeavesNothingToPaint) {
  InvalidateRect(window, nullptr, TRUE);
  const RECT hole{50, 20, 60, 30};
  ValidateRect(window, &hole);
  ValidateRect(window, nullptr);
  RECT bounds;
  EXPECT_FALSE(GetUpdateRect(window, &bounds, FALSE));
  Pump();
  EXPECT_EQ(fillPaints, 0);
}

// Which of ScrollWindow's scroll and clip rectangles get the 100 x 100 area, which covers only
// part of the 200-wide client.
struct RefusedScroll {
  std::string name;
  bool withRect;
  bool withClip;
};

class ScrollWindowRefuses : public UpdateRegionTest, public ::testing::WithParamInterface<RefusedScroll> {};

// ScrollWindow with either rectangle fails, copies nothing and invalidates nothing.
TEST_P(ScrollWindowRefuses, PartOfTheClientAreaAndMovesNothing) {
  const RefusedScroll& c = GetParam();
  HDC dc = GetDC(window);
  // A red marker pixel; a 10-row scroll would have copied it to (50, 60).
  SetPixel(dc, 50, 50, RGB(255, 0, 0));
  ReleaseDC(window, dc);
  const RECT area{0, 0, 100, 100};
  EXPECT_FALSE(ScrollWindow(window, 0, 10, c.withRect ? &area : nullptr, c.withClip ? &area : nullptr));
  dc = GetDC(window);
  EXPECT_EQ(GetPixel(dc, 50, 50), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 50, 60), RGB(0, 255, 0));
  ReleaseDC(window, dc);
  EXPECT_TRUE(Update().Empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollWindowRefuses,
                         ::testing::Values(RefusedScroll{"ScrollRectangle", true, false},
                                           RefusedScroll{"ClipRectangle", false, true},
                                           RefusedScroll{"Both", true, true}),
                         [](const ::testing::TestParamInfo<RefusedScroll>& info) { return info.param.name; });

// ---- A child that shows part of a large picture, as the view does ----

constexpr int kPictureSize = 1000;
constexpr int kTopWidth = 400, kTopHeight = 300;
// Top-left corner of the child in the top-level's client; with the top-level at the screen origin
// these are also screen coordinates.
constexpr RECT kChild{50, 40, 350, 240};  // 300 x 200, in the top-level's client area
constexpr int kChildWidth = 300, kChildHeight = 200;

// Memory DC that holds the 1000 x 1000 picture; the child copies from it on every paint.
HDC pictureDC = nullptr;
// The picture point shown at the child's (0, 0); SetUp starts it at (300, 300), so the largest
// cases stay inside the picture, e.g. a 350-pixel sideways scroll moves x to 650, whose 300-wide
// view ends at 950.
POINT scrollOffset{0, 0};
int childPaints = 0;

// Red follows the column and green the row, each stepping by one until it wraps, so a pixel
// shifted by one row or column almost always has a different colour.
COLORREF PictureColour(int x, int y) { return RGB(x % 251, y % 241, (x / 7 + y / 5) % 256); }

// Each paint copies the whole 300 x 200 view at the current offset; the paint clip decides which
// part of it reaches the screen.
LRESULT CALLBACK ShowPicture(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    BitBlt(dc, 0, 0, kChildWidth, kChildHeight, pictureDC, scrollOffset.x, scrollOffset.y, SRCCOPY);
    EndPaint(window, &paint);
    ++childPaints;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class ChildScrollTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // Set before the windows exist, so the first paint already shows the picture at (300, 300).
    scrollOffset = POINT{300, 300};
    childPaints = 0;
    HDC screen = GetDC(nullptr);
    pictureDC = CreateCompatibleDC(screen);
    picture = CreateCompatibleBitmap(screen, kPictureSize, kPictureSize);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(picture, nullptr);
    SelectObject(pictureDC, picture);
    // The bitmap's pixels are written directly, row-major, so index y * 1000 + x is pixel (x, y).
    gdi::Bitmap* bits = gdi::FindBitmap(picture);
    for (int y = 0; y < kPictureSize; ++y)
      for (int x = 0; x < kPictureSize; ++x)
        bits->Pixels()[static_cast<std::size_t>(y) * kPictureSize + x] = gdi::PixelFromColorref(PictureColour(x, y));

    ASSERT_NE(RegisterTestClass("FillWhole", FillWhole), 0);
    ASSERT_NE(RegisterTestClass("PictureChild", ShowPicture), 0);
    // A dark blue parent, so that parent pixels around the child can be told apart from the
    // picture.
    fillColour = RGB(0, 0, 128);
    top = CreateWindowExA(0, "FillWhole", "", WS_POPUP | WS_VISIBLE, 0, 0, kTopWidth, kTopHeight, nullptr,
                          nullptr, nullptr, nullptr);
    child = CreateWindowExA(0, "PictureChild", "", WS_CHILD | WS_VISIBLE, kChild.left, kChild.top, kChildWidth,
                            kChildHeight, top, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    // Paints both windows; childPaints is then zeroed so tests count only their own repaints.
    Pump();
    childPaints = 0;
  }
  void TearDown() override {
    // The windows are closed before the DC and bitmap they paint from are deleted.
    UserTest::TearDown();
    DeleteDC(pictureDC);
    DeleteObject(picture);
  }

  // Scrolls the way the view does: the offset changes, then the pixels follow.
  void Scroll(int dx, int dy) {
    // The offset moves opposite to the scroll: dy -16 takes it from 300 to 316. It changes before
    // ScrollWindow, so the paint of the uncovered strip already copies from the new offset.
    scrollOffset.x -= dx;
    scrollOffset.y -= dy;
    EXPECT_TRUE(ScrollWindow(child, dx, dy, nullptr, nullptr));
  }

  // How many of the child's screen pixels differ from the picture at the current offset.
  int WrongPixels() const {
    // Compares each of the child's 60000 screen pixels with the picture at the current offset;
    // zero means the screen shows exactly the view.
    const display::ScreenImage image = Screen().Snapshot();
    const gdi::Surface shown = gdi::FindBitmap(picture)->AsSurface();
    int wrong = 0;
    for (int y = 0; y < kChildHeight; ++y)
      for (int x = 0; x < kChildWidth; ++x)
        if (image.At(kChild.left + x, kChild.top + y) != shown.Row(y + scrollOffset.y)[x + scrollOffset.x]) ++wrong;
    return wrong;
  }

  const gdi::RectRegion& Update() const { return FindWindowRecord(child)->update; }

  HBITMAP picture = nullptr;
  HWND top = nullptr;
  HWND child = nullptr;
};

TEST_F(ChildScrollTest, StartsShowingThePicture) { EXPECT_EQ(WrongPixels(), 0); }

// One scroll sequence: the ScrollWindow steps and the area of the update region they must leave.
struct ScrollCase {
  std::string name;
  std::vector<POINT> steps;        // ScrollWindow calls before one paint
  std::int64_t uncoveredPixels;   // the update region they leave
};

class ChildScrolls : public ChildScrollTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ChildScrolls, RepaintOnlyTheUncoveredPartAndPresentOnlyTheChild) {
  const ScrollCase& c = GetParam();
  const std::int64_t before = Screen().PresentedPixelCount();
  // All steps run before any paint, so pending update regions from earlier steps are moved by
  // later ones.
  for (const POINT& step : c.steps) Scroll(step.x, step.y);
  EXPECT_EQ(Update().PixelCount(), c.uncoveredPixels);
  // A single strip, or an L after a vertical and a horizontal step, needs at most two rectangles.
  EXPECT_LE(Update().Rects().size(), 2u);
  Pump();
  EXPECT_EQ(childPaints, 1);
  EXPECT_EQ(WrongPixels(), 0);
  // The moved pixels and the strip: at most the child, never the whole window.
  const std::int64_t presented = Screen().PresentedPixelCount() - before;
  EXPECT_GE(presented, c.uncoveredPixels);
  // Each step presents at most the child's 300 x 200 client, so the total is bounded by steps
  // times 60000.
  EXPECT_LE(presented, std::int64_t{kChildWidth} * kChildHeight * static_cast<std::int64_t>(c.steps.size()));
  EXPECT_EQ(ScreenPixel(10, 10), RGB(0, 0, 128));  // the parent around the child is untouched
}

// TwoScrollsThatCancel: -10 leaves rows 190..200 pending, +10 carries them out below the client
// and uncovers rows 0..10, so 3000. DownThenRightMakesAnL: 10 full rows plus 20 columns over the
// other 190 rows, 3000 + 3800. Scrolls of at least the client size uncover all 60000 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChildScrolls,
    ::testing::Values(
        ScrollCase{"OneLineDown", {{0, -1}}, kChildWidth * 1},
        ScrollCase{"OnePageUp", {{0, 150}}, kChildWidth * 150},
        ScrollCase{"TwoScrollsTheSameWay", {{0, -10}, {0, -15}}, kChildWidth * 25},
        ScrollCase{"TwoScrollsThatCancel", {{0, -10}, {0, 10}}, kChildWidth * 10},
        ScrollCase{"DownThenRightMakesAnL", {{0, -10}, {-20, 0}}, kChildWidth * 10 + 20 * (kChildHeight - 10)},
        ScrollCase{"Diagonal", {{7, 9}}, kChildWidth * 9 + 7 * (kChildHeight - 9)},
        ScrollCase{"ExactlyTheClientHeight", {{0, -kChildHeight}}, kChildWidth * kChildHeight},
        ScrollCase{"LargerThanTheClient", {{0, -250}}, kChildWidth * kChildHeight},
        ScrollCase{"LargerThanTheClientSideways", {{-350, 0}}, kChildWidth * kChildHeight}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

TEST_F(ChildScrollTest, OneScrollStepPresentsTheChildNotTheWindow) {
  const std::int64_t before = Screen().PresentedPixelCount();
  Scroll(0, -16);
  Pump();
  // 184 rows moved and 16 rows painted: the child's client area, once.
  EXPECT_EQ(Screen().PresentedPixelCount() - before, std::int64_t{kChildWidth} * kChildHeight);
  EXPECT_EQ(WrongPixels(), 0);
}

TEST_F(ChildScrollTest, PendingUpdateRegionMovesWithTheContent) {
  // A block of the picture changes and is invalidated, then the view scrolls before the
  // paint: the changed block must be painted at its new place, all of it.
  const RECT changedInClient{100, 120, 140, 160};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // The same block in picture coordinates: at offset (300, 300) it is 400..440 x 420..460.
  const RECT changedInPicture{changedInClient.left + scrollOffset.x, changedInClient.top + scrollOffset.y,
                              changedInClient.right + scrollOffset.x, changedInClient.bottom + scrollOffset.y};
  FillRect(pictureDC, &changedInPicture, red);
  DeleteObject(red);
  InvalidateRect(child, &changedInClient, FALSE);

  // Scrolling up 30 carries the pending block from rows 120..160 to 90..130 and uncovers rows
  // 170..200, the two rectangles expected.
  Scroll(0, -30);
  gdi::RectRegion expected{RECT{100, 90, 140, 130}};
  expected.Union(RECT{0, kChildHeight - 30, kChildWidth, kChildHeight});
  EXPECT_EQ(Update(), expected);
  Pump();
  EXPECT_EQ(childPaints, 1);
  EXPECT_EQ(WrongPixels(), 0);
  // Child point (120, 100) lies in the moved block, so it must show the red fill at the block's
  // new place.
  EXPECT_EQ(ScreenPixel(kChild.left + 120, kChild.top + 100), RGB(255, 0, 0));
}

TEST_F(ChildScrollTest, PendingUpdateRegionScrolledOutOfTheClientIsDropped) {
  const RECT nearTop{0, 0, kChildWidth, 5};
  InvalidateRect(child, &nearTop, FALSE);
  // The strip 0..5 moves to -20..-15, outside the client, so nothing of it stays and only the
  // uncovered bottom 20 rows remain.
  Scroll(0, -20);
  EXPECT_EQ(Update(), (gdi::RectRegion{RECT{0, kChildHeight - 20, kChildWidth, kChildHeight}}));
  Pump();
  EXPECT_EQ(WrongPixels(), 0);
}

}  // namespace
}  // namespace brisvo::user::testing
