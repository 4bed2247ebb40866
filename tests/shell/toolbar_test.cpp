// The toolbar: 17 buttons in seven clusters with their pictures and commands, and the
// tooltip each one shows.
#include "comctl/toolbar_internal.h"
#include "resources/commands.h"
#include "resources/resource_ids.h"
#include "shell/frame_window.h"
#include "shell_fixture.h"

namespace {

using namespace shell_fixture;

// One row per real button; any position from 0 to kEntries - 1 that has no row here is taken by
// these tests for a separator, which must send no command.
struct ButtonEntry {
  int position;  // index in the toolbar, separators included
  UINT command;
  // Slot in the IDB_TOOLBAR strip, whose pictures are 20 pixels wide, so slot 13 is read from
  // strip columns 260 to 279.
  int image;  // picture of the strip
  // Compared byte for byte with the shown tooltip, spacing included.
  const char* tip;
};

const ButtonEntry kButtons[] = {
    {1, IDM_OPEN, 0, "Open ( Ctrl+O)"},
    {2, IDM_SAVE, 1, "Save (Ctrl+S)"},
    {3, IDM_CLOSE, 13, "Close"},
    {5, IDM_CUT, 2, "Cut (Ctrl+X)"},
    {6, IDM_COPY, 3, "Copy (Ctrl+C)"},
    {7, IDM_PASTE, 4, "Paste (Ctrl + P)"},
    {8, IDM_SELECTION, 17, "Selection (Ctrl+L)"},
    {16, IDM_ZOOM_MORE, 5, "Zoom More"},
    {17, IDM_ZOOM_LESS, 6, "Zoom Less"},
    {19, IDM_ROTATE_LEFT, 20, "Rotate Left (Alt+L)"},
    {20, IDM_FLIP, 21, "Flip (Ctrl+F)"},
    {21, IDM_ROTATE_RIGHT, 19, "Rotate Right (Alt+R)"},
    {24, IDM_STRETCH, 14, "Stretch (Alt+S)"},
    {25, IDM_ACTUAL_SIZE, 16, "Actual Size (Alt+A)"},
    {29, IDM_BACKGROUND, 18, "Background"},
    {30, IDM_NEGATIVE, 9, "Negative (Shift+N)"},
    {36, IDM_FILE_INFO, 8, "File Information (Shift+I)"},
};
// Every toolbar item, separators included; the click test clicks each index from 0 to 36 and
// expects TB_BUTTONCOUNT to equal this.
constexpr int kEntries = 37;

RECT ItemRect(int position) {
  RECT r{};
  // TB_GETITEMRECT fills r in the toolbar's client coordinates; if it fills nothing, r stays all
  // zero.
  SendMessageA(view.toolbar, TB_GETITEMRECT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&r));
  return r;
}

POINT ItemCentreOnScreen(int position) {
  POINT p = CentreOf(ItemRect(position));
  // screen->Click and MouseMove take screen coordinates, so the item centre is moved out of the
  // toolbar's client space.
  ClientToScreen(view.toolbar, &p);
  return p;
}

const ButtonEntry* ButtonAt(int position) {
  for (const ButtonEntry& b : kButtons)
    if (b.position == position) return &b;
  return nullptr;
}

Step EnableAllButtons() {
  return Do([] {
    // TB_ENABLEBUTTON is addressed by command id, not position; enabling every listed command
    // keeps the tests from depending on which commands the frame has enabled.
    for (const ButtonEntry& b : kButtons) SendMessageA(view.toolbar, TB_ENABLEBUTTON, b.command, 1);
  });
}

// What the toolbar sends its parent, kept from the frame's own handling.
brisvo::test::MessageLog& FrameCommands() {
  // A function-local static, so one log outlives each test; the click test clears it before
  // installing RecordingFrameProc.
  static brisvo::test::MessageLog log;
  return log;
}
LRESULT CALLBACK RecordingFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_COMMAND is recorded and swallowed so a click on, say, Open does not run the frame's
  // handler; every other message still reaches FrameWindowProc.
  if (message == WM_COMMAND) {
    FrameCommands().Record(window, message, wParam, lParam);
    return 0;
  }
  return FrameWindowProc(window, message, wParam, lParam);
}

using Toolbar = ShellTest;

TEST_F(Toolbar, HoldsThirtySevenEntriesWhoseButtonsSendTheirCommands) {
  int count = 0;
  std::vector<Step> steps{Do([&] {
                            count = static_cast<int>(SendMessageA(view.toolbar, TB_BUTTONCOUNT, 0, 0));
                            FrameCommands().clear();
                            // From this step on, the frame's messages go through
                            // RecordingFrameProc, written straight into the window record.
                            brisvo::user::FindWindowRecord(view.frameWindow)->procedure = RecordingFrameProc;
                          }),
                          EnableAllButtons()};
  // Log size read after each click; its rise over the previous entry is how many commands that one
  // click sent.
  std::vector<std::size_t> sentAfter(kEntries, 0);
  for (int position = 0; position < kEntries; ++position) {
    steps.push_back(Do([this, position] {
      const POINT p = ItemCentreOnScreen(position);
      screen->Click(p.x, p.y);
    }));
    steps.push_back(
        Do([&sentAfter, position] { sentAfter[static_cast<std::size_t>(position)] = FrameCommands().size(); }));
  }
  EXPECT_EQ(Run(steps), 0);
  EXPECT_EQ(count, kEntries);

  // A click on a separator sends nothing; a click on a button sends its command.
  std::size_t sent = 0;
  // sent is the log size before this position's click: a separator must leave it unchanged, a
  // button must raise it by exactly one.
  for (int position = 0; position < kEntries; ++position) {
    SCOPED_TRACE(position);
    const ButtonEntry* button = ButtonAt(position);
    const std::size_t now = sentAfter[static_cast<std::size_t>(position)];
    if (!button) {
      EXPECT_EQ(now, sent);
      continue;
    }
    // ASSERT rather than EXPECT: without the new entry, FrameCommands()[sent] below would index
    // past the end of the log.
    ASSERT_EQ(now, sent + 1);
    const Received& r = FrameCommands()[sent];
    EXPECT_EQ(LOWORD(r.wParam), button->command);
    EXPECT_EQ(r.lParam, reinterpret_cast<LPARAM>(view.toolbar));
    sent = now;
  }
}

TEST_F(Toolbar, EachButtonShowsItsPictureFromTheStrip) {
  struct Drawn {
    // Starts at -1 so a button whose comparison never ran fails the check below instead of passing
    // as zero.
    int mismatches = -1;
  };
  std::vector<Drawn> drawn(std::size(kButtons));
  EXPECT_EQ(Run({EnableAllButtons(), Do([&] {
                   HBITMAP strip = LoadBitmapA(ProgramInstance(), MAKEINTRESOURCEA(IDB_TOOLBAR));
                   HDC dc = CreateCompatibleDC(nullptr);
                   HGDIOBJ previous = SelectObject(dc, strip);
                   const brisvo::display::ScreenImage shot = screen->Snapshot();
                   const COLORREF face = GetSysColor(COLOR_BTNFACE);
                   for (std::size_t i = 0; i < std::size(kButtons); ++i) {
                     const RECT r = ItemRect(kButtons[i].position);
                     // The 20 x 20 picture is centred in the item; e.g. a 28 x 26 item at left 10,
                     // top 2 gives origin (14, 5) before the move to screen coordinates.
                     POINT origin{r.left + (r.right - r.left - 20) / 2, r.top + (r.bottom - r.top - 20) / 2};
                     ClientToScreen(view.toolbar, &origin);
                     int mismatches = 0;
                     for (int y = 0; y < 20; ++y) {
                       for (int x = 0; x < 20; ++x) {
                         COLORREF expected = GetPixel(dc, kButtons[i].image * 20 + x, y);
                         // Strip pixels of RGB(192, 192, 192) are expected on screen in the system
                         // button face colour instead.
                         if (expected == RGB(192, 192, 192)) expected = face;
                         if (brisvo::gdi::ColorrefFromPixel(shot.At(origin.x + x, origin.y + y)) != expected)
                           ++mismatches;
                       }
                     }
                     drawn[i].mismatches = mismatches;
                   }
                   // The strip is selected back out before DeleteDC and DeleteObject, since GDI
                   // will not delete a bitmap still selected into a DC.
                   SelectObject(dc, previous);
                   DeleteDC(dc);
                   DeleteObject(strip);
                 })}),
            0);
  for (std::size_t i = 0; i < std::size(kButtons); ++i) {
    SCOPED_TRACE(kButtons[i].command);
    EXPECT_EQ(drawn[i].mismatches, 0);
  }
}

TEST_F(Toolbar, RotateLeftFlipAndRotateRightSitInThatOrder) {
  RECT left{}, flip{}, right{};
  EXPECT_EQ(Run({Do([&] {
              left = ItemRect(19);
              flip = ItemRect(20);
              right = ItemRect(21);
            })}),
            0);
  // EXPECT_LT(a, b + 1) means a <= b: each button ends at or before the next one's left edge.
  EXPECT_LT(left.right, flip.left + 1);
  EXPECT_LT(flip.right, right.left + 1);
  EXPECT_EQ(left.top, flip.top);
  EXPECT_EQ(flip.top, right.top);
  // The cluster stands apart: separators on both sides.
  EXPECT_EQ(ButtonAt(18), nullptr);
  EXPECT_EQ(ButtonAt(22), nullptr);
}

TEST_F(Toolbar, EachButtonShowsExactlyItsTooltip) {
  std::vector<std::string> shown(std::size(kButtons));
  std::vector<Step> steps;
  for (std::size_t i = 0; i < std::size(kButtons); ++i) {
    steps.push_back(Do([this, i] {
      const POINT p = ItemCentreOnScreen(kButtons[i].position);
      screen->MouseMove(p.x, p.y);
    }));
    // Polls until the tooltip shows the expected text; shown[i] keeps the last text read, so a
    // timeout reports what the tooltip said.
    steps.push_back(Until([&shown, i] {
      HWND tip = brisvo::comctl::ToolbarTooltipWindow(view.toolbar);
      // No tooltip window yet, or a hidden one, means keep waiting.
      if (!tip || !IsWindowVisible(tip)) return false;
      shown[i] = TextOf(tip);
      return shown[i] == kButtons[i].tip;
    }));
  }
  EXPECT_EQ(Run(steps), 0);
  for (std::size_t i = 0; i < std::size(kButtons); ++i) EXPECT_EQ(shown[i], kButtons[i].tip) << kButtons[i].command;
}

}  // namespace
