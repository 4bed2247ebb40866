// The view window: scroll ranges that follow the view size, painting the working copy
// at the scroll offset over the background colour, and its command dispatch.
#include "resources/commands.h"
#include "shell_fixture.h"
#include "state/background_brush.h"
#include "view/view_routines.h"

namespace {

using namespace shell_fixture;

using ViewWindow = ShellTest;

// The test picture: 10 x 10 blocks, each coloured by its column and row.
COLORREF BlockColour(int x, int y) { return RGB((x / 10) % 256, (y / 10) % 256, 77); }

// Makes a working copy of `width` x `height` holding the test picture.
void MakeWorkingCopy(int width, int height) {
  // The working DC and bitmap are made compatible with the view window's DC, which is released as
  // soon as they exist.
  HDC windowDC = GetDC(view.viewWindow);
  view.workingDC = CreateCompatibleDC(windowDC);
  view.workingBitmap = CreateCompatibleBitmap(windowDC, width, height);
  SelectObject(view.workingDC, view.workingBitmap);
  ReleaseDC(view.viewWindow, windowDC);
  // Fills 10 x 10 blocks; e.g. the block at (20, 30) gets RGB(2, 3, 77), and blocks running past
  // the width or height are clipped by the bitmap.
  for (int y = 0; y < height; y += 10) {
    for (int x = 0; x < width; x += 10) {
      HBRUSH brush = CreateSolidBrush(BlockColour(x, y));
      RECT block{x, y, x + 10, y + 10};
      FillRect(view.workingDC, &block, brush);
      DeleteObject(brush);
    }
  }
  // The view size must match the bitmap, since RefreshScrollRanges sets the bars from viewWidth
  // and viewHeight.
  view.viewWidth = width;
  view.viewHeight = height;
  view.saveBitmap = view.workingBitmap;
}

void ReleaseWorkingCopy() {
  // The DC goes before the bitmap selected into it; both handles are then nulled so later checks
  // see no picture.
  if (view.workingDC) DeleteDC(view.workingDC);
  if (view.workingBitmap) DeleteObject(view.workingBitmap);
  view.workingDC = nullptr;
  view.workingBitmap = nullptr;
}

// A point of the view's client area, as the screen shows it.
COLORREF ViewPixel(int x, int y) {
  POINT p{x, y};
  // ScreenPixel reads the headless screen, so the client point is moved to screen coordinates
  // first.
  ClientToScreen(view.viewWindow, &p);
  return ScreenPixel(p.x, p.y);
}

SCROLLINFO Bar(int bar) {
  // fMask asks for range, page and position; if GetScrollInfo fills nothing, the fields stay zero.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(view.viewWindow, bar, &info);
  return info;
}

TEST_F(ViewWindow, WithNoPictureTheRangesAreEmptyAndNothingCoversTheBackground) {
  SCROLLINFO horizontal{}, vertical{};
  RECT client{};
  // Starts non-black so a step that never ran cannot pass the black check.
  COLORREF corner = 1;
  EXPECT_EQ(Run({Do([&] {
              horizontal = Bar(SB_HORZ);
              vertical = Bar(SB_VERT);
              GetClientRect(view.viewWindow, &client);
              corner = ViewPixel(0, 0);
            })}),
            0);
  // The ranges are 0 to 0 (the bars keep the page inside the range) and no bar takes room.
  EXPECT_EQ(horizontal.nMin, 0);
  EXPECT_EQ(horizontal.nMax, 0);
  EXPECT_EQ(vertical.nMin, 0);
  EXPECT_EQ(vertical.nMax, 0);
  const RECT window = ScreenRectOf(view.viewWindow);
  // Client size equal to window size means neither bar takes room.
  EXPECT_EQ(client.right, window.right - window.left);
  EXPECT_EQ(client.bottom, window.bottom - window.top);
  EXPECT_EQ(view.clientWidth, client.right);
  EXPECT_EQ(view.clientHeight, client.bottom);
  EXPECT_EQ(corner, RGB(0, 0, 0));
}

TEST_F(ViewWindow, ALargePictureScrollsAndPaintsAtTheScrollOffset) {
  SCROLLINFO horizontal{}, vertical{};
  RECT client{};
  std::vector<std::pair<COLORREF, COLORREF>> seen;  // (shown, expected)
  auto look = [&](int scrollX, int scrollY) {
    // Each sample must show the picture pixel at the sample plus the scroll offset; e.g. (5, 5) at
    // offset (100, 50) reads picture pixel (105, 55), RGB(10, 5, 77).
    for (POINT p : {POINT{5, 5}, POINT{15, 25}, POINT{333, 222}, POINT{client.right - 3, client.bottom - 3}})
      seen.emplace_back(ViewPixel(p.x, p.y), BlockColour(p.x + scrollX, p.y + scrollY));
  };
  EXPECT_EQ(Run({Do([] {
                   MakeWorkingCopy(1500, 1000);
                   RefreshScrollRanges(view.viewWindow);
                   RepaintView(view.viewWindow);
                 }),
                 Do([&] {
                   horizontal = Bar(SB_HORZ);
                   vertical = Bar(SB_VERT);
                   GetClientRect(view.viewWindow, &client);
                   look(0, 0);
                   // The bar positions are set directly; the later checks expect
                   // view.horizontalPos and verticalPos to follow them and the repaint to draw at
                   // that offset.
                   SetScrollPos(view.viewWindow, SB_HORZ, 100, TRUE);
                   SetScrollPos(view.viewWindow, SB_VERT, 50, TRUE);
                   RepaintView(view.viewWindow);
                 }),
                 Do([&] { look(100, 50); })}),
            0);
  // Both bars take room; the ranges run to the view size, the pages are the client size.
  EXPECT_EQ(horizontal.nMax, 1500);
  EXPECT_EQ(horizontal.nPage, static_cast<UINT>(client.right));
  EXPECT_EQ(vertical.nMax, 1000);
  EXPECT_EQ(vertical.nPage, static_cast<UINT>(client.bottom));
  EXPECT_LT(client.right, 1024);
  EXPECT_EQ(view.horizontalPos, 100);
  EXPECT_EQ(view.verticalPos, 50);
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].first, seen[i].second) << i;
  ReleaseWorkingCopy();
}

TEST_F(ViewWindow, ASmallPictureSitsTopLeftOnTheBackgroundColour) {
  COLORREF inside = 0, outside = 0, insideAfter = 0, outsideAfter = 0;
  bool barsShown = true;
  EXPECT_EQ(Run({Do([] {
                   MakeWorkingCopy(300, 200);
                   RefreshScrollRanges(view.viewWindow);
                   RepaintView(view.viewWindow);
                 }),
                 Do([&] {
                   inside = ViewPixel(295, 195);
                   // Just right of the 300-pixel-wide picture.
                   outside = ViewPixel(305, 100);
                   RECT client, window = ScreenRectOf(view.viewWindow);
                   GetClientRect(view.viewWindow, &client);
                   // Any gap between client and window size would mean a bar was shown; a 300 x
                   // 200 picture must fit without one.
                   barsShown =
                       client.right != window.right - window.left || client.bottom != window.bottom - window.top;
                   view.backgroundRed = 10;
                   view.backgroundGreen = 20;
                   view.backgroundBlue = 30;
                   // The brush is rebuilt from the three colour fields before the repaint, which
                   // must then show the new colour.
                   RebuildBackgroundBrush(view.viewWindow);
                   RepaintView(view.viewWindow);
                 }),
                 Do([&] {
                   insideAfter = ViewPixel(295, 195);
                   // Just below the 200-pixel-high picture.
                   outsideAfter = ViewPixel(100, 205);
                 })}),
            0);
  EXPECT_EQ(inside, BlockColour(295, 195));
  EXPECT_EQ(outside, RGB(0, 0, 0));
  EXPECT_FALSE(barsShown);
  EXPECT_EQ(insideAfter, BlockColour(295, 195));
  EXPECT_EQ(outsideAfter, RGB(10, 20, 30));
  ReleaseWorkingCopy();
}

TEST_F(ViewWindow, TheRangeHoldsOneMoreUnitThanThePicture) {
  int highest = -1;
  SCROLLINFO horizontal{};
  RECT client{};
  // Sizing the frame to 200 x 500 gives the view a 200-pixel-wide client, as checked below.
  EXPECT_EQ(Run({Do([this] { screen->ResizeWindow(DisplayIdOf(view.frameWindow), 200, 500); }), Do([&] {
                   // A 300-pixel-wide picture in a 200-pixel-wide view.
                   view.viewWidth = 300;
                   view.viewHeight = 100;
                   RefreshScrollRanges(view.viewWindow);
                   GetClientRect(view.viewWindow, &client);
                   horizontal = Bar(SB_HORZ);
                   // The position is clamped to nMax - nPage + 1: 300 - 200 + 1 = 101, so the
                   // range 0 to 300 holds 301 units, one more than the picture's width.
                   SetScrollPos(view.viewWindow, SB_HORZ, 1000, FALSE);
                   highest = GetScrollPos(view.viewWindow, SB_HORZ);
                   // Reset so nothing after this step sees a picture size without a working copy
                   // behind it.
                   view.viewWidth = view.viewHeight = 0;
                 })}),
            0);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(horizontal.nMax, 300);
  EXPECT_EQ(horizontal.nPage, 200u);
  EXPECT_EQ(highest, 101);
}

TEST_F(ViewWindow, AnIdThatIsNoCommandDoesNothing) {
  LRESULT results = 0;
  std::string title;
  EXPECT_EQ(Run({Do([&] {
              // 12345 is no command id; the view must return 0 and leave the title, working copy
              // and view size untouched.
              results = SendMessageA(view.viewWindow, WM_COMMAND, MAKEWPARAM(12345, 0), 0);
              title = TextOf(view.frameWindow);
            })}),
            0);
  EXPECT_EQ(results, 0);
  EXPECT_EQ(title, "Brisvo Viewer - - See Through My Eyes !");
  EXPECT_EQ(view.workingDC, nullptr);
  EXPECT_EQ(view.viewWidth, 0);
}

TEST_F(ViewWindow, SaveAsAsksForAFileNameLikeSave) {
  bool asked = false;
  // Save As must bring up a shown window titled "Save As"; Escape closes it, and the last step
  // waits for the frame to be active again so the test ends with the dialog gone.
  EXPECT_EQ(Run({Command(MAKEWPARAM(IDM_SAVE_AS, 0)), Until([&] {
                   asked = ShownWindowTitled("Save As") != nullptr;
                   return asked;
                 }),
                 Key(VK_ESCAPE), Until([] { return GetActiveWindow() == view.frameWindow; })}),
            0);
  EXPECT_TRUE(asked);
}

}  // namespace
