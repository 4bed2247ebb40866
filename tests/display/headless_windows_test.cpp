/*
 * Tests the headless display's window stack and compositing. Top-level windows stack in creation
 * order, and Raise moves a window to the top together with the windows it owns. Showing and hiding
 * change the stack and move focus. Present copies only the damaged rectangles of a caller's
 * surface into that window's own image. Snapshot composites the shown windows, bottom to top, over
 * the desktop colour at their screen bounds. Tests build their surfaces from Picture. Id 0 means
 * "no window", and the display ignores calls on unknown ids.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display/headless/headless_display.h"

namespace {

using brisvo::display::HeadlessDisplay;
using brisvo::display::ResetHeadless;
using brisvo::display::TopLevelId;
using brisvo::display::TopLevelRequest;
using brisvo::gdi::Pixel;
using brisvo::gdi::Surface;

// A window-sized picture the test fills itself.
struct Picture {
  // Pixels are stored row by row, with each row exactly width pixels long.
  Picture(int w, int h, Pixel fill) : pixels(static_cast<std::size_t>(w) * h, fill), width(w), height(h) {}
  // The Surface points into this Picture's vector, so it must not outlive the Picture or be used
  // after the vector is resized.
  Surface AsSurface() { return Surface{pixels.data(), width, height, width}; }
  // No bounds check: x and y must lie inside the picture.
  void Set(int x, int y, Pixel p) { pixels[static_cast<std::size_t>(y) * width + x] = p; }
  std::vector<Pixel> pixels;
  int width;
  int height;
};

// An owner of 0 leaves the window unowned.
TopLevelRequest Request(RECT bounds, TopLevelId owner = 0) {
  TopLevelRequest request;
  request.bounds = bounds;
  request.title = "window";
  request.owner = owner;
  return request;
}

// TopLevels lists windows from the bottom of the stack to the top, so the last id is the topmost.
std::vector<TopLevelId> Order(const HeadlessDisplay& display) {
  std::vector<TopLevelId> ids;
  for (const auto& info : display.TopLevels()) ids.push_back(info.id);
  return ids;
}

class HeadlessWindows : public ::testing::Test {
 protected:
  HeadlessDisplay& display = ResetHeadless();
};

TEST_F(HeadlessWindows, ScreenIsDefaultSizeAndWorkAreaIsWholeScreen) {
  EXPECT_EQ(display.ScreenSize().cx, 1024);
  EXPECT_EQ(display.ScreenSize().cy, 768);
  const RECT area = display.WorkArea();
  EXPECT_EQ(area.left, 0);
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 1024);
  EXPECT_EQ(area.bottom, 768);

  // ResetHeadless with a size replaces the display, and the snapshot follows the new screen size.
  HeadlessDisplay& small = ResetHeadless(320, 200);
  EXPECT_EQ(small.ScreenSize().cx, 320);
  EXPECT_EQ(small.Snapshot().width, 320);
  EXPECT_EQ(small.Snapshot().height, 200);
}

TEST_F(HeadlessWindows, NewWindowsStackInCreationOrderAndRaiseMovesToTop) {
  const TopLevelId a = display.CreateTopLevel(Request({0, 0, 10, 10}));
  const TopLevelId b = display.CreateTopLevel(Request({0, 0, 10, 10}));
  const TopLevelId c = display.CreateTopLevel(Request({0, 0, 10, 10}));
  // Ids start above 0, which the display uses to mean "no window", as in TopmostVisible and
  // WindowAt.
  EXPECT_NE(a, 0u);
  EXPECT_EQ(Order(display), (std::vector<TopLevelId>{a, b, c}));

  // Raise moves the window to the end of the stack and gives it focus.
  display.Raise(a);
  EXPECT_EQ(Order(display), (std::vector<TopLevelId>{b, c, a}));
  EXPECT_EQ(display.Focused(), a);

  display.Raise(a);  // already on top: nothing moves
  EXPECT_EQ(Order(display), (std::vector<TopLevelId>{b, c, a}));

  display.DestroyTopLevel(c);
  EXPECT_EQ(Order(display), (std::vector<TopLevelId>{b, a}));
  // A destroyed window leaves the stack, and Find then returns an empty optional.
  EXPECT_FALSE(display.Find(c).has_value());
}

TEST_F(HeadlessWindows, OwnedWindowsStayAboveTheirOwnerWhenItIsRaised) {
  const TopLevelId frame = display.CreateTopLevel(Request({0, 0, 100, 100}));
  const TopLevelId dialog = display.CreateTopLevel(Request({10, 10, 50, 50}, frame));
  const TopLevelId box = display.CreateTopLevel(Request({20, 20, 40, 40}, dialog));
  const TopLevelId other = display.CreateTopLevel(Request({0, 0, 100, 100}));
  EXPECT_EQ(display.Find(box)->owner, dialog);

  // Frame owns dialog, and dialog owns box. Raising frame carries the whole chain above other,
  // keeping owners below the windows they own.
  display.Raise(frame);
  EXPECT_EQ(Order(display), (std::vector<TopLevelId>{other, frame, dialog, box}));
  EXPECT_EQ(display.Focused(), frame);

  display.Raise(other);
  display.Raise(dialog);  // brings what it owns, not its owner
  EXPECT_EQ(Order(display), (std::vector<TopLevelId>{frame, other, dialog, box}));
}

TEST_F(HeadlessWindows, ShowingAHiddenWindowPutsItOnTopAndHidingMovesFocus) {
  const TopLevelId a = display.CreateTopLevel(Request({0, 0, 10, 10}));
  const TopLevelId b = display.CreateTopLevel(Request({0, 0, 10, 10}));
  // Created windows start hidden, so there is no topmost visible window yet.
  EXPECT_EQ(display.TopmostVisible(), 0u);
  display.SetVisible(b, true);
  display.SetVisible(a, true);
  // Each window goes on top when shown, so showing b and then a stacks a above b.
  EXPECT_EQ(Order(display), (std::vector<TopLevelId>{b, a}));
  EXPECT_EQ(display.TopmostVisible(), a);

  display.Raise(a);
  // Hiding the focused window moves focus to the remaining shown window.
  display.SetVisible(a, false);
  EXPECT_EQ(display.Focused(), b);
  EXPECT_FALSE(display.Find(a)->visible);
}

TEST_F(HeadlessWindows, HidingAFocusedDialogGivesTheFocusBackToItsOwner) {
  const TopLevelId frame = display.CreateTopLevel(Request({0, 0, 100, 100}));
  const TopLevelId dialog = display.CreateTopLevel(Request({10, 10, 50, 50}, frame));
  const TopLevelId other = display.CreateTopLevel(Request({0, 0, 100, 100}));
  for (TopLevelId id : {frame, dialog, other}) display.SetVisible(id, true);
  display.Raise(frame);  // order: other, frame, dialog
  display.Raise(dialog);
  display.SetVisible(dialog, false);
  EXPECT_EQ(display.Focused(), frame);
}

TEST_F(HeadlessWindows, PresentedPixelsAppearAtTheWindowBoundsOnTheSnapshot) {
  // The window is 40 by 30 at screen position 100,50, so picture pixel x,y lands at screen pixel
  // 100+x,50+y.
  const TopLevelId id = display.CreateTopLevel(Request({100, 50, 140, 80}));
  Picture picture(40, 30, 0x112233);
  picture.Set(0, 0, 0xFF0000);
  picture.Set(39, 29, 0x00FF00);
  display.SetVisible(id, true);
  display.Present(id, picture.AsSurface(), RECT{0, 0, 40, 30});

  const auto screen = display.Snapshot();
  EXPECT_EQ(screen.At(100, 50), 0xFF0000u);
  EXPECT_EQ(screen.At(139, 79), 0x00FF00u);
  EXPECT_EQ(screen.At(120, 60), 0x112233u);
  // The right and bottom edges, at 140 and 80, lie outside the window and show the desktop.
  EXPECT_EQ(screen.At(99, 50), HeadlessDisplay::kDesktopColour);
  EXPECT_EQ(screen.At(140, 79), HeadlessDisplay::kDesktopColour);
  EXPECT_EQ(screen.At(139, 80), HeadlessDisplay::kDesktopColour);

  // Drawing after the present changes nothing until the next present.
  picture.Set(20, 10, 0xABCDEF);
  EXPECT_EQ(display.Snapshot().At(120, 60), 0x112233u);

  display.SetVisible(id, false);
  // Hiding the window removes it from the snapshot, and the desktop shows through.
  EXPECT_EQ(display.Snapshot().At(100, 50), HeadlessDisplay::kDesktopColour);
}

TEST_F(HeadlessWindows, PresentCopiesOnlyTheRectanglesOfTheDamagedRegionAndCountsThem) {
  const TopLevelId id = display.CreateTopLevel(Request({0, 0, 30, 20}));
  display.SetVisible(id, true);
  Picture first(30, 20, 0x0000FF);
  display.Present(id, first.AsSurface(), RECT{0, 0, 30, 20});
  // The first present damages the whole 30 by 20 window, so 600 pixels are sent.
  EXPECT_EQ(display.PresentedPixelCount(), 30 * 20);

  // Two corners apart: their bounds would take in the whole window.
  brisvo::gdi::RectRegion corners{RECT{0, 0, 4, 3}};
  corners.Union(RECT{25, 15, 40, 40});  // reaches past the surface: clipped, and counted clipped
  Picture second(30, 20, 0xFFFF00);
  display.Present(id, second.AsSurface(), corners);
  // Only the two rectangles are sent. The first is 4 × 3 = 12 pixels. The second, clipped from
  // 25..40 to the surface's 25..30 and from 15..40 to 15..20, is 5 × 5 = 25. Sending their common
  // bounds would have been 600.
  EXPECT_EQ(display.PresentedPixelCount(), 30 * 20 + 4 * 3 + 5 * 5);

  const auto image = display.WindowImage(id);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      const bool damaged = (x < 4 && y < 3) || (x >= 25 && y >= 15);
      EXPECT_EQ(image.At(x, y), damaged ? 0xFFFF00u : 0x0000FFu) << x << "," << y;
    }

  display.Present(id, second.AsSurface(), brisvo::gdi::RectRegion{});
  // An empty region sends nothing, so the count stays unchanged.
  EXPECT_EQ(display.PresentedPixelCount(), 30 * 20 + 4 * 3 + 5 * 5);  // nothing damaged, nothing sent
}

TEST_F(HeadlessWindows, PresentCopiesOnlyTheDamagedRectangle) {
  const TopLevelId id = display.CreateTopLevel(Request({0, 0, 20, 10}));
  display.SetVisible(id, true);
  Picture first(20, 10, 0x0000FF);
  display.Present(id, first.AsSurface(), RECT{0, 0, 20, 10});
  Picture second(20, 10, 0xFFFF00);
  display.Present(id, second.AsSurface(), RECT{5, 2, 8, 4});
  // A damaged rectangle reaching past the surface is clipped to it.
  display.Present(id, second.AsSurface(), RECT{18, 8, 500, 500});

  const auto image = display.WindowImage(id);
  ASSERT_EQ(image.width, 20);
  ASSERT_EQ(image.height, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool damaged = (x >= 5 && x < 8 && y >= 2 && y < 4) || (x >= 18 && y >= 8);
      EXPECT_EQ(image.At(x, y), damaged ? 0xFFFF00u : 0x0000FFu) << x << "," << y;
    }
  }
}

TEST_F(HeadlessWindows, UpperWindowCoversLowerOneAndUnpresentedPartsShowBlack) {
  const TopLevelId lower = display.CreateTopLevel(Request({0, 0, 50, 50}));
  const TopLevelId upper = display.CreateTopLevel(Request({25, 25, 75, 75}));
  display.SetVisible(lower, true);
  display.SetVisible(upper, true);
  Picture red(50, 50, 0xFF0000);
  // The upper window spans 25..75, but its 30 by 30 surface fills only 25..55. The rest of the
  // window shows kUnpresentedColour.
  Picture blue(30, 30, 0x0000FF);  // smaller than its window
  display.Present(lower, red.AsSurface(), RECT{0, 0, 50, 50});
  display.Present(upper, blue.AsSurface(), RECT{0, 0, 30, 30});

  auto screen = display.Snapshot();
  EXPECT_EQ(screen.At(10, 10), 0xFF0000u);
  EXPECT_EQ(screen.At(30, 30), 0x0000FFu);
  EXPECT_EQ(screen.At(54, 54), 0x0000FFu);
  EXPECT_EQ(screen.At(60, 60), HeadlessDisplay::kUnpresentedColour);
  // WindowAt hit-tests from the top of the stack and returns 0 over bare desktop.
  EXPECT_EQ(display.WindowAt(30, 30), upper);
  EXPECT_EQ(display.WindowAt(10, 10), lower);
  EXPECT_EQ(display.WindowAt(80, 80), 0u);

  // Raising the lower window brings its red back over the overlap.
  display.Raise(lower);
  screen = display.Snapshot();
  EXPECT_EQ(screen.At(30, 30), 0xFF0000u);
  EXPECT_EQ(display.WindowAt(30, 30), lower);
}

TEST_F(HeadlessWindows, WindowsPartlyOffScreenAreClipped) {
  // The window starts 10 pixels above and to the left of the screen. Screen 0,0 therefore shows
  // picture pixel 10,10, stored as 10·256+10, and screen 10,10 is already outside the window.
  const TopLevelId id = display.CreateTopLevel(Request({-10, -10, 10, 10}));
  display.SetVisible(id, true);
  Picture picture(20, 20, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) picture.Set(x, y, static_cast<Pixel>(y * 256 + x));
  display.Present(id, picture.AsSurface(), RECT{0, 0, 20, 20});
  const auto screen = display.Snapshot();
  EXPECT_EQ(screen.At(0, 0), static_cast<Pixel>(10 * 256 + 10));
  EXPECT_EQ(screen.At(9, 9), static_cast<Pixel>(19 * 256 + 19));
  EXPECT_EQ(screen.At(10, 10), HeadlessDisplay::kDesktopColour);
}

TEST_F(HeadlessWindows, ASurfaceOfANewSizeKeepsTheOverlapOfWhatWasShown) {
  const TopLevelId id = display.CreateTopLevel(Request({0, 0, 10, 10}));
  // This window is never shown. Present still updates its own image, which WindowImage reads
  // directly.
  Picture small(10, 10, 0x00FF00);
  display.Present(id, small.AsSurface(), RECT{0, 0, 10, 10});
  Picture large(20, 5, 0x0000FF);
  // The image takes the new surface's 20 by 5 size. Where the old image overlaps, green is kept,
  // and the damaged rectangle from x 15 is blue. Pixels in neither, such as 12,0, show
  // kUnpresentedColour.
  display.Present(id, large.AsSurface(), RECT{15, 0, 20, 5});
  const auto image = display.WindowImage(id);
  ASSERT_EQ(image.width, 20);
  ASSERT_EQ(image.height, 5);
  EXPECT_EQ(image.At(9, 4), 0x00FF00u);
  EXPECT_EQ(image.At(12, 0), HeadlessDisplay::kUnpresentedColour);
  EXPECT_EQ(image.At(15, 0), 0x0000FFu);
}

TEST_F(HeadlessWindows, MaximizeFillsTheWorkAreaAndReportsTheNewSize) {
  const TopLevelId id = display.CreateTopLevel(Request({10, 10, 110, 60}));
  // Maximizing fills the 1024 by 768 work area and queues a Resized event with the new size.
  display.Maximize(id);
  const auto info = display.Find(id);
  EXPECT_TRUE(info->maximized);
  EXPECT_EQ(info->bounds.right - info->bounds.left, 1024);
  EXPECT_EQ(info->bounds.bottom - info->bounds.top, 768);
  brisvo::display::Event event;
  ASSERT_TRUE(display.WaitEvent(event, 0));
  EXPECT_EQ(event.type, brisvo::display::Event::Type::Resized);
  EXPECT_EQ(event.window, id);
  EXPECT_EQ(event.width, 1024);
  EXPECT_EQ(event.height, 768);

  // A maximize that leaves the size unchanged queues no event.
  display.Maximize(id);  // the same size again: nothing to report
  EXPECT_EQ(display.PendingEvents(), 0u);
}

TEST_F(HeadlessWindows, TitleBoundsAndIconAreRecorded) {
  const TopLevelId id = display.CreateTopLevel(Request({0, 0, 10, 10}));
  display.SetTitle(id, "Brisvo Viewer - picture.bmp");
  display.SetBounds(id, RECT{5, 6, 70, 80});
  Picture icon(32, 32, 0xFFFFFF);
  // Setting an icon from a surface marks the window with hasIcon.
  display.SetIcon(id, icon.AsSurface(), 0xFFFFFF);
  const auto info = display.Find(id);
  EXPECT_EQ(info->title, "Brisvo Viewer - picture.bmp");
  EXPECT_EQ(info->bounds.left, 5);
  EXPECT_EQ(info->bounds.bottom, 80);
  EXPECT_TRUE(info->hasIcon);
}

TEST_F(HeadlessWindows, CallsOnUnknownWindowsAreIgnored) {
  Picture picture(4, 4, 0);
  // Id 77 was never created, so every call here is ignored. No window appears, no event is queued,
  // and its image is empty.
  display.Present(77, picture.AsSurface(), RECT{0, 0, 4, 4});
  display.SetVisible(77, true);
  display.Raise(77);
  display.DestroyTopLevel(77);
  display.RequestClose(77);
  EXPECT_TRUE(display.TopLevels().empty());
  EXPECT_EQ(display.PendingEvents(), 0u);
  EXPECT_TRUE(display.WindowImage(77).pixels.empty());
}

}  // namespace
