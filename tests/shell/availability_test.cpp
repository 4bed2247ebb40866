// The six availability groups, on the program's own menu and toolbar: what each sets,
// and what it leaves as it was.
#include "state/availability.h"

#include <sstream>

#include "resources/commands.h"
#include "shell_fixture.h"

namespace {

using namespace shell_fixture;

// One row per command: id, whether it has a button, then per group (no-image, image,
// zoom, selection-armed, selection-made, clipboard-filled): "on", "off", "." for
// unchanged, or "menu" for on in the menu with the button unchanged.
struct Row {
  UINT id;
  bool button;
  // Six space-separated cells, in the group order given above.
  const char* groups;
};
const Row kTable[] = {
    {IDM_CLOSE, true, "off on . . . ."},
    {IDM_SAVE, true, "off on . . . ."},
    {IDM_SAVE_AS, false, "off on . . . ."},
    {IDM_CUT, true, "off off off off on off"},
    {IDM_COPY, true, "off off off off on off"},
    {IDM_PASTE, true, "off off off off off on"},
    {IDM_FILE_INFO, true, "off on . . . ."},
    {IDM_ZOOM_MORE, true, "off on . . . ."},
    {IDM_ZOOM_LESS, true, "off on . . . ."},
    {IDM_ACTUAL_SIZE, true, "off on menu . . ."},
    {IDM_NEGATIVE, true, "off on menu . . ."},
    {IDM_STRETCH, true, "off on off . . ."},
    {IDM_SELECTION, true, "off on off . . ."},
    {IDM_RED, false, "off on off . . ."},
    {IDM_GREEN, false, "off on off . . ."},
    {IDM_BLUE, false, "off on off . . ."},
    {IDM_YELLOW, false, "off on off . . ."},
    {IDM_CYAN, false, "off on off . . ."},
    {IDM_MAGENTA, false, "off on off . . ."},
    {IDM_LINES, false, "off on off . . ."},
    {IDM_COLUMNS, false, "off on off . . ."},
    {IDM_BACKWARD_DIAGONAL, false, "off on off . . ."},
    {IDM_FORWARD_DIAGONAL, false, "off on off . . ."},
    {IDM_CROSS, false, "off on off . . ."},
    {IDM_DIAGONAL_CROSS, false, "off on off . . ."},
    {IDM_ROTATE_LEFT, true, "off on off . . ."},
    {IDM_ROTATE_RIGHT, true, "off on off . . ."},
    {IDM_FLIP, true, "off on off . . ."},
    // Never touched by any group.
    {IDM_OPEN, true, ". . . . . ."},
    {IDM_EXIT, false, ". . . . . ."},
    {IDM_NEXT, false, ". . . . . ."},
    {IDM_PREVIOUS, false, ". . . . . ."},
    {IDM_BACKGROUND, true, ". . . . . ."},
    {IDM_HELP_CONTENTS, false, ". . . . . ."},
    {IDM_ABOUT, false, ". . . . . ."},
    {IDM_CREDITS, false, ". . . . . ."},
    {IDM_KEYBOARD_SHORTCUTS, false, ". . . . . ."},
};

// Reads the cells with whitespace splitting and returns the one at position group, counting from
// 0. For the IDM_CUT row, group 4 gives "on".
std::string Cell(const Row& row, int group) {
  std::istringstream cells(row.groups);
  std::string cell;
  for (int i = 0; i <= group; ++i) cells >> cell;
  return cell;
}

struct State {
  bool menuOn;
  bool buttonOn;
};

// Forces every command's menu item, and its button where it has one, into one state. Running each
// group from both all-off and all-on is what tells "unchanged" apart from "set".
void SetEverything(HMENU menu, HWND toolbar, bool on) {
  for (const Row& row : kTable) {
    EnableMenuItem(menu, row.id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    if (row.button) SendMessageA(toolbar, TB_ENABLEBUTTON, row.id, on ? 1 : 0);
  }
}

// The menu counts as on when the MF_GRAYED bit is clear; a row without a button always reads its
// button as off.
State Read(HMENU menu, HWND toolbar, const Row& row) {
  return State{(GetMenuState(menu, row.id, MF_BYCOMMAND) & MF_GRAYED) == 0,
               row.button && SendMessageA(toolbar, TB_ISBUTTONENABLED, row.id, 0) != 0};
}

using Availability = ShellTest;

TEST_F(Availability, EachGroupSetsItsCommandsAndLeavesTheRest) {
  // results[group][start][row]
  std::vector<std::vector<std::vector<State>>> results(6, std::vector<std::vector<State>>(2));
  EXPECT_EQ(Run({Do([&] {
              HMENU menu = GetMenu(view.frameWindow);
              // The menu and toolbar are read inside the Do step, and the comparisons run
              // afterwards, outside Run.
              for (int group = 0; group < 6; ++group) {
                for (int start = 0; start < 2; ++start) {
                  SetEverything(menu, view.toolbar, start == 1);
                  ApplyGroup(menu, view.toolbar, static_cast<AVAILABILITY_GROUP>(group));
                  for (const Row& row : kTable) results[group][start].push_back(Read(menu, view.toolbar, row));
                }
              }
            })}),
            0);
  for (int group = 0; group < 6; ++group) {
    for (int start = 0; start < 2; ++start) {
      ASSERT_EQ(results[group][start].size(), std::size(kTable));
      for (std::size_t r = 0; r < std::size(kTable); ++r) {
        const Row& row = kTable[r];
        SCOPED_TRACE(::testing::Message()
                     << "group " << group << ", all " << (start ? "on" : "off") << " before, command " << row.id);
        const std::string cell = Cell(row, group);
        const bool before = start == 1;
        // For example, IDM_ACTUAL_SIZE under the zoom group reads "menu": starting all off, the
        // menu item must be on while the button stays off.
        const bool menuOn = cell == "on" || cell == "menu" ? true : cell == "off" ? false : before;
        const bool buttonOn = cell == "on" ? true : cell == "off" ? false : before;
        EXPECT_EQ(results[group][start][r].menuOn, menuOn);
        // Rows without a button have no toolbar state to check.
        if (row.button) {
          EXPECT_EQ(results[group][start][r].buttonOn, buttonOn);
        }
      }
    }
  }
}

TEST_F(Availability, TheGreyedKeyOfAnItemTurnedBackOnWorksAgain) {
  // The image group turns Save back on: Ctrl+S now reaches the view.
  EXPECT_EQ(Run({RecordView(), Key('S', kControl),
                 Do([] { ApplyGroup(GetMenu(view.frameWindow), view.toolbar, GROUP_IMAGE); }), Key('X', kControl),
                 Key('S', kControl), Until([] { return ShownWindowTitled("Save As") != nullptr; }), Key(VK_ESCAPE),
                 Until([] { return GetActiveWindow() == view.frameWindow; })}),
            0);
  // The first Ctrl+S and the Ctrl+X, whose items are off at that point, send nothing, so the
  // single recorded command is the second Ctrl+S. Escape closes the Save As dialog it opened.
  const std::vector<Received> commands = ViewCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDM_SAVE, 1));
}

}  // namespace
