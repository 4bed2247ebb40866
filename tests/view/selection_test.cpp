// Selection, Cut, Copy and Paste with the mouse, through the whole program: the rectangle a
// drag marks (in any direction, off the window on any side), what lands in the clipboard,
// both copies and the screen, the modified flag, the availability after each step, and the
// clipboard's life across Close and loads.
#include "expected_picture.h"
#include "gdi/objects.h"
#include "state/background_brush.h"
#include "viewer_fixture.h"

namespace view_fixture {
namespace {

using brisvo::display::kAlt;
using brisvo::display::kControl;

// A scroll position in pixels, horizontal then vertical.
struct Offset {
  int x = 0;
  int y = 0;
};

// The opening rows of 400 by 300 sit at the window's top-left corner. The drag cases clamp to
// these edges.
const Picture kSmall{400, 300, 24, HeaderKind::Info, false, 11};   // fits the window
const Picture kLarge{1500, 1200, 24, HeaderKind::Info, false, 12};  // larger than the window

// Returns 0xFF000000 for a null or unknown handle or a point outside the bitmap, instead of
// reading past the pixels. A clipboard smaller than the rectangle checked therefore gives a value,
// not a crash.
Pixel BitmapPixel(HBITMAP handle, int x, int y) {
  brisvo::gdi::Bitmap* bitmap = brisvo::gdi::FindBitmap(handle);
  if (!bitmap || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return 0xFF000000;
  // Pixels are stored row by row, top row first, so the index is y times width plus x.
  return bitmap->Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap->width) +
                         static_cast<std::size_t>(x)];
}

// Gives -1 by -1 when there is no bitmap, so any expected clipboard size fails after a copy that
// made nothing.
SIZE BitmapSize(HBITMAP handle) {
  brisvo::gdi::Bitmap* bitmap = brisvo::gdi::FindBitmap(handle);
  return bitmap ? SIZE{bitmap->width, bitmap->height} : SIZE{-1, -1};
}

// How many pixels of `rect` (in `handle`'s coordinates) differ from `expected(x, y)`.
template <class Expected>
int RectMismatches(HBITMAP handle, RECT rect, Expected expected) {
  // The rectangle's right and bottom are exclusive. {0, 0, 50, 30} checks exactly 1500 pixels.
  int wrong = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if (BitmapPixel(handle, x, y) != expected(x, y)) ++wrong;
  return wrong;
}

// Adds mouse steps in view client coordinates, plus readers for the selection and the edit
// commands.
class SelectionTest : public ViewerTest {
 protected:
  // The screen point of a client point of the view.
  static POINT OnScreen(int x, int y) {
    // Mouse input goes to the screen in screen coordinates, so client points of the view are
    // converted first.
    POINT point{x, y};
    ClientToScreen(view.viewWindow, &point);
    return point;
  }

  // Press at `from`, move through `via`, release at `to` (client points of the view).
  Step Drag(std::string name, POINT from, std::vector<POINT> via, POINT to) {
    // The step captures the points by value because it runs later, inside RunScript. The last move
    // and the release carry the same point, so the band and the selection end where the release
    // is.
    return Do(std::move(name), [this, from, via, to] {
      const POINT press = OnScreen(from.x, from.y);
      screen->MouseDown(press.x, press.y);
      for (POINT point : via) {
        const POINT at = OnScreen(point.x, point.y);
        screen->MouseMove(at.x, at.y);
      }
      const POINT release = OnScreen(to.x, to.y);
      screen->MouseMove(release.x, release.y);
      screen->MouseUp(release.x, release.y);
    });
  }
  // A press and release at one client point of the view.
  Step ClickAt(std::string name, POINT at) {
    return Do(std::move(name), [this, at] {
      const POINT point = OnScreen(at.x, at.y);
      screen->Click(point.x, point.y);
    });
  }
  // Sets both positions directly on the bars, without scroll requests, then invalidates the view
  // so the next paint draws at the new offset.
  Step ScrollTo(Offset offset) {
    return Do("scroll", [this, offset] {
      // The SCROLLINFO fields are cbSize, fMask, nMin, nMax, nPage, nPos and nTrackPos, so
      // offset.x goes in nPos and only SIF_POS is applied.
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, offset.x, 0};
      SetScrollInfo(view.viewWindow, SB_HORZ, &info, TRUE);
      info.nPos = offset.y;
      SetScrollInfo(view.viewWindow, SB_VERT, &info, TRUE);
      InvalidateRect(view.viewWindow, nullptr, TRUE);
      screen->KeyUp(VK_SHIFT);  // no input: wakes the loop to paint
    });
  }
  // The background colour the view's class brush fills with, as the Background dialog sets it.
  static Step Background(int red, int green, int blue) {
    // Writes the colour fields, then rebuilds the class brush from them. The Cut tests rely on
    // this for the colour of the hole.
    return Do("background colour", [red, green, blue] {
      view.backgroundRed = red;
      view.backgroundGreen = green;
      view.backgroundBlue = blue;
      RebuildBackgroundBrush(view.viewWindow);
    });
  }
  // Tests that edit the picture end without the save prompt.
  static Step ForgetEdits() {
    // Clearing the flag before the script ends keeps the exit free of the save prompt.
    return Do("forget the edits", [] { view.modified = 0; });
  }

  // Returns only the open steps. Each test appends its own steps after them.
  std::vector<Step> OpenPicture(const std::string& name, const Picture& picture) {
    const std::string path = Make(name, picture);
    return {Open(path), Choose("Open", path)};
  }

  // What the view's client area shows at a client point.
  Pixel Shown(const brisvo::display::ScreenImage& image, int x, int y) const {
    // Snapshots are indexed in screen coordinates, so the client point is converted before
    // reading.
    const POINT point = OnScreen(x, y);
    return image.At(point.x, point.y);
  }

  static RECT Selection() {
    // The view's own selection fields, in client coordinates.
    return RECT{view.selectionLeft, view.selectionTop, view.selectionRight, view.selectionBottom};
  }

  // The three edit commands as the menu shows them.
  static std::string EditItems() {
    // Six characters: menu Cut, Copy and Paste, then toolbar Cut, Copy and Paste, with '1' for
    // enabled. For example, "001001" means only Paste is on, in both places.
    std::string items;
    for (int id : {IDM_CUT, IDM_COPY, IDM_PASTE}) items += MenuItemOn(id) ? '1' : '0';
    for (int id : {IDM_CUT, IDM_COPY, IDM_PASTE})
      items += SendMessageA(view.toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0) ? '1' : '0';
    return items;
  }
};

// A rectangle's corners, for comparing and printing.
std::vector<LONG> Corners(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// ---- Copy and Paste, Cut, at a scroll offset or none ----

struct ScrollCase {
  // A scroll position to test, with a name for printing.
  const char* name;
  Offset offset;
};

// Lets GoogleTest print the case by its name in failure messages.
void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

// Runs each Copy and Cut test once per scroll offset.
class ScrolledSelectionTest : public SelectionTest, public ::testing::WithParamInterface<ScrollCase> {};

// The drag marks client (10, 10) to (60, 40), which is 50 by 30. Copy takes those pixels at the
// current scroll. Paste followed by a click puts them at client (100, 100) in the working copy,
// the base copy and on screen.
TEST_P(ScrolledSelectionTest, CopyThenPasteAtAClickLandsInBothCopiesAndOnScreen) {
  const Offset scroll = GetParam().offset;
  SIZE clipSize{};
  int wrongClip = -1, wrongWorking = -1, wrongBase = -1, wrongScreen = -1;
  Pixel pastedEdgeOutside = 0;
  LONG modifiedAfterCopy = -1, modifiedAfterPaste = -1;
  std::vector<Step> steps = OpenPicture("a.bmp", kLarge);
  // original(dx, dy) maps a bitmap point to kLarge at that point shifted by dx and dy. With scroll
  // 30, 20, clipboard pixel (0, 0) is expected to equal kLarge at (40, 30).
  auto original = [scroll](int dx, int dy) { return [=](int x, int y) { return kLarge.At(x + dx, y + dy); }; };
  // The steps are moved onto the end of the open steps, so the whole sequence runs as one script.
  for (Step& step : std::vector<Step>{
           ScrollTo(scroll), Key("Selection", 'L', kControl), Drag("drag", {10, 10}, {{30, 25}}, {60, 40}),
           Key("Copy", 'C', kControl), Do("look at the clipboard", [&] {
             clipSize = BitmapSize(view.clipBitmap);
             // Clipboard pixel (0, 0) is the picture's pixel under client (10, 10), which is that
             // point plus the scroll.
             wrongClip = RectMismatches(view.clipBitmap, RECT{0, 0, 50, 30},
                                        original(10 + scroll.x, 10 + scroll.y));
             modifiedAfterCopy = view.modified;
           }),
           Key("Paste", 'P', kControl), ClickAt("place", {100, 100}), Do("look at the paste", [&] {
             // The working copy's (100, 100) + scroll now holds the picture's (10, 10) + scroll.
             const RECT pasted{100 + scroll.x, 100 + scroll.y, 150 + scroll.x, 130 + scroll.y};
             // The shift is -90 both ways: working pixel (100 + sx, 100 + sy) must hold kLarge at
             // (10 + sx, 10 + sy), the point the drag started on.
             const int dx = 10 - 100, dy = 10 - 100;
             wrongWorking = RectMismatches(view.workingBitmap, pasted, original(dx, dy));
             wrongBase = RectMismatches(view.baseBitmap, pasted, original(dx, dy));
             // The pixel just past the paste's bottom-right corner must keep the picture's colour,
             // which shows that no more than 50 by 30 was written.
             pastedEdgeOutside = BitmapPixel(view.workingBitmap, 150 + scroll.x, 130 + scroll.y);
             const brisvo::display::ScreenImage image = screen->Snapshot();
             wrongScreen = 0;
             for (int y = 100; y < 130; ++y)
               for (int x = 100; x < 150; ++x)
                 if (Shown(image, x, y) != kLarge.At(x - 90 + scroll.x, y - 90 + scroll.y)) ++wrongScreen;
             modifiedAfterPaste = view.modified;
           }),
           ForgetEdits()})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(clipSize.cx, 50);
  EXPECT_EQ(clipSize.cy, 30);
  EXPECT_EQ(wrongClip, 0);
  EXPECT_EQ(wrongWorking, 0);
  EXPECT_EQ(wrongBase, 0);
  EXPECT_EQ(wrongScreen, 0);
  EXPECT_EQ(pastedEdgeOutside, kLarge.At(150 + scroll.x, 130 + scroll.y)) << "the paste is 50 x 30, no more";
  // Copy leaves the flag at 0, and only the placed paste sets it.
  EXPECT_EQ(modifiedAfterCopy, 0);
  EXPECT_EQ(modifiedAfterPaste, 1);
}

TEST_P(ScrolledSelectionTest, CutFillsTheHoleWithTheBackgroundInBothCopiesAndOnScreen) {
  const Offset scroll = GetParam().offset;
  // The colour the Background step sets, packed with red in the high byte as the bitmaps store it.
  const Pixel background = 0x0AC81E;  // RGB(10, 200, 30) as the bitmaps hold it
  int wrongHoleWorking = -1, wrongHoleBase = -1, wrongAround = -1, wrongHoleScreen = -1, wrongClip = -1;
  LONG modified = -1;
  std::vector<Step> steps = OpenPicture("a.bmp", kLarge);
  for (Step& step : std::vector<Step>{
           Background(10, 200, 30), ScrollTo(scroll), Key("Selection", 'L', kControl),
           Drag("drag", {10, 10}, {{70, 70}}, {60, 40}), Key("Cut", 'X', kControl), Do("look", [&] {
             // The hole in bitmap coordinates: the client rectangle shifted by the scroll.
             const RECT hole{10 + scroll.x, 10 + scroll.y, 60 + scroll.x, 40 + scroll.y};
             auto fill = [&](int, int) { return background; };
             wrongHoleWorking = RectMismatches(view.workingBitmap, hole, fill);
             wrongHoleBase = RectMismatches(view.baseBitmap, hole, fill);
             // The ring of pixels around the hole is untouched in both copies.
             const RECT ring{hole.left - 1, hole.top - 1, hole.right + 1, hole.bottom + 1};
             wrongAround = 0;
             for (HBITMAP copy : {view.workingBitmap, view.baseBitmap})
               for (int y = ring.top; y < ring.bottom; ++y)
                 for (int x = ring.left; x < ring.right; ++x) {
                   const bool inHole = x >= hole.left && x < hole.right && y >= hole.top && y < hole.bottom;
                   if (!inHole && BitmapPixel(copy, x, y) != kLarge.At(x, y)) ++wrongAround;
                 }
             const brisvo::display::ScreenImage image = screen->Snapshot();
             wrongHoleScreen = 0;
             // The screen is checked at client 10..59 by 10..39 for any scroll, because the drag
             // was made in client points.
             for (int y = 10; y < 40; ++y)
               for (int x = 10; x < 60; ++x)
                 if (Shown(image, x, y) != background) ++wrongHoleScreen;
             // The clipboard must hold the picture's pixels from the hole's top-left corner, taken
             // before the fill.
             wrongClip = RectMismatches(view.clipBitmap, RECT{0, 0, 50, 30},
                                        [&](int x, int y) { return kLarge.At(x + hole.left, y + hole.top); });
             modified = view.modified;
           }),
           ForgetEdits()})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(wrongHoleWorking, 0);
  EXPECT_EQ(wrongHoleBase, 0);
  EXPECT_EQ(wrongAround, 0);
  EXPECT_EQ(wrongHoleScreen, 0);
  EXPECT_EQ(wrongClip, 0) << "the clipboard holds what was cut";
  EXPECT_EQ(modified, 1);
}

// One unscrolled run and one scrolled by 30 across and 20 down.
INSTANTIATE_TEST_SUITE_P(Offsets, ScrolledSelectionTest,
                         ::testing::Values(ScrollCase{"NotScrolled", {0, 0}}, ScrollCase{"Scrolled30By20", {30, 20}}),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

// ---- The rectangle a drag marks ----

struct DragCase {
  // Press and release as client points of the view, and the clamped selection expected from them.
  const char* name;
  POINT press;
  POINT release;
  RECT selection;  // client coordinates, corners in order
};

// Lets GoogleTest print the case by its name.
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

// Runs the drag test once for each DragCase.
class DragDirectionTest : public SelectionTest, public ::testing::WithParamInterface<DragCase> {};

// The picture is 400 x 300 at the window's top-left corner; the window is larger.
TEST_P(DragDirectionTest, MarksTheRectangleHeldToThePicture) {
  const DragCase& drag = GetParam();
  RECT selection{};
  RECT band{};
  SIZE clipSize{};
  int wrongClip = -1;
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step :
       std::vector<Step>{Key("Selection", 'L', kControl), Drag("drag", drag.press, {{200, 150}}, drag.release),
                         Do("note", [&] {
                           selection = Selection();
                           // The band's right and bottom have their own fields. This checks that
                           // the drawn band agrees with the marked selection.
                           band = RECT{view.selectionLeft, view.selectionTop, view.bandRight, view.bandBottom};
                         }),
                         Key("Copy", 'C', kControl), Do("look at the clipboard", [&] {
                           clipSize = BitmapSize(view.clipBitmap);
                           // The clipboard is compared over its own size. A wrong size is caught
                           // separately by the size checks that follow.
                           wrongClip = RectMismatches(
                               view.clipBitmap, RECT{0, 0, clipSize.cx, clipSize.cy},
                               [&](int x, int y) { return kSmall.At(x + selection.left, y + selection.top); });
                         })})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(Corners(selection), Corners(drag.selection));
  EXPECT_EQ(Corners(band), Corners(drag.selection)) << "the band shown is the rectangle marked";
  EXPECT_EQ(clipSize.cx, drag.selection.right - drag.selection.left);
  EXPECT_EQ(clipSize.cy, drag.selection.bottom - drag.selection.top);
  EXPECT_EQ(wrongClip, 0);
}

// Far enough outside any window that the release lands off the screen.
constexpr int kFarRight = 5000, kFarDown = 5000;  // past the screen's edge

// OffTheLeftEdge releases at x -80, which clamps to the picture's column 0, giving {0, 100, 100,
// 150}. OffTheRightEdge clamps to the width of 400. Both PastThePicture cases turn (600, 500) into
// (400, 300), whether it is the press or the release.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragDirectionTest,
    ::testing::Values(DragCase{"DownRight", {10, 10}, {60, 40}, {10, 10, 60, 40}},
                      DragCase{"UpLeft", {60, 40}, {10, 10}, {10, 10, 60, 40}},
                      DragCase{"UpRight", {10, 40}, {60, 10}, {10, 10, 60, 40}},
                      DragCase{"DownLeft", {60, 10}, {10, 40}, {10, 10, 60, 40}},
                      DragCase{"OffTheLeftEdge", {100, 100}, {-80, 150}, {0, 100, 100, 150}},
                      DragCase{"OffTheTopEdge", {100, 100}, {150, -50}, {100, 0, 150, 100}},
                      DragCase{"OffTheRightEdge", {100, 100}, {kFarRight, 150}, {100, 100, 400, 150}},
                      DragCase{"OffTheBottomEdge", {100, 100}, {150, kFarDown}, {100, 100, 150, 300}},
                      DragCase{"PastThePictureInsideTheWindow", {350, 250}, {600, 500}, {350, 250, 400, 300}},
                      DragCase{"StartedPastThePicture", {600, 500}, {350, 250}, {350, 250, 400, 300}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// With the view scrolled 30, 20, the release at client x -60 clamps to client -30, the picture's
// column 0. The selection is then 130 by 50 from client (-30, 50).
TEST_F(SelectionTest, ADragOffTheLeftOfAScrolledViewStopsAtThePicturesLeftEdge) {
  RECT selection{};
  int wrongClip = -1;
  std::vector<Step> steps = OpenPicture("a.bmp", kLarge);
  for (Step& step : std::vector<Step>{ScrollTo({30, 20}), Key("Selection", 'L', kControl),
                                      Drag("drag", {100, 100}, {{-200, -300}}, {-60, 50}),
                                      Do("note", [&] { selection = Selection(); }), Key("Copy", 'C', kControl),
                                      Do("look", [&] {
                                        // Clipboard row 0 is client row 50 plus the scroll of 20,
                                        // which is picture row 70. Clipboard column 0 is client
                                        // -30 plus 30, which is column 0.
                                        wrongClip = RectMismatches(view.clipBitmap, RECT{0, 0, 130, 50},
                                                                   [](int x, int y) { return kLarge.At(x, y + 70); });
                                      })})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  // Client x -30 is the picture's column 0 with the view scrolled 30 to the right.
  EXPECT_EQ(Corners(selection), Corners(RECT{-30, 50, 100, 100}));
  EXPECT_EQ(wrongClip, 0);
}

// ---- The rubber band ----

TEST_F(SelectionTest, TheBandFollowsTheMovesAndLeavesNoEarlierBandBehind) {
  // bandBlack counts black border pixels, and bandOther counts border pixels that are neither
  // black nor white.
  int wrongOutsideBand = -1, bandBlack = 0, bandOther = 0;
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step : std::vector<Step>{
           Key("Selection", 'L', kControl), Do("press and wander", [&] {
             // The button stays down through three moves. Each move gets its own turn of the loop,
             // so each one draws a band that the next must erase.
             const POINT press = OnScreen(10, 10);
             screen->MouseDown(press.x, press.y);
             for (POINT p : std::vector<POINT>{{200, 150}, {90, 70}, {60, 40}}) {
               const POINT at = OnScreen(p.x, p.y);
               screen->MouseMove(at.x, at.y);
               screen->KeyUp(VK_SHIFT);  // a separate look at the queue for each move
             }
           }),
           Do("look at the band", [&] {
             const brisvo::display::ScreenImage image = screen->Snapshot();
             wrongOutsideBand = 0;
             for (int y = 0; y < 300; ++y)
               for (int x = 0; x < 400; ++x) {
                 // The one-pixel outline of the final rectangle, from (10, 10) to (60, 40)
                 // exclusive: columns 10 and 59, rows 10 and 39.
                 const bool onBorder = (x >= 10 && x < 60 && y >= 10 && y < 40) &&
                                       (x == 10 || x == 59 || y == 10 || y == 39);
                 const Pixel shown = Shown(image, x, y);
                 if (!onBorder) {
                   if (shown != kSmall.At(x, y)) ++wrongOutsideBand;
                 } else if (shown == 0x000000) {
                   ++bandBlack;
                 } else if (shown != 0xFFFFFF) {
                   ++bandOther;
                 }
               }
           }),
           Do("release", [&] {
             // The release comes in its own step after the look, so the band is still on screen
             // when the snapshot is taken.
             const POINT at = OnScreen(60, 40);
             screen->MouseUp(at.x, at.y);
           })})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(wrongOutsideBand, 0) << "earlier bands are gone and the inside shows the picture";
  EXPECT_GT(bandBlack, 10) << "the band's hatch draws black";
  EXPECT_EQ(bandOther, 0) << "the band is black hatch on white";
}

// Counts the moves the view window is given, by wrapping its procedure.
WNDPROC viewProcedure = nullptr;
// WM_MOUSEMOVE messages the view received since the counting step reset this.
int movesSeen = 0;
// The lParam of the last move, with x in the low word and y in the high word.
LPARAM lastMove = 0;
// Counts moves and then forwards every message to the saved procedure. viewProcedure must be set
// before this is installed.
LRESULT CALLBACK CountingViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) {
    ++movesSeen;
    lastMove = lParam;
  }
  return viewProcedure(window, message, wParam, lParam);
}

TEST_F(SelectionTest, AFloodOfMovesDrawsFewBandsAndTheReleaseLandsWhereItShould) {
  // Moves to queue between the press and the release, all within a single step.
  constexpr int kMoves = 4000;
  RECT selection{};
  int wrongBand = -1;
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step : std::vector<Step>{
           Key("Selection", 'L', kControl), Do("count the view's moves", [] {
             movesSeen = 0;
             // Swaps the procedure in the view's window record. The look step puts the saved one
             // back before anything else.
             brisvo::user::Window* record = brisvo::user::FindWindowRecord(view.viewWindow);
             viewProcedure = record->procedure;
             record->procedure = &CountingViewProc;
           }),
           Do("flood", [&] {
             const POINT press = OnScreen(20, 30);
             screen->MouseDown(press.x, press.y);
             for (int i = 0; i < kMoves; ++i) {
               // The moves cover client x 20..369 and y 30..279, as i % 350 and (i * 7) % 250
               // vary, all inside the picture.
               const POINT at = OnScreen(20 + i % 350, 30 + (i * 7) % 250);
               screen->MouseMove(at.x, at.y);
             }
             // The final move and the release are both at (120, 90), so the selection must end
             // there.
             const POINT last = OnScreen(120, 90);
             screen->MouseMove(last.x, last.y);
             screen->MouseUp(last.x, last.y);
           }),
           Do("look", [&] {
             selection = Selection();
             brisvo::user::FindWindowRecord(view.viewWindow)->procedure = viewProcedure;
             // Only the last band is on screen: its border hatch, the picture everywhere else.
             const brisvo::display::ScreenImage image = screen->Snapshot();
             wrongBand = 0;
             for (int y = 0; y < 300; ++y)
               for (int x = 0; x < 400; ++x) {
                 const bool onBorder = (x >= 20 && x < 120 && y >= 30 && y < 90) &&
                                       (x == 20 || x == 119 || y == 30 || y == 89);
                 const Pixel shown = Shown(image, x, y);
                 // On the border only black or white is allowed. Elsewhere the picture must show,
                 // so no band from an earlier move may remain.
                 if (onBorder ? (shown != 0 && shown != 0xFFFFFF) : shown != kSmall.At(x, y)) ++wrongBand;
               }
           })})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(Corners(selection), Corners(RECT{20, 30, 120, 90}));
  EXPECT_EQ(wrongBand, 0);
  EXPECT_GE(movesSeen, 1);
  // 4001 moves posted in one step reach the view as at most three messages, the last one carrying
  // (120, 90).
  EXPECT_LE(movesSeen, 3) << "the moves of one look at the queue arrive as one";
  EXPECT_EQ(lastMove, MAKELPARAM(120, 90));
}

// ---- Sequences ----

TEST_F(SelectionTest, TwoPastesOfOneClipboardNeedNoSecondCopy) {
  int wrongFirst = -1, wrongSecond = -1;
  std::string itemsAfterFirst;
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step : std::vector<Step>{
           Key("Selection", 'L', kControl), Drag("drag", {10, 10}, {}, {60, 40}), Key("Copy", 'C', kControl),
           Key("Paste", 'P', kControl), ClickAt("first", {100, 100}),
           Do("note", [&] { itemsAfterFirst = EditItems(); }), Key("Paste again", 'P', kControl),
           ClickAt("second", {300, 200}), Do("look", [&] {
             auto source = [](int dx, int dy) { return [=](int x, int y) { return kSmall.At(x + dx, y + dy); }; };
             wrongFirst = RectMismatches(view.workingBitmap, RECT{100, 100, 150, 130}, source(-90, -90));
             // The second paste at (300, 200) maps back by -290 and -190 to the same source at
             // (10, 10) as the first.
             wrongSecond = RectMismatches(view.workingBitmap, RECT{300, 200, 350, 230}, source(-290, -190));
           }),
           ForgetEdits()})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(wrongFirst, 0);
  EXPECT_EQ(wrongSecond, 0);
  EXPECT_EQ(itemsAfterFirst, "001001") << "Paste stays on after a placement";
}

TEST_F(SelectionTest, APressAfterADragStartsANewDrag) {
  // The first selection is 10..60 by 10..40. The second press must start over rather than extend
  // it.
  RECT first{}, second{};
  SIZE clipSize{};
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step :
       std::vector<Step>{Key("Selection", 'L', kControl), Drag("first drag", {10, 10}, {}, {60, 40}),
                         Do("note", [&] { first = Selection(); }), Drag("second drag", {100, 100}, {}, {120, 130}),
                         Do("note", [&] { second = Selection(); }), Key("Copy", 'C', kControl),
                         Do("look", [&] { clipSize = BitmapSize(view.clipBitmap); })})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(Corners(first), Corners(RECT{10, 10, 60, 40}));
  EXPECT_EQ(Corners(second), Corners(RECT{100, 100, 120, 130}));
  // The clipboard is 20 by 30, the second rectangle's size, so Copy used the second drag.
  EXPECT_EQ(clipSize.cx, 20);
  EXPECT_EQ(clipSize.cy, 30);
}

TEST_F(SelectionTest, EachStepSetsTheEditCommandsAndTheModifiedFlag) {
  // Cut, Copy, Paste in the menu, then on the toolbar; and the modified flag.
  std::vector<std::string> seen;
  auto note = [&](const char* name) {
    // name is captured by value because the step runs after note has returned.
    return Do(name, [&, name] { seen.push_back(std::string(name) + " " + EditItems() + " " + std::to_string(view.modified)); });
  };
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step : std::vector<Step>{
           note("loaded"), Key("Selection", 'L', kControl), note("armed"), Drag("drag", {10, 10}, {}, {60, 40}),
           note("marked"), Key("Copy", 'C', kControl), note("copied"), Key("Paste", 'P', kControl), note("paste chosen"),
           ClickAt("place", {100, 100}), note("placed"), Key("Selection", 'L', kControl), note("armed again"),
           Drag("drag", {10, 10}, {}, {60, 40}), Key("Cut", 'X', kControl), note("cut"), ForgetEdits()})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  // A finished drag turns on Cut and Copy. Copy switches to Paste only. The placement sets the
  // flag. Arming again clears all six. Cut, like Copy, leaves Paste on.
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded 000000 0", "armed 000000 0", "marked 110110 0", "copied 001001 0",
                                             "paste chosen 001001 0", "placed 001001 1", "armed again 000000 1",
                                             "cut 001001 1"}));
}

TEST_F(SelectionTest, APasteChosenBeforeALoadLandsInTheNewPicture) {
  // b.bmp is 300 by 200, smaller than the copied-from picture, and becomes the paste's target.
  const Picture other{300, 200, 24, HeaderKind::Info, false, 13};
  const std::string pathB = Make("b.bmp", other);
  int wrongPasted = -1, wrongUntouched = -1;
  std::string itemsAfterLoad;
  bool placedWithoutPicture = true;
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step : std::vector<Step>{
           Key("Selection", 'L', kControl), Drag("drag", {10, 10}, {}, {60, 40}), Key("Copy", 'C', kControl),
           Key("Paste", 'P', kControl), Command("Close", IDM_CLOSE), ClickAt("click with no picture", {5, 5}),
           Do("note", [&] { placedWithoutPicture = view.pastePending == 0 || view.modified != 0; }), Open(pathB),
           Choose("Open", pathB), Do("note", [&] { itemsAfterLoad = EditItems(); }), ClickAt("place", {5, 5}),
           Do("look", [&] {
             // The click at (5, 5) must put the clipboard there. The clipboard came from kSmall at
             // (10, 10), hence the shift of 5.
             wrongPasted = RectMismatches(view.workingBitmap, RECT{5, 5, 55, 35},
                                          [](int x, int y) { return kSmall.At(x + 5, y + 5); });
             // Columns 55 to 299 over b's full height must keep b's pixels. Only the paste's own
             // rectangle may change.
             wrongUntouched = RectMismatches(view.workingBitmap, RECT{55, 0, 300, 200},
                                             [&](int x, int y) { return other.At(x, y); });
             // The base copy's mismatches are added to the same count, so both copies must hold
             // the paste.
             wrongPasted += RectMismatches(view.baseBitmap, RECT{5, 5, 55, 35},
                                           [](int x, int y) { return kSmall.At(x + 5, y + 5); });
           }),
           ForgetEdits()})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_FALSE(placedWithoutPicture) << "with no picture shown the paste waits";
  EXPECT_EQ(itemsAfterLoad, "000000") << "the load turns Paste off, the pending paste stays";
  EXPECT_EQ(wrongPasted, 0);
  EXPECT_EQ(wrongUntouched, 0);
}

// ---- Nothing to copy, nothing to paste, no memory for the clipboard ----

TEST_F(SelectionTest, AClickWithoutADragCutsAndCopiesNothing) {
  int wrongWorking = -1, wrongBase = -1;
  // A non-null start, so the expected null fails if the look step never ran.
  HBITMAP clip = reinterpret_cast<HBITMAP>(1);
  LONG modified = -1, state = -1;
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step : std::vector<Step>{
           Key("Selection", 'L', kControl), ClickAt("click", {50, 50}), Key("Cut", 'X', kControl),
           Key("Copy", 'C', kControl), Do("look", [&] {
             wrongWorking = BitmapMismatches(view.workingBitmap, kSmall);
             wrongBase = BitmapMismatches(view.baseBitmap, kSmall);
             clip = view.clipBitmap;
             modified = view.modified;
             // 1 is the armed state, as the check's message says.
             state = view.selectionState;
           })})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(wrongWorking, 0);
  EXPECT_EQ(wrongBase, 0);
  EXPECT_EQ(clip, nullptr);
  EXPECT_EQ(modified, 0);
  EXPECT_EQ(state, 1) << "still armed: the next press marks a rectangle";
}

// Sends IDM_PASTE straight to the program even though the menu and toolbar show Paste off after a
// load.
TEST_F(SelectionTest, APasteWithNoClipboardPlacesNothing) {
  int wrongWorking = -1;
  LONG state = -1, modified = -1;
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step : std::vector<Step>{Command("Paste", IDM_PASTE), ClickAt("click", {20, 20}), Do("look", [&] {
                                        wrongWorking = BitmapMismatches(view.workingBitmap, kSmall);
                                        state = view.selectionState;
                                        modified = view.modified;
                                      })})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(wrongWorking, 0);
  // The paste does not stay pending, and the picture is not flagged.
  EXPECT_EQ(state, 0);
  EXPECT_EQ(modified, 0);
}

TEST_F(SelectionTest, AClipboardThatCannotBeMadeLeavesThePictureAsItWas) {
  int wrongWorking = -1, wrongBase = -1, wrongShown = -1;
  HBITMAP clip = reinterpret_cast<HBITMAP>(1);
  LONG modified = -1;
  SeenBox box;
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step : std::vector<Step>{
           Key("Selection", 'L', kControl), Drag("drag", {10, 10}, {}, {60, 40}),
           Do("no memory for the next bitmap", [this] {
             // Bitmap creation is made to fail just before Cut is pressed in the same step, so the
             // Cut meets the failure.
             brisvo::gdi::FailBitmapCreationForTests(0);
             screen->PressKey('X', kControl);
           }),
           AnswerBox("Brisvo Viewer", &box, VK_RETURN), Do("look", [&] {
             // Bitmap creation is restored first in this step, before the comparisons.
             brisvo::gdi::FailBitmapCreationForTests(-1);
             wrongWorking = BitmapMismatches(view.workingBitmap, kSmall);
             wrongBase = BitmapMismatches(view.baseBitmap, kSmall);
             clip = view.clipBitmap;
             modified = view.modified;
           }),
           Do("repaint", [this] {
             // Forces a full repaint, then KeyUp wakes the loop to paint. The screen is compared
             // in the next step.
             InvalidateRect(view.viewWindow, nullptr, TRUE);
             screen->KeyUp(VK_SHIFT);
           }),
           Do("look at the screen", [&] { wrongShown = Mismatches(kSmall); })})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_TRUE(box.seen);
  // Cut reports the failure and changes nothing: neither copy nor the screen, no clipboard, and no
  // flag.
  EXPECT_EQ(box.text, "Not enough memory to copy the selection.");
  EXPECT_EQ(wrongWorking, 0);
  EXPECT_EQ(wrongBase, 0);
  EXPECT_EQ(wrongShown, 0);
  EXPECT_EQ(clip, nullptr);
  EXPECT_EQ(modified, 0);
}

// ---- With zoom and turns ----

// `e` with the pixels of `rect` taken from `inside`.
Expected WithRect(const Expected& e, RECT rect, std::function<Pixel(int, int)> inside) {
  // Captures e, rect and inside by value, so the result outlives its arguments.
  return {e.width, e.height, [e, rect, inside](int x, int y) {
            const bool in = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            return in ? inside(x, y) : e.at(x, y);
          }};
}

// The view's client point and the copies' point are the same numbers (no scroll here), also
// while zoomed: the paste lands at the click in the zoomed working copy and at the same
// numbers in the base copy, so Actual Size shows it there.
TEST_F(SelectionTest, APasteChosenBeforeZoomMoreLandsAtTheClickInBothCopies) {
  const std::string out = Path("zoomed.bmp");
  // (10, 10) put at (100, 100), as the comment here says, which is why the shift is 90.
  const auto fromClip = [](int x, int y) { return kSmall.At(x - 90, y - 90); };  // (10, 10) put at (100, 100)
  const RECT pasted{100, 100, 150, 130};
  const Expected base = WithRect(Of(kSmall), pasted, fromClip);
  // Zoom More takes the 400 by 300 picture to 450 by 350. The paste sits over the scaled pixels.
  const Expected zoomed = WithRect(Scaled(Of(kSmall), 450, 350), pasted, fromClip);
  int wrongZoomedWorking = -1, wrongZoomedBase = -1, wrongActual = -1, wrongActualBase = -1;
  std::string itemsWhileZoomed;
  LONG modified = -1;
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step : std::vector<Step>{
           Key("Selection", 'L', kControl), Drag("drag", {10, 10}, {}, {60, 40}), Key("Copy", 'C', kControl),
           Key("Paste", 'P', kControl), Command("Zoom More", IDM_ZOOM_MORE),
           Do("note", [&] { itemsWhileZoomed = EditItems(); }), ClickAt("place", {100, 100}), Do("look", [&] {
             wrongZoomedWorking = BitmapDifferences(view.workingBitmap, zoomed);
             // The base copy stays at actual size, with the paste at the same numbers as the
             // click.
             wrongZoomedBase = BitmapDifferences(view.baseBitmap, base);
             modified = view.modified;
           }),
           Key("Ctrl+S", 'S', kControl), Choose("Save As", out), Command("Actual Size", IDM_ACTUAL_SIZE),
           Do("look at the actual size", [&] {
             wrongActual = BitmapDifferences(view.workingBitmap, base);
             wrongActualBase = BitmapDifferences(view.baseBitmap, base);
           }),
           ForgetEdits()})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(itemsWhileZoomed, "000000") << "the zoom withdraws Paste; the pending paste stays";
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(wrongZoomedWorking, 0);
  EXPECT_EQ(wrongZoomedBase, 0);
  EXPECT_EQ(SavedDifferences(ReadSaved(out), zoomed), 0) << "Save writes the zoomed picture with the paste";
  EXPECT_EQ(wrongActual, 0);
  EXPECT_EQ(wrongActualBase, 0);
}

// Selection armed before Zoom More stays armed: a drag while zoomed marks client numbers, Cut
// takes the zoomed pixels there and fills the same numbers of both copies.
TEST_F(SelectionTest, ACutWhileZoomedTakesTheZoomedPixelsAndHolesBothCopiesAtTheSameNumbers) {
  const Pixel background = 0x0AC81E;  // RGB(10, 200, 30)
  const std::string out = Path("zoomed.bmp");
  const RECT hole{10, 10, 60, 40};
  const auto fill = [background](int, int) { return background; };
  // The zoomed picture before the cut. The clipboard is read from it.
  const Expected scaled = Scaled(Of(kSmall), 450, 350);
  const Expected zoomed = WithRect(scaled, hole, fill);
  const Expected base = WithRect(Of(kSmall), hole, fill);
  int wrongClip = -1, wrongWorking = -1, wrongBase = -1, wrongActual = -1;
  std::string itemsAfterDrag;
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step : std::vector<Step>{
           Background(10, 200, 30), Key("Selection", 'L', kControl), Command("Zoom More", IDM_ZOOM_MORE),
           Drag("drag while zoomed", {10, 10}, {{30, 30}}, {60, 40}),
           Do("note", [&] { itemsAfterDrag = EditItems(); }), Key("Cut", 'X', kControl), Do("look", [&] {
             wrongClip = BitmapDifferences(view.clipBitmap,
                                           Expected{50, 30, [scaled](int x, int y) { return scaled.at(x + 10, y + 10); }});
             wrongWorking = BitmapDifferences(view.workingBitmap, zoomed);
             wrongBase = BitmapDifferences(view.baseBitmap, base);
           }),
           Key("Ctrl+S", 'S', kControl), Choose("Save As", out), Command("Actual Size", IDM_ACTUAL_SIZE),
           Do("look at the actual size", [&] { wrongActual = BitmapDifferences(view.workingBitmap, base); }),
           ForgetEdits()})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(itemsAfterDrag, "110110") << "the end of a drag offers Cut and Copy, zoomed or not";
  EXPECT_EQ(wrongClip, 0) << "the clipboard holds the pixels as shown";
  EXPECT_EQ(wrongWorking, 0);
  EXPECT_EQ(wrongBase, 0);
  // The saved file must be the zoomed picture with its hole.
  EXPECT_EQ(SavedDifferences(ReadSaved(out), zoomed), 0);
  EXPECT_EQ(wrongActual, 0);
}

// After a turn the selection is in the turned picture's numbers; the hole then turns back
// with the picture, since Cut changed the base copy too.
TEST_F(SelectionTest, ACutAfterRotateLeftTurnsBackWithThePicture) {
  const Pixel background = 0x0AC81E;
  const std::string out = Path("turned.bmp");
  const RECT hole{10, 10, 60, 40};
  // Turning a 400 by 300 picture left gives 300 by 400, which widthAfterCut confirms.
  const Expected turned = TurnedLeft(Of(kSmall));
  const Expected cut = WithRect(turned, hole, [background](int, int) { return background; });
  const Expected back = TurnedRight(cut);
  int wrongClip = -1, wrongCutWorking = -1, wrongCutBase = -1, wrongBackWorking = -1, wrongBackBase = -1;
  LONG widthAfterCut = -1;
  std::vector<Step> steps = OpenPicture("a.bmp", kSmall);
  for (Step& step : std::vector<Step>{
           Background(10, 200, 30), Key("Rotate Left", 'L', kAlt), Key("Selection", 'L', kControl),
           Drag("drag", {10, 10}, {}, {60, 40}), Key("Cut", 'X', kControl), Do("look at the cut", [&] {
             wrongClip = BitmapDifferences(view.clipBitmap,
                                           Expected{50, 30, [turned](int x, int y) { return turned.at(x + 10, y + 10); }});
             wrongCutWorking = BitmapDifferences(view.workingBitmap, cut);
             wrongCutBase = BitmapDifferences(view.baseBitmap, cut);
             // 300, the turned picture's width, checked after the cut.
             widthAfterCut = view.imageWidth;
           }),
           Key("Rotate Right", 'R', kAlt), Do("look after the turn back", [&] {
             wrongBackWorking = BitmapDifferences(view.workingBitmap, back);
             wrongBackBase = BitmapDifferences(view.baseBitmap, back);
           }),
           Key("Ctrl+S", 'S', kControl), Choose("Save As", out), ForgetEdits()})
    steps.push_back(std::move(step));
  RunScript(std::move(steps));
  EXPECT_EQ(widthAfterCut, 300);
  EXPECT_EQ(wrongClip, 0);
  EXPECT_EQ(wrongCutWorking, 0);
  EXPECT_EQ(wrongCutBase, 0);
  EXPECT_EQ(wrongBackWorking, 0);
  EXPECT_EQ(wrongBackBase, 0);
  // The hole at the turned picture's (10, 10)-(60, 40) is the start picture's columns 10 to
  // 39 counted from the right, rows 10 to 59.
  EXPECT_EQ(back.at(400 - 1 - 10, 10), background);
  // Column 359 lies just outside the hole, which spans columns 360 to 389 of the picture turned
  // back, so it keeps kSmall's pixel.
  EXPECT_EQ(back.at(400 - 1 - 40, 10), kSmall.At(400 - 1 - 40, 10));
  // The saved file is the picture turned back, hole included.
  EXPECT_EQ(SavedDifferences(ReadSaved(out), back), 0) << "Save writes the picture turned back with its hole";
}

}  // namespace
}  // namespace view_fixture
