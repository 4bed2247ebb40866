// Start-up: the splash for three seconds while the frame is built, then the maximised
// frame with its title, status text and the no-image availability.
#include "resources/commands.h"
#include "resources/resource_ids.h"
#include "shell_fixture.h"
#include "support/case_names.h"

namespace {

using namespace shell_fixture;

struct SplashSeen {
  bool slept = false;
  std::uint32_t milliseconds = 0;
  std::uint32_t at = 0;
  bool splashVisible = false;
  // Starts true so that, if no sleep is recorded, the check that the frame was hidden fails.
  bool frameVisible = true;
  // -1 means that no picture control was found; the test expects 0.
  int pictureMismatches = -1;
  int picturePointsCompared = 0;
};

// The splash top-level: the dialog-class window that is not the frame.
HWND SplashWindow() {
  for (HWND window : brisvo::user::TopLevelWindows())
    if (ClassOf(window) == "#32770" && window != view.frameWindow) return window;
  return nullptr;
}

// Compares a grid of points of the splash's picture control, as the screen shows it,
// with bitmap 143.
int PictureMismatches(HWND splash, int& compared) {
  const brisvo::user::Window* record = brisvo::user::FindWindowRecord(splash);
  // The splash's first child is taken as its picture control. -1 tells "no control" apart from a
  // count of mismatches.
  if (!record || record->children.empty()) return -1;
  HWND picture = record->children.front();
  POINT origin{0, 0};
  // The screen position of the picture's client origin, which offsets every sampled point in the
  // snapshot.
  ClientToScreen(picture, &origin);
  RECT client;
  GetClientRect(picture, &client);

  HBITMAP bitmap = LoadBitmapA(ProgramInstance(), MAKEINTRESOURCEA(IDB_SPLASH));
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const brisvo::display::ScreenImage shot = brisvo::display::Headless().Snapshot();
  // Only the area covered by both the bitmap and the control is compared, so neither edge is read
  // out of range.
  const int width = std::min<int>(info.bmWidth, client.right), height = std::min<int>(info.bmHeight, client.bottom);
  int mismatches = 0;
  compared = 0;
  // Samples every 13th row and every 17th column. For example, a 300 x 200 area gives 18 columns
  // by 16 rows, which is 288 points; the test needs more than 500.
  for (int y = 0; y < height; y += 13) {
    for (int x = 0; x < width; x += 17) {
      ++compared;
      if (brisvo::gdi::ColorrefFromPixel(shot.At(origin.x + x, origin.y + y)) != GetPixel(dc, x, y)) ++mismatches;
    }
  }
  // The previous object is selected back into the DC before the DC and the bitmap are deleted.
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return mismatches;
}

using StartUp = ShellTest;

TEST_F(StartUp, TheSplashShowsForThreeSecondsWhileTheFrameIsHidden) {
  SplashSeen seen;
  clock->onSleep = [&](std::uint32_t milliseconds) {
    // Only the first sleep is recorded. The hook runs before the inner clock sleeps, so it sees
    // the screen while the splash is up.
    if (seen.slept) return;
    seen.slept = true;
    seen.milliseconds = milliseconds;
    seen.at = screen->Now();
    HWND splash = SplashWindow();
    seen.splashVisible = splash && screen->Find(DisplayIdOf(splash)) && screen->Find(DisplayIdOf(splash))->visible;
    seen.frameVisible =
        screen->Find(DisplayIdOf(view.frameWindow)) && screen->Find(DisplayIdOf(view.frameWindow))->visible;
    if (splash) seen.pictureMismatches = PictureMismatches(splash, seen.picturePointsCompared);
  };
  HWND splashAfter = nullptr;
  bool frameShown = false;
  EXPECT_EQ(Run({Do([&] {
              splashAfter = SplashWindow();
              const auto frame = screen->Find(DisplayIdOf(view.frameWindow));
              frameShown = frame && frame->visible;
            })}),
            0);

  ASSERT_TRUE(seen.slept);
  EXPECT_EQ(seen.milliseconds, 3000u);
  EXPECT_TRUE(seen.splashVisible);
  EXPECT_FALSE(seen.frameVisible);
  EXPECT_GT(seen.picturePointsCompared, 500);
  EXPECT_EQ(seen.pictureMismatches, 0);
  // The frame shows only once the three seconds have passed on the clock.
  EXPECT_TRUE(frameShown);
  // The first wait for input comes at least 3000 ms on the clock after the sleep began.
  EXPECT_GE(firstIdleTime - seen.at, 3000u);
  // The splash is hidden, not destroyed.
  ASSERT_NE(splashAfter, nullptr);
  EXPECT_TRUE(IsWindow(splashAfter));
  EXPECT_FALSE(IsWindowVisible(splashAfter));
}

TEST_F(StartUp, TheFrameIsMaximisedWithItsTitleStatusAndEmptyView) {
  brisvo::display::TopLevelInfo frame{};
  std::string title, status;
  RECT viewClient{};
  LONG extraValue = -1;
  COLORREF viewPixel = 0xFFFFFFFF;
  EXPECT_EQ(Run({Do([&] {
              frame = *screen->Find(DisplayIdOf(view.frameWindow));
              title = TextOf(view.frameWindow);
              status = TextOf(view.statusBar);
              GetClientRect(view.viewWindow, &viewClient);
              // The first extra long of the view window is still 0 at start.
              extraValue = GetWindowLongA(view.viewWindow, 0);
              const RECT r = ScreenRectOf(view.viewWindow);
              viewPixel = ScreenPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            })}),
            0);
  EXPECT_TRUE(frame.visible);
  EXPECT_TRUE(frame.maximized);
  const RECT work = screen->WorkArea();
  EXPECT_EQ(frame.bounds.left, work.left);
  EXPECT_EQ(frame.bounds.top, work.top);
  EXPECT_EQ(frame.bounds.right, work.right);
  EXPECT_EQ(frame.bounds.bottom, work.bottom);
  EXPECT_EQ(title, "Brisvo Viewer - - See Through My Eyes !");
  EXPECT_EQ(frame.title, title);
  EXPECT_EQ(status, " Ready ....");
  EXPECT_TRUE(frame.hasIcon);
  // No picture: no scroll bar takes room, the view is black.
  RECT viewWindow = ScreenRectOf(view.viewWindow);
  // The client area equals the window's size, so no scroll bar or border takes any room.
  EXPECT_EQ(viewClient.right, viewWindow.right - viewWindow.left);
  EXPECT_EQ(viewClient.bottom, viewWindow.bottom - viewWindow.top);
  // On the 1024 x 768 screen the view gets more than 600 rows.
  EXPECT_GT(viewClient.bottom, 600);
  EXPECT_EQ(extraValue, 0);
  EXPECT_EQ(viewPixel, RGB(0, 0, 0));
}

// Every command of the menu, and whether it is on right after start.
struct CommandState {
  UINT id;
  bool on;
};
// "on" means the item is not greyed. Each entry's state is read by its command id.
const CommandState kAfterStart[] = {
    {IDM_OPEN, true},
    {IDM_CLOSE, false},
    {IDM_SAVE, false},
    {IDM_SAVE_AS, false},
    {IDM_EXIT, true},
    {IDM_CUT, false},
    {IDM_COPY, false},
    {IDM_PASTE, false},
    {IDM_SELECTION, false},
    {IDM_FILE_INFO, false},
    {IDM_NEXT, true},
    {IDM_PREVIOUS, true},
    {IDM_ZOOM_MORE, false},
    {IDM_ZOOM_LESS, false},
    {IDM_ACTUAL_SIZE, false},
    {IDM_STRETCH, false},
    {IDM_ROTATE_LEFT, false},
    {IDM_ROTATE_RIGHT, false},
    {IDM_FLIP, false},
    {IDM_BACKGROUND, true},
    {IDM_NEGATIVE, false},
    {IDM_RED, false},
    {IDM_GREEN, false},
    {IDM_BLUE, false},
    {IDM_YELLOW, false},
    {IDM_CYAN, false},
    {IDM_MAGENTA, false},
    {IDM_LINES, false},
    {IDM_COLUMNS, false},
    {IDM_BACKWARD_DIAGONAL, false},
    {IDM_FORWARD_DIAGONAL, false},
    {IDM_CROSS, false},
    {IDM_DIAGONAL_CROSS, false},
    {IDM_HELP_CONTENTS, true},
    {IDM_KEYBOARD_SHORTCUTS, true},
    {IDM_ABOUT, true},
    {IDM_CREDITS, true},
};
// The commands that have toolbar buttons. Next and Previous are absent, so of these only Open and
// Background are expected to be on.
const UINT kButtons[] = {IDM_OPEN,     IDM_SAVE,         IDM_CLOSE,     IDM_CUT,         IDM_COPY,
                         IDM_PASTE,    IDM_SELECTION,    IDM_ZOOM_MORE, IDM_ZOOM_LESS,   IDM_ROTATE_LEFT,
                         IDM_FLIP,     IDM_ROTATE_RIGHT, IDM_STRETCH,   IDM_ACTUAL_SIZE, IDM_BACKGROUND,
                         IDM_NEGATIVE, IDM_FILE_INFO};

TEST_F(StartUp, OnlyTheAlwaysAvailableCommandsAreOnInTheMenuAndOnTheToolbar) {
  std::vector<std::pair<UINT, UINT>> menuStates, buttonStates;
  EXPECT_EQ(Run({Do([&] {
              HMENU menu = GetMenu(view.frameWindow);
              for (const CommandState& c : kAfterStart)
                menuStates.emplace_back(c.id, GetMenuState(menu, c.id, MF_BYCOMMAND));
              for (UINT id : kButtons)
                buttonStates.emplace_back(id, static_cast<UINT>(SendMessageA(view.toolbar, TB_ISBUTTONENABLED, id, 0)));
            })}),
            0);
  ASSERT_EQ(menuStates.size(), std::size(kAfterStart));
  for (std::size_t i = 0; i < menuStates.size(); ++i) {
    SCOPED_TRACE(kAfterStart[i].id);
    // GetMenuState returns -1 when the menu has no item with that id, so a missing item fails here
    // instead of passing the greyed check.
    ASSERT_NE(menuStates[i].second, static_cast<UINT>(-1)) << "no such menu item";
    EXPECT_EQ((menuStates[i].second & MF_GRAYED) == 0, kAfterStart[i].on);
  }
  for (const auto& [id, enabled] : buttonStates) {
    SCOPED_TRACE(id);
    const bool on = id == IDM_OPEN || id == IDM_BACKGROUND;
    EXPECT_EQ(enabled != 0, on);
  }
}

TEST_F(StartUp, TheCommandLineAndTheShowStateAreIgnored) {
  std::string title;
  bool maximised = false;
  LONG viewWidth = -1;
  // The program is given a file name and SW_HIDE, but it still starts maximised, loads nothing and
  // keeps its default title.
  EXPECT_EQ(Run({Do([&] {
                  title = TextOf(view.frameWindow);
                  maximised = screen->Find(DisplayIdOf(view.frameWindow))->maximized;
                  viewWidth = view.viewWidth;
                })},
                "picture.bmp", SW_HIDE),
            0);
  EXPECT_EQ(title, "Brisvo Viewer - - See Through My Eyes !");
  EXPECT_TRUE(maximised);
  EXPECT_EQ(viewWidth, 0);
  EXPECT_EQ(view.loadedDib, nullptr);
  EXPECT_TRUE(view.fileList.empty());
}

struct ClassTakenCase {
  const char* name;
  const char* className;
  const char* caption;
  const char* text;
};

void PrintTo(const ClassTakenCase& c, std::ostream* out) { *out << c.name; }

class ClassDeclarationFailure : public ShellTest, public ::testing::WithParamInterface<ClassTakenCase> {};

// A class name already taken makes its declaration fail: start-up says so and ends.
TEST_P(ClassDeclarationFailure, EndsStartUpWithItsMessage) {
  // A class with the same name is registered first under the program's instance, so the program's
  // own registration of that class fails.
  WNDCLASSA taken{};
  taken.lpfnWndProc = DefWindowProcA;
  taken.hInstance = ProgramInstance();
  taken.lpszClassName = GetParam().className;
  ASSERT_NE(RegisterClassA(&taken), 0);
  std::string caption, text;
  // Waits for the message box to become active, reads its caption and text, and dismisses it with
  // Enter. The frame is never created, yet the run still ends with code 0.
  EXPECT_EQ(Run({Until([] { return GetActiveWindow() != nullptr; }), Do([&] {
                   caption = TextOf(GetActiveWindow());
                   text = MessageTextOf(GetActiveWindow());
                 }),
                 Key(VK_RETURN)}),
            0);
  EXPECT_EQ(caption, GetParam().caption);
  EXPECT_EQ(text, GetParam().text);
  EXPECT_EQ(view.frameWindow, nullptr);
  EXPECT_TRUE(EndedByTheProgram());
}

// One case for the frame's class and one for the child window's class, each with its own caption
// and text.
INSTANTIATE_TEST_SUITE_P(
    StartUp, ClassDeclarationFailure,
    ::testing::Values(ClassTakenCase{"FrameClassTaken", "Brisvo Viewer", "Brisvo Viewer",
                                     "This program requires Windows NT!"},
                      ClassTakenCase{"ChildClassTaken", "ChildWindow", "Child Window Demo!",
                                     "Failed to register the child window"}),
    brisvo::test::ByCaseName());

}  // namespace
