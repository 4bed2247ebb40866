// Command routing: the frame runs exit, help and the dialogs itself and hands every other
// command, and the mouse messages it gets, to the view unchanged. Keys whose menu item
// is greyed send nothing.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "resources/commands.h"
#include "resources/resource_ids.h"
#include "shell_fixture.h"
#include "support/case_names.h"

namespace {

using namespace shell_fixture;
namespace fs = std::filesystem;

using Routing = ShellTest;

bool Same(const Received& r, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every field must match: message, wParam and lParam.
  return r.message == message && r.wParam == wParam && r.lParam == lParam;
}

// An accelerator's command: the identifier in the low word, 1 in the high word, lParam 0.
WPARAM FromKey(UINT id) { return MAKEWPARAM(id, 1); }

TEST_F(Routing, KeysOfGreyedCommandsSendNothingWhileTheOthersAreRouted) {
  // Starts at 99 so that, if the recording step never runs, the count check fails.
  std::size_t afterGreyed = 99;
  bool openDialogShown = false;
  std::string shortcutsOwnerTitle;
  EXPECT_EQ(
      Run({RecordView(), Key('S', kControl), Key('X', kControl), Key('A', kAlt),
           Do([&] { afterGreyed = ViewLog().size(); }),
           // Ctrl+O: the view runs Open, which asks for a file; Esc cancels it.
           Key('O', kControl), Until([&] {
             // Open is run by the view, and its file dialog appears only after the command has
             // been handled, so the step waits for it.
             openDialogShown = ShownWindowTitled("Open") != nullptr;
             return openDialogShown;
           }),
           Key(VK_ESCAPE), Until([] { return GetActiveWindow() == view.frameWindow; }), Key(VK_RIGHT), Key(VK_LEFT),
           // Shift+K: the frame opens Keyboard Shortcuts itself.
           Key('K', kShift), DialogShown(IDC_SHORTCUTS_OK),
           Do([&] { shortcutsOwnerTitle = TextOf(OwnerOf(ShownDialogWith(IDC_SHORTCUTS_OK))); }),
           ClickDialogButton(IDC_SHORTCUTS_OK), DialogGone(IDC_SHORTCUTS_OK)}),
      0);
  // Ctrl+S, Ctrl+X and Alt+A, whose items are greyed at start, put nothing in the view's log, not
  // even mouse messages.
  EXPECT_EQ(afterGreyed, 0u);
  EXPECT_TRUE(openDialogShown);
  // The owner's title is the frame's title, which shows that the frame, not the view, opened
  // Keyboard Shortcuts.
  EXPECT_EQ(shortcutsOwnerTitle, "Brisvo Viewer - - See Through My Eyes !");
  const std::vector<Received> commands = ViewCommands();
  // Shift+K is absent from the list because the frame handled it. The three commands that remain
  // carry a high word of 1, as accelerators do.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_TRUE(Same(commands[0], WM_COMMAND, FromKey(IDM_OPEN), 0));
  EXPECT_TRUE(Same(commands[1], WM_COMMAND, FromKey(IDM_NEXT), 0));
  EXPECT_TRUE(Same(commands[2], WM_COMMAND, FromKey(IDM_PREVIOUS), 0));
  // Next and Previous with nothing opened show nothing.
  EXPECT_EQ(TextOf(view.statusBar), " Ready ....");
}

TEST_F(Routing, KeysWithNoMenuItemReachTheView) {
  EXPECT_EQ(
      Run({RecordView(), Key('T', kControl), Key('T', kShift), Key('H', kShift), Key('L', kShift), Key('S', kShift)}),
      0);
  const std::vector<Received> commands = ViewCommands();
  const UINT expected[] = {IDM_KEY_CTRL_T, IDM_KEY_SHIFT_T, IDM_KEY_SHIFT_H, IDM_KEY_SHIFT_L, IDM_KEY_SHIFT_S};
  ASSERT_EQ(commands.size(), std::size(expected));
  // These keys have no menu item, yet each one arrives as an accelerator command in the order it
  // was pressed.
  for (std::size_t i = 0; i < commands.size(); ++i) EXPECT_TRUE(Same(commands[i], WM_COMMAND, FromKey(expected[i]), 0));
}

TEST_F(Routing, ForwardedCommandsAndMouseMessagesArriveUnchanged) {
  // An arbitrary value, used to show that lParam passes through unchanged.
  const LPARAM marker = 0x12345;
  EXPECT_EQ(Run({RecordView(), Do([&] {
                   // Greyed in the menu, yet a command that arrives is still forwarded.
                   SendMessageA(view.frameWindow, WM_COMMAND, MAKEWPARAM(IDM_SAVE_AS, 0), marker);
                   SendMessageA(view.frameWindow, WM_COMMAND, MAKEWPARAM(IDM_CUT, 0),
                                reinterpret_cast<LPARAM>(view.toolbar));
                   SendMessageA(view.frameWindow, WM_COMMAND, MAKEWPARAM(IDM_ROTATE_LEFT, 7), marker);
                   // A bare identifier with no named constant is forwarded just like the named
                   // ones.
                   SendMessageA(view.frameWindow, WM_COMMAND, MAKEWPARAM(39999, 0), 0);
                   SendMessageA(view.frameWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 31));
                   SendMessageA(view.frameWindow, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(700, 30));
                   SendMessageA(view.frameWindow, WM_LBUTTONUP, 0, MAKELPARAM(701, 32));
                 })}),
            0);
  const std::vector<Received>& log = ViewLog();
  // SendMessageA returns only after the message has been handled, so the log holds the seven
  // messages in the order they were sent.
  ASSERT_EQ(log.size(), 7u);
  EXPECT_TRUE(Same(log[0], WM_COMMAND, MAKEWPARAM(IDM_SAVE_AS, 0), marker));
  EXPECT_TRUE(Same(log[1], WM_COMMAND, MAKEWPARAM(IDM_CUT, 0), reinterpret_cast<LPARAM>(view.toolbar)));
  EXPECT_TRUE(Same(log[2], WM_COMMAND, MAKEWPARAM(IDM_ROTATE_LEFT, 7), marker));
  EXPECT_TRUE(Same(log[3], WM_COMMAND, MAKEWPARAM(39999, 0), 0));
  EXPECT_TRUE(Same(log[4], WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 31)));
  EXPECT_TRUE(Same(log[5], WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(700, 30)));
  EXPECT_TRUE(Same(log[6], WM_LBUTTONUP, 0, MAKELPARAM(701, 32)));
}

TEST_F(Routing, AClickOnTheFrameBelowTheToolbarReachesTheViewInFrameCoordinates) {
  RECT toolbar{};
  POINT point{};
  EXPECT_EQ(Run({RecordView(), Do([&] {
                   GetClientRect(view.toolbar, &toolbar);
                   // In the strip between the toolbar's lower edge and the view's top at y = 33.
                   point = POINT{600, 32};
                   POINT onScreen = point;
                   ClientToScreen(view.frameWindow, &onScreen);
                   screen->Click(onScreen.x, onScreen.y);
                 })}),
            0);
  // Checked after Run, because the toolbar's size is known only while the program is running.
  // Without this strip the click would land on the toolbar.
  ASSERT_LT(toolbar.bottom, 33) << "no strip of the frame shows between the toolbar and the view";
  std::vector<UINT> messages;
  for (const Received& r : ViewLog()) {
    messages.push_back(r.message);
    // lParam keeps the frame's coordinates; it is not translated into the view's coordinates,
    // where y = 32 would lie above the view.
    EXPECT_EQ(r.lParam, MAKELPARAM(point.x, point.y));
  }
  EXPECT_NE(std::find(messages.begin(), messages.end(), WM_LBUTTONDOWN), messages.end());
  EXPECT_NE(std::find(messages.begin(), messages.end(), WM_LBUTTONUP), messages.end());
}

// The frame's own dialogs: each opens modal, owned by the frame, and nothing reaches the view.
struct FrameDialog {
  const char* name;
  UINT command;
  int button;  // the control that closes it
};

void PrintTo(const FrameDialog& d, std::ostream* os) { *os << d.name; }

class FrameDialogs : public ShellTest, public ::testing::WithParamInterface<FrameDialog> {};

TEST_P(FrameDialogs, OpenModalOwnedByTheFrame) {
  const FrameDialog& d = GetParam();
  HWND owner = nullptr;
  bool frameDisabled = false;
  EXPECT_EQ(Run({RecordView(), Command(MAKEWPARAM(d.command, 0)), DialogShown(d.button), Do([&] {
                   owner = OwnerOf(ShownDialogWith(d.button));
                   // The frame is disabled while the dialog is shown, which is how this test
                   // recognises a modal dialog. The check after Run shows that it is enabled again
                   // once the dialog closes.
                   frameDisabled = !IsWindowEnabled(view.frameWindow);
                 }),
                 ClickDialogButton(d.button), DialogGone(d.button)}),
            0);
  EXPECT_EQ(owner, view.frameWindow);
  EXPECT_TRUE(frameDisabled);
  EXPECT_TRUE(IsWindowEnabled(view.frameWindow));
  // The frame handles these commands itself, so the view receives no command.
  EXPECT_TRUE(ViewCommands().empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, FrameDialogs,
                         ::testing::Values(FrameDialog{"FileInformation", IDM_FILE_INFO, IDC_INFO_OK},
                                           FrameDialog{"Background", IDM_BACKGROUND, IDC_BACKGROUND_OK},
                                           FrameDialog{"About", IDM_ABOUT, IDC_ABOUT_OK},
                                           FrameDialog{"Credits", IDM_CREDITS, IDC_CREDITS_OK},
                                           FrameDialog{"KeyboardShortcuts", IDM_KEYBOARD_SHORTCUTS, IDC_SHORTCUTS_OK}),
                         brisvo::test::ByCaseName());

// What the desktop's opener was given, waiting a little for it (it runs on its own).
std::string Opened(const fs::path& record) {
  // Polls every 10 ms for up to 10 s and returns an empty string on timeout, which then fails the
  // comparison. The script writes a .part file and renames it, so once the record exists its
  // content is complete.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    if (fs::exists(record)) {
      std::ifstream in(record);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

TEST_F(Routing, F1OpensTheHelpDocumentBesideTheProgram) {
  // The folder name carries the process id, so separate runs do not share files. It is removed
  // first so that a record left from an earlier run cannot satisfy the check.
  const fs::path root = fs::temp_directory_path() / ("brisvo-shell-help-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path record = root / "opened.txt", opener = root / "opener.sh";
  // The script writes its first argument, the path it was asked to open, to the record file.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string() << ".part'\nmv '" << record.string()
                        << ".part' '" << record.string() << "'\n";
  fs::permissions(opener, fs::perms::owner_all);
  // F1 now runs the script instead of the desktop's opener, and the help search is limited to the
  // folder built beside the program.
  brisvo::shellexec::SetLauncherForTests(opener.string());
  brisvo::shellexec::SetHelpFoldersForTests({BRISVO_BUILT_HELP_FOLDER});

  EXPECT_EQ(Run({RecordView(), Key(VK_F1)}), 0);
  EXPECT_EQ(Opened(record), (fs::path(BRISVO_BUILT_HELP_FOLDER) / "brisvoHelp.html").string());
  // F1 is handled by the frame; nothing is forwarded to the view.
  EXPECT_TRUE(ViewCommands().empty());
  fs::remove_all(root);
}

}  // namespace
