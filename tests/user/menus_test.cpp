/*
 * Exercises menus built from the fixture's resource module at three levels. The record API
 * (counts, states, texts, enabling and destroying by command or by position) is tested on a bar
 * that each MenuRecords test loads and frees itself. MenuKeyboard and MenuMouse tests drive a
 * framed window through MenuWindowTest, whose Pump offers every message to TranslateAcceleratorA
 * before translating and dispatching it. Tracking is observed through CurrentMenuTracking,
 * MenuPopupSelection and the dropdowns' display ids. Chosen commands are read back from the
 * WM_COMMAND entries that RecordingProcedure logs, and the drawing tests count pixel colours in
 * window images and screen snapshots.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "user/menu.h"
#include "user/window.h"

namespace {

using namespace menu_fixture;
using brisvo::display::kAlt;
using brisvo::display::kControl;
using brisvo::user::CurrentMenuTracking;
using brisvo::user::FindMenu;
using brisvo::user::MenuBarItemScreenRect;
using brisvo::user::MenuIsGrayed;
using brisvo::user::MenuPopupDisplayId;
using brisvo::user::MenuPopupItemScreenRect;
using brisvo::user::MenuPopupSelection;

// The value EnableMenuItem and GetMenuState return when no item matches, that is (UINT)-1.
constexpr UINT kNotFound = 0xFFFFFFFFu;

std::string TextAt(HMENU menu, std::size_t position) {
  const brisvo::user::Menu* record = FindMenu(menu);
  if (!record || position >= record->items.size()) return "<none>";
  return record->items[position].text;
}

// ---- Records ----

class MenuRecords : public ::testing::Test {
 protected:
  // A fresh bar for each test keeps greying or destroying in one test from reaching the next.
  void SetUp() override {
    bar = LoadMenuA(Instance(), Name(kMenuId));
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override { DestroyMenu(bar); }
  HMENU bar = nullptr;
};

TEST_F(MenuRecords, LoadsPopupsNestedPopupsAndSeparatorsInOrder) {
  ASSERT_EQ(GetMenuItemCount(bar), 4);
  const HMENU file = GetSubMenu(bar, 0);
  const HMENU image = GetSubMenu(bar, 2);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(GetMenuItemCount(file), 7);
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 1)), 5);
  EXPECT_EQ(GetMenuItemCount(image), 8);
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 3)), 1);

  // File holds Open, Close, a separator, Save, Save As, a separator and Exit, so positions 2 and 5
  // are the separators.
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuState(file, 5, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION), MF_ENABLED);
  // A popup's state carries its item count in the high byte.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), MF_POPUP | (7u << 8));
  EXPECT_EQ(GetMenuState(image, 3, MF_BYPOSITION), MF_POPUP | (5u << 8));

  const HMENU zoom = GetSubMenu(image, 3);
  const HMENU rotate = GetSubMenu(image, 5);
  ASSERT_NE(zoom, nullptr);
  ASSERT_NE(rotate, nullptr);
  EXPECT_EQ(GetMenuItemCount(zoom), 5);
  EXPECT_EQ(GetMenuItemCount(rotate), 2);
  EXPECT_EQ(GetSubMenu(image, 0), nullptr) << "a command item has no popup";
  // Image has 8 items at positions 0 to 7, so 8 is past the end and -1 is before the start.
  EXPECT_EQ(GetSubMenu(image, 8), nullptr);
  EXPECT_EQ(GetSubMenu(image, -1), nullptr);
}

TEST_F(MenuRecords, KeepsTextsAsWrittenWithTheirSpaces) {
  EXPECT_EQ(TextAt(bar, 0), "&File");
  EXPECT_EQ(TextAt(GetSubMenu(bar, 0), 0), "&Open          Ctrl + O");
  EXPECT_EQ(TextAt(GetSubMenu(bar, 0), 1), "&Close       ");
  EXPECT_EQ(TextAt(GetSubMenu(bar, 0), 2), "");
  EXPECT_EQ(TextAt(GetSubMenu(bar, 2), 5), "&Rotate           ");
  EXPECT_EQ(TextAt(GetSubMenu(GetSubMenu(bar, 2), 3), 4), "&Stretch           Alt + S");
  EXPECT_EQ(brisvo::user::MenuMnemonicOf("Cu&t             Ctrl + X"), 'T');
  // "&&" stands for a literal ampersand, so this text has no mnemonic; in "Cu&t" the mnemonic is
  // the letter after the single '&', returned in upper case.
  EXPECT_EQ(brisvo::user::MenuMnemonicOf("a && b"), 0);
}

TEST_F(MenuRecords, EnableMenuItemByCommandReachesNestedPopupsAndReturnsThePreviousState) {
  const HMENU zoom = GetSubMenu(GetSubMenu(bar, 2), 3);
  // 40016 is Actual Size, at position 3 of Zoom inside Image, so a search by command from the bar
  // goes down two levels. The return value is the state before the change.
  EXPECT_EQ(EnableMenuItem(bar, 40016, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(bar, 40016, MF_BYCOMMAND | MF_GRAYED), MF_GRAYED);
  EXPECT_EQ(GetMenuState(bar, 40016, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(GetMenuState(zoom, 3, MF_BYPOSITION), MF_GRAYED);
  bool found = false;
  EXPECT_TRUE(MenuIsGrayed(bar, 40016, &found));
  EXPECT_TRUE(found);
  EXPECT_FALSE(MenuIsGrayed(bar, 40032, &found)) << "its neighbour is untouched";
  EXPECT_TRUE(found);

  EXPECT_EQ(EnableMenuItem(bar, 40016, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_FALSE(MenuIsGrayed(bar, 40016, &found));
  EXPECT_EQ(GetMenuState(bar, 40016, MF_BYCOMMAND), MF_ENABLED);
}

// This test also covers a position past the end, a command with no item, a null menu, and a search
// started from the wrong popup.
TEST_F(MenuRecords, EnableMenuItemByPositionAndTheMissingCases) {
  const HMENU file = GetSubMenu(bar, 0);
  // Position 3 of File is Save, command 40004, so the change shows when the bar is searched by
  // command.
  EXPECT_EQ(EnableMenuItem(file, 3, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(bar, 40004, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(file, 7, MF_BYPOSITION | MF_GRAYED), kNotFound);
  EXPECT_EQ(EnableMenuItem(bar, 40010, MF_BYCOMMAND | MF_GRAYED), kNotFound) << "a key with no menu item";
  EXPECT_EQ(EnableMenuItem(nullptr, 40001, MF_GRAYED), kNotFound);
  EXPECT_EQ(GetMenuState(bar, 40010, MF_BYCOMMAND), kNotFound);
  // A command of another popup is not found below a sibling.
  EXPECT_EQ(EnableMenuItem(GetSubMenu(bar, 1), 40004, MF_GRAYED), kNotFound);

  // found starts true so that the test shows MenuIsGrayed clearing it when no item is found.
  bool found = true;
  EXPECT_FALSE(MenuIsGrayed(bar, 40010, &found));
  EXPECT_FALSE(found);
  EXPECT_FALSE(MenuIsGrayed(nullptr, 40004, &found));
  EXPECT_FALSE(found);
}

TEST_F(MenuRecords, DestroyMenuTakesItsPopupsAlong) {
  const HMENU image = GetSubMenu(bar, 2);
  const HMENU zoom = GetSubMenu(image, 3);
  EXPECT_TRUE(DestroyMenu(bar));
  // A destroyed handle counts -1, and so do the popups destroyed with it.
  EXPECT_EQ(GetMenuItemCount(bar), -1);
  EXPECT_EQ(GetMenuItemCount(image), -1);
  EXPECT_EQ(GetMenuItemCount(zoom), -1);
  EXPECT_EQ(EnableMenuItem(bar, 40001, MF_GRAYED), kNotFound);
  EXPECT_FALSE(DestroyMenu(bar));
  // Cleared so that TearDown does not hand the dead handle back to DestroyMenu.
  bar = nullptr;
}

TEST_F(MenuRecords, DestroyingANestedMenuEmptiesItsItem) {
  const HMENU image = GetSubMenu(bar, 2);
  const HMENU rotate = GetSubMenu(image, 5);
  EXPECT_TRUE(DestroyMenu(rotate));
  EXPECT_EQ(GetSubMenu(image, 5), nullptr);
  // The Rotate item stays in Image, with no popup under it, so its commands (40048, 40049) can no
  // longer be found.
  EXPECT_EQ(GetMenuItemCount(image), 8);
  EXPECT_EQ(GetMenuState(bar, 40048, MF_BYCOMMAND), kNotFound);
}

TEST(MenuResources, UnknownNamesAndOddTablesFailCleanly) {
  EXPECT_EQ(LoadMenuA(Instance(), Name(999)), nullptr);
  EXPECT_EQ(LoadMenuA(Instance(), "FILEMENU"), nullptr);
  EXPECT_EQ(LoadMenuA(nullptr, Name(kMenuId)), nullptr);

  // A popup without its children is an empty popup; a separator keeps nothing else.
  const HMENU odd = LoadMenuA(Instance(), Name(200));
  ASSERT_NE(odd, nullptr);
  // Table 200 is loaded as three items: a popup with a null child list and a count of 3, a
  // separator that carries text and id 77, and a command item with no text.
  EXPECT_EQ(GetMenuItemCount(odd), 3);
  ASSERT_NE(GetSubMenu(odd, 0), nullptr);
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(odd, 0)), 0);
  EXPECT_EQ(GetMenuState(odd, 1, MF_BYPOSITION), MF_SEPARATOR);
  // The separator's id 77 is not kept, so a search by command does not find it.
  EXPECT_EQ(GetMenuState(odd, 77, MF_BYCOMMAND), kNotFound);
  EXPECT_EQ(TextAt(odd, 2), "");
  // An item with no text is still found by its command.
  EXPECT_EQ(GetMenuState(odd, 40100, MF_BYCOMMAND), MF_ENABLED);
  EXPECT_TRUE(DestroyMenu(odd));

  // A table that holds itself would nest for ever: refused.
  EXPECT_EQ(LoadMenuA(Instance(), Name(201)), nullptr);
}

// ---- The bar and its dropdowns on a window ----

using MenuKeyboard = MenuWindowTest;
using MenuMouse = MenuWindowTest;

TEST_F(MenuKeyboard, AltAloneSelectsTheFirstBarItemThenDownAndEnterChooseTheFirstItem) {
  TapAlt();
  auto state = CurrentMenuTracking();
  EXPECT_EQ(state.window, frame);
  // Tapping Alt selects bar item 0 without opening its dropdown.
  EXPECT_EQ(state.barItem, 0);
  EXPECT_EQ(state.openPopups, 0);

  Press(VK_DOWN);
  state = CurrentMenuTracking();
  EXPECT_EQ(state.openPopups, 1);
  EXPECT_EQ(MenuPopupSelection(0), 0);
  // An open dropdown is a top-level on the display, reached through its level's id.
  ASSERT_TRUE(screen->Find(MenuPopupDisplayId(0)).has_value());
  EXPECT_TRUE(screen->Find(MenuPopupDisplayId(0))->visible);

  Press(VK_RETURN);
  EXPECT_EQ(CurrentMenuTracking().window, nullptr);
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  // A high word of 0 marks the command as coming from a menu, and lParam 0 means no control sent
  // it.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(40001, 0));
  EXPECT_EQ(commands[0].lParam, 0);
  // Only the frame is left on the display.
  EXPECT_EQ(screen->TopLevels().size(), 1u) << "the dropdown is gone";
}

TEST_F(MenuKeyboard, WmInitMenuPopupComesBeforeTheDropdownOpens) {
  TapAlt();
  Press(VK_DOWN);
  ASSERT_FALSE(Log().empty());
  const Received& first = Log().front();
  EXPECT_EQ(first.message, static_cast<UINT>(WM_INITMENUPOPUP));
  // wParam is the handle of the popup about to open, and the low word of lParam is its bar
  // position, 0 for File.
  EXPECT_EQ(first.wParam, reinterpret_cast<WPARAM>(GetSubMenu(menu, 0)));
  EXPECT_EQ(LOWORD(first.lParam), 0);
}

TEST_F(MenuKeyboard, AltWithAnotherKeyInBetweenSelectsNothing) {
  screen->KeyDown(VK_MENU, kAlt);
  screen->KeyDown(VK_SHIFT, kAlt | brisvo::display::kShift);
  screen->KeyUp(VK_SHIFT, kAlt);
  screen->KeyUp(VK_MENU, 0);
  Pump();
  // Any key between the Alt press and release cancels entering the menu.
  EXPECT_EQ(CurrentMenuTracking().window, nullptr);
}

TEST_F(MenuKeyboard, F10SelectsAndArrowsMoveAlongTheBarWrapping) {
  Press(VK_F10);
  EXPECT_EQ(CurrentMenuTracking().barItem, 0);
  Press(VK_RIGHT);
  EXPECT_EQ(CurrentMenuTracking().barItem, 1);
  Press(VK_LEFT);
  Press(VK_LEFT);
  // Left from item 1 goes to 0, then wraps to the last of the 4 bar items, 3.
  EXPECT_EQ(CurrentMenuTracking().barItem, 3);
  EXPECT_EQ(CurrentMenuTracking().openPopups, 0);
  Press(VK_ESCAPE);
  EXPECT_EQ(CurrentMenuTracking().window, nullptr);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuKeyboard, KeysGoToTheMenuNotTheWindowWhileItIsOpen) {
  Press(VK_F10);
  Press(VK_DOWN);
  // The pump offers each key to TranslateAcceleratorA first, yet nothing reaches the window while
  // the menu tracks. Right on File's Open, which has no nested popup, moves to the next bar item.
  Press('Q');
  Press(VK_RIGHT);  // also an accelerator key (Previous): the menu takes it
  EXPECT_EQ(CurrentMenuTracking().barItem, 1);
  for (const Received& r : Log()) {
    EXPECT_NE(r.message, static_cast<UINT>(WM_KEYDOWN)) << "key " << r.wParam;
    EXPECT_NE(r.message, static_cast<UINT>(WM_COMMAND));
  }
}

TEST_F(MenuKeyboard, EscapeClosesOneLevelAtATime) {
  TapAlt();
  Press(VK_DOWN);
  ASSERT_EQ(CurrentMenuTracking().openPopups, 1);
  Press(VK_ESCAPE);
  // The first Escape closes the dropdown but keeps the bar item selected.
  EXPECT_EQ(CurrentMenuTracking().window, frame);
  EXPECT_EQ(CurrentMenuTracking().openPopups, 0);
  EXPECT_EQ(CurrentMenuTracking().barItem, 0);
  Press(VK_ESCAPE);
  EXPECT_EQ(CurrentMenuTracking().window, nullptr);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuKeyboard, UpAndDownSkipSeparatorsAndWrap) {
  TapAlt();
  Press(VK_DOWN);  // File open on Open
  Press(VK_DOWN);
  // From Open (0), Down goes to Close (1).
  EXPECT_EQ(MenuPopupSelection(0), 1);
  Press(VK_DOWN);
  EXPECT_EQ(MenuPopupSelection(0), 3) << "the separator at 2 is skipped";
  Press(VK_UP);
  Press(VK_UP);
  Press(VK_UP);
  // From Save (3), Up goes to Close (1), then Open (0), then wraps to Exit (6).
  EXPECT_EQ(MenuPopupSelection(0), 6) << "from the first item up to the last";
  Press(VK_DOWN);
  EXPECT_EQ(MenuPopupSelection(0), 0);
}

TEST_F(MenuKeyboard, AGreyedItemCanBeHighlightedButEnterDoesNothing) {
  EnableMenuItem(menu, 40003, MF_GRAYED);
  TapAlt();
  Press(VK_DOWN);
  Press(VK_DOWN);
  EXPECT_EQ(MenuPopupSelection(0), 1);
  Press(VK_RETURN);
  EXPECT_EQ(CurrentMenuTracking().openPopups, 1) << "the menu stays open";
  EXPECT_TRUE(Commands().empty());
  // 'C' is the mnemonic of the greyed Close.
  Press('C');  // its mnemonic does nothing either
  EXPECT_EQ(CurrentMenuTracking().openPopups, 1);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuKeyboard, RightOpensANestedPopupAndLeftClosesIt) {
  TapAlt();
  Press(VK_RIGHT);
  // Two Rights move along the bar to Image (2) without opening anything.
  Press(VK_RIGHT);
  Press(VK_DOWN);  // Image open on Next
  Press(VK_DOWN);
  Press(VK_DOWN);
  // Down from Next (0) goes to Previous (1), then skips the separator at 2 to Zoom (3).
  EXPECT_EQ(MenuPopupSelection(0), 3);
  Press(VK_RIGHT);
  EXPECT_EQ(CurrentMenuTracking().openPopups, 2);
  EXPECT_EQ(MenuPopupSelection(1), 0);
  const RECT parent = screen->Find(MenuPopupDisplayId(0))->bounds;
  const RECT nested = screen->Find(MenuPopupDisplayId(1))->bounds;
  EXPECT_GT(nested.left, parent.left) << "opens to the right of its parent";
  Press(VK_LEFT);
  EXPECT_EQ(CurrentMenuTracking().openPopups, 1);
  EXPECT_EQ(CurrentMenuTracking().barItem, 2);
  Press(VK_LEFT);  // at the first level: the previous bar item, opened
  EXPECT_EQ(CurrentMenuTracking().barItem, 1);
  EXPECT_EQ(CurrentMenuTracking().openPopups, 1);
  EXPECT_EQ(MenuPopupSelection(0), 0);
}

TEST_F(MenuKeyboard, MnemonicsOpenThePopupThenTheNestedOneThenChoose) {
  TapAlt();
  // 'I' matches &Image at bar position 2 and opens it; 'Z' then opens &Zoom, and 'S' picks
  // &Stretch (40032).
  Press('I');
  EXPECT_EQ(CurrentMenuTracking().barItem, 2);
  EXPECT_EQ(CurrentMenuTracking().openPopups, 1);
  Press('Z');
  EXPECT_EQ(CurrentMenuTracking().openPopups, 2);
  Press('S');
  EXPECT_EQ(CurrentMenuTracking().window, nullptr);
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(40032, 0));
}

TEST_F(MenuKeyboard, AltLetterOpensThePopupWithThatMnemonic) {
  screen->KeyDown(VK_MENU, kAlt);
  screen->PressKey('E', kAlt);
  screen->KeyUp(VK_MENU, 0);
  Pump();
  EXPECT_EQ(CurrentMenuTracking().window, frame);
  EXPECT_EQ(CurrentMenuTracking().barItem, 1);
  EXPECT_EQ(CurrentMenuTracking().openPopups, 1);
  // Opened by Alt plus its letter, Edit's dropdown starts on Cut, so Return sends 40007.
  EXPECT_EQ(MenuPopupSelection(0), 0);
  Press(VK_RETURN);
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(40007, 0));
}

TEST_F(MenuKeyboard, AnAltAcceleratorIsAppliedBeforeTheMenuSeesTheKey) {
  screen->KeyDown(VK_MENU, kAlt);
  screen->PressKey('S', kAlt);  // Alt+S is Stretch's key, though "&Save" starts with S
  screen->KeyUp(VK_MENU, 0);
  Pump();
  EXPECT_EQ(CurrentMenuTracking().window, nullptr);
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  // A high word of 1 marks a command that came from an accelerator; the table maps Alt+S to 40032.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(40032, 1));
}

TEST_F(MenuKeyboard, CtrlLetterIsNoMnemonic) {
  TapAlt();
  Press('E', kControl);
  // Ctrl+E opens nothing, and the selection stays on bar item 0.
  EXPECT_EQ(CurrentMenuTracking().openPopups, 0);
  EXPECT_EQ(CurrentMenuTracking().barItem, 0);
}

TEST_F(MenuMouse, ClickingABarItemOpensItsPopupAndClickingAnItemChoosesIt) {
  const RECT fileItem = MenuBarItemScreenRect(frame, 0);
  ASSERT_LT(fileItem.left, fileItem.right);
  ClickAt(Centre(fileItem));
  ASSERT_EQ(CurrentMenuTracking().openPopups, 1);
  EXPECT_EQ(CurrentMenuTracking().barItem, 0);
  const auto popup = screen->Find(MenuPopupDisplayId(0));
  ASSERT_TRUE(popup.has_value());
  EXPECT_EQ(popup->bounds.left, fileItem.left);
  // The dropdown's top-left corner is at the bar item's bottom-left.
  EXPECT_EQ(popup->bounds.top, fileItem.bottom);
  EXPECT_EQ(screen->WindowAt(popup->bounds.left + 5, popup->bounds.top + 5), popup->id) << "above the frame";

  // Dropdown level 0, position 3, is Save (40004).
  ClickAt(Centre(MenuPopupItemScreenRect(0, 3)));  // Save
  EXPECT_EQ(CurrentMenuTracking().window, nullptr);
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(40004, 0));
  EXPECT_EQ(commands[0].lParam, 0);
  // The dropdown's display window is gone once a command is chosen.
  EXPECT_FALSE(screen->Find(popup->id).has_value());
}

TEST_F(MenuMouse, ClickingAGreyedItemOrASeparatorDoesNothing) {
  EnableMenuItem(menu, 40004, MF_GRAYED);
  ClickAt(Centre(MenuBarItemScreenRect(frame, 0)));
  ClickAt(Centre(MenuPopupItemScreenRect(0, 3)));  // greyed Save
  ClickAt(Centre(MenuPopupItemScreenRect(0, 2)));  // separator
  EXPECT_EQ(CurrentMenuTracking().openPopups, 1) << "the menu stays open";
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuMouse, ClickingOutsideClosesAndTheClickGoesNowhere) {
  ClickAt(Centre(MenuBarItemScreenRect(frame, 1)));
  ASSERT_EQ(CurrentMenuTracking().openPopups, 1);
  RECT frameRect;
  GetWindowRect(frame, &frameRect);
  // A point inside the frame's client area, near its bottom-right, away from the bar and the
  // dropdown.
  ClickAt(POINT{frameRect.right - 20, frameRect.bottom - 20});
  EXPECT_EQ(CurrentMenuTracking().window, nullptr);
  EXPECT_EQ(screen->TopLevels().size(), 1u);
  for (const Received& r : Log()) {
    // The click that closed the menu is swallowed: neither the press nor the release is logged.
    EXPECT_NE(r.message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_NE(r.message, static_cast<UINT>(WM_LBUTTONUP));
  }
  EXPECT_TRUE(Commands().empty());

  // The next click is the window's again.
  ClickAt(POINT{frameRect.right - 20, frameRect.bottom - 20});
  int presses = 0;
  // The bool adds 1 for each logged press.
  for (const Received& r : Log()) presses += r.message == WM_LBUTTONDOWN;
  EXPECT_EQ(presses, 1);
}

TEST_F(MenuMouse, ClickingTheOpenBarItemAgainClosesIt) {
  const POINT file = Centre(MenuBarItemScreenRect(frame, 0));
  ClickAt(file);
  ASSERT_EQ(CurrentMenuTracking().openPopups, 1);
  ClickAt(file);
  EXPECT_EQ(CurrentMenuTracking().window, nullptr);
}

TEST_F(MenuMouse, HoveringANestedPopupItemOpensItAndItsItemsCanBeClicked) {
  ClickAt(Centre(MenuBarItemScreenRect(frame, 2)));
  const POINT zoom = Centre(MenuPopupItemScreenRect(0, 3));
  // Hovering over Zoom (Image position 3) is enough to open the nested dropdown, with no click.
  screen->MouseMove(zoom.x, zoom.y);
  Pump();
  ASSERT_EQ(CurrentMenuTracking().openPopups, 2);
  // Dropdown level 1, position 4, is Stretch (40032); choosing it closes both levels.
  ClickAt(Centre(MenuPopupItemScreenRect(1, 4)));  // Stretch
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(40032, 0));
  EXPECT_EQ(screen->TopLevels().size(), 1u);
}

TEST_F(MenuMouse, PressOnTheBarDragAndReleaseOnAnItemChoosesIt) {
  const POINT edit = Centre(MenuBarItemScreenRect(frame, 1));
  screen->MouseDown(edit.x, edit.y);
  Pump();
  const POINT copy = Centre(MenuPopupItemScreenRect(0, 1));
  screen->MouseMove(copy.x, copy.y);
  // A press on the bar, a drag and a release over Copy (Edit position 1) chooses Copy like a click
  // would.
  screen->MouseUp(copy.x, copy.y);
  Pump();
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(40008, 0));
}

TEST_F(MenuMouse, MovingAlongTheBarWhileOpenSwitchesPopups) {
  ClickAt(Centre(MenuBarItemScreenRect(frame, 0)));
  const POINT help = Centre(MenuBarItemScreenRect(frame, 3));
  screen->MouseMove(help.x, help.y);
  Pump();
  EXPECT_EQ(CurrentMenuTracking().barItem, 3);
  EXPECT_EQ(CurrentMenuTracking().openPopups, 1);
  // One dropdown remains open: two top-levels, the frame and Help's dropdown.
  EXPECT_EQ(screen->TopLevels().size(), 2u) << "File's dropdown was replaced";
}

// ---- What is drawn ----

using Image = brisvo::display::ScreenImage;
// Pixel values are 0xRRGGBB, as the shifts in the counters read them. Face is the menu background,
// grey is greyed ink and the etched separator, and navy is the highlight.
constexpr brisvo::gdi::Pixel kFace = 0xC0C0C0, kGrey = 0x808080, kNavy = 0x000080;

// How many pixels of `colour` a rectangle of the picture holds.
int Count(const Image& image, const RECT& r, brisvo::gdi::Pixel colour) {
  // The pixels are row-major, at y * width + x. The rectangle is not clipped, so it must lie
  // inside the image.
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      n += image.pixels[static_cast<std::size_t>(y) * image.width + x] == colour;
  return n;
}

// Text pixels: dark in every channel (glyph edges blend towards the background).
// Pixels of the grey ink, blended with the face as anti-aliased text is: greys from the
// ink's own 0x80 to halfway to the face.
int CountGreyInk(const Image& image, const RECT& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      // Only the low 24 bits are kept, so any higher byte does not affect the test. A pixel counts
      // when its three channels are equal and lie between 0x80 and 0xA0 inclusive.
      const brisvo::gdi::Pixel p = image.pixels[static_cast<std::size_t>(y) * image.width + x] & 0xFFFFFF;
      const unsigned red = p >> 16, green = (p >> 8) & 0xff, blue = p & 0xff;
      n += red == green && green == blue && red >= 0x80 && red <= 0xA0;
    }
  return n;
}

int CountDark(const Image& image, const RECT& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const brisvo::gdi::Pixel p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
      // A pixel counts as dark only when each of the three channels is below 0x50.
      n += ((p >> 16) & 0xff) < 0x50 && ((p >> 8) & 0xff) < 0x50 && (p & 0xff) < 0x50;
    }
  return n;
}

RECT Relative(const RECT& r, const RECT& origin) {
  // Moves a screen rectangle into the coordinates of an image whose top-left is origin. For
  // example, (150, 80, 250, 100) with an origin at (140, 60) gives (10, 20, 110, 40).
  return RECT{r.left - origin.left, r.top - origin.top, r.right - origin.left, r.bottom - origin.top};
}

TEST_F(MenuMouse, TheDropdownDrawsGreyedItemsGreyAndTheSelectedOneOnTheHighlight) {
  EnableMenuItem(menu, 40003, MF_GRAYED);
  ClickAt(Centre(MenuBarItemScreenRect(frame, 0)));
  const POINT save = Centre(MenuPopupItemScreenRect(0, 3));
  screen->MouseMove(save.x, save.y);
  Pump();
  ASSERT_EQ(MenuPopupSelection(0), 3);
  const auto info = screen->Find(MenuPopupDisplayId(0));
  ASSERT_TRUE(info.has_value());
  const Image image = screen->WindowImage(info->id);
  // The window image is as wide as the dropdown, so item rectangles must first be made relative to
  // its bounds.
  ASSERT_EQ(image.width, info->bounds.right - info->bounds.left);

  const RECT open = Relative(MenuPopupItemScreenRect(0, 0), info->bounds);
  const RECT close = Relative(MenuPopupItemScreenRect(0, 1), info->bounds);
  const RECT separator = Relative(MenuPopupItemScreenRect(0, 2), info->bounds);
  const RECT saveItem = Relative(MenuPopupItemScreenRect(0, 3), info->bounds);

  EXPECT_GT(CountDark(image, open), 40) << "an enabled item's text is black";
  EXPECT_EQ(Count(image, open, kGrey), 0);
  EXPECT_EQ(CountDark(image, close), 0) << "a greyed item has no black text";
  EXPECT_GT(CountGreyInk(image, close), 10);
  EXPECT_GT(Count(image, separator, kGrey), 0) << "the etched line";
  // More navy pixels than ten times the item width means at least ten rows' worth of highlight.
  EXPECT_GT(Count(image, saveItem, kNavy), (saveItem.right - saveItem.left) * 10) << "the highlight bar";
  EXPECT_EQ(Count(image, saveItem, kFace), 0);
  // The dropdown is on the screen where it says it is.
  const Image shot = screen->Snapshot();
  // The same navy count in a screen snapshot, taken at the item's screen rectangle, shows the
  // dropdown is composed where it reports.
  EXPECT_EQ(Count(shot, MenuPopupItemScreenRect(0, 3), kNavy), Count(image, saveItem, kNavy));
}

TEST_F(MenuMouse, TheBarIsDrawnOnTheFaceColourAndShowsTheOpenItem) {
  const RECT file = MenuBarItemScreenRect(frame, 0);
  const RECT help = MenuBarItemScreenRect(frame, 3);
  Image shot = screen->Snapshot();
  EXPECT_GT(Count(shot, file, kFace), 0);
  EXPECT_GT(CountDark(shot, file), 10) << "the text";
  EXPECT_GT(CountDark(shot, help), 10);

  Press(VK_F10);
  shot = screen->Snapshot();
  // F10 selects File, and the selection is drawn as navy on the bar.
  EXPECT_GT(Count(shot, file, kNavy), (file.right - file.left) * 10) << "selected by the keyboard";
  EXPECT_EQ(Count(shot, help, kNavy), 0);
  Press(VK_ESCAPE);
  shot = screen->Snapshot();
  EXPECT_EQ(Count(shot, file, kNavy), 0);
}

TEST_F(MenuMouse, AnItemGreyedWhileItsDropdownIsOpenIsDrawnGreyAtOnce) {
  ClickAt(Centre(MenuBarItemScreenRect(frame, 0)));
  const auto info = screen->Find(MenuPopupDisplayId(0));
  ASSERT_TRUE(info.has_value());
  const RECT open = Relative(MenuPopupItemScreenRect(0, 0), info->bounds);
  EXPECT_GT(CountDark(screen->WindowImage(info->id), open), 40);
  EnableMenuItem(menu, 40001, MF_BYCOMMAND | MF_GRAYED);
  // No pump runs between greying the item and reading the image, so the dropdown is redrawn as the
  // item changes.
  EXPECT_EQ(CountDark(screen->WindowImage(info->id), open), 0);
  ClickAt(Centre(MenuPopupItemScreenRect(0, 0)));
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuMouse, ClickingTheBarOfAWindowBehindActivatesItAndOpensTheMenu) {
  const HWND other = CreateWindowExA(0, "MenuTestFrame", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 500, 200,
                                     150, nullptr, nullptr, Instance(), nullptr);
  ASSERT_NE(other, nullptr);
  Pump();
  // The window created last is active, so the frame starts behind it.
  ASSERT_EQ(GetActiveWindow(), other);
  ClickAt(Centre(MenuBarItemScreenRect(frame, 1)));
  // One click both activates the frame and opens its menu.
  EXPECT_EQ(GetActiveWindow(), frame);
  EXPECT_EQ(CurrentMenuTracking().window, frame);
  EXPECT_EQ(CurrentMenuTracking().openPopups, 1);
  DestroyWindow(other);
}

TEST_F(MenuMouse, DestroyingTheWindowClosesItsOpenMenu) {
  ClickAt(Centre(MenuBarItemScreenRect(frame, 2)));
  const POINT zoom = Centre(MenuPopupItemScreenRect(0, 3));
  screen->MouseMove(zoom.x, zoom.y);
  Pump();
  ASSERT_EQ(CurrentMenuTracking().openPopups, 2);
  DestroyWindow(frame);
  EXPECT_EQ(CurrentMenuTracking().window, nullptr);
  // The frame and both dropdowns leave the display together.
  EXPECT_TRUE(screen->TopLevels().empty());
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuKeyboard, ThePopupCanBeFilledInWhenItOpens) {
  // WM_INITMENUPOPUP arrives before the dropdown shows, so a change made there counts.
  GreyOnInitMenuPopup() = 40001;
  TapAlt();
  Press(VK_DOWN);
  // RecordingProcedure greyed Open in WM_INITMENUPOPUP, before the dropdown was shown.
  EXPECT_EQ(GetMenuState(menu, 40001, MF_BYCOMMAND), MF_GRAYED);
  Press(VK_RETURN);  // on Open, greyed just now
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(CurrentMenuTracking().openPopups, 1);
}

}  // namespace

namespace {

// A window narrower than its menu bar wraps the bar onto further rows: every item stays
// on the bar, each row as tall as the one-row bar, and the client area starts below
// the last row. Widening the window puts the bar back on one row.
TEST_F(MenuMouse, ANarrowWindowWrapsTheBarAndTheClientAreaShrinks) {
  RECT wide;
  GetClientRect(frame, &wide);
  POINT wideOrigin{0, 0};
  ClientToScreen(frame, &wideOrigin);
  const RECT firstItem = MenuBarItemScreenRect(frame, 0);
  // The height of one bar row, which each wrapped row must match.
  const int rowHeight = firstItem.bottom - firstItem.top;
  const RECT lastItem = MenuBarItemScreenRect(frame, 3);
  ASSERT_EQ(lastItem.top, firstItem.top) << "one row at 600 pixels";

  // Narrow enough for the first two items on a row, not for three.
  const RECT secondItem = MenuBarItemScreenRect(frame, 1);
  // The span from the first item's left edge to the second item's right edge.
  const int twoItems = secondItem.right - firstItem.left;
  RECT outer;
  GetWindowRect(frame, &outer);
  // The outer width minus the client width gives the frame's edges, so the new client is exactly
  // twoItems + 4 pixels wide.
  const int frameEdges = (outer.right - outer.left) - (wide.right - wide.left);
  MoveWindow(frame, outer.left, outer.top, twoItems + frameEdges + 4, 300, TRUE);
  Pump();

  int rows = 1;
  // rows starts at 1 and grows each time an item sits lower than the one before it.
  for (int i = 0; i < 4; ++i) {
    const RECT r = MenuBarItemScreenRect(frame, i);
    EXPECT_LT(r.left, r.right) << "item " << i << " is shown";
    EXPECT_EQ(r.bottom - r.top, rowHeight) << "item " << i;
    if (i > 0 && r.top > MenuBarItemScreenRect(frame, i - 1).top) ++rows;
  }
  EXPECT_GE(rows, 2);
  EXPECT_EQ(MenuBarItemScreenRect(frame, 1).top, firstItem.top) << "two items share the first row";
  EXPECT_GT(MenuBarItemScreenRect(frame, 2).top, firstItem.top) << "the third does not fit beside them";
  POINT narrowOrigin{0, 0};
  ClientToScreen(frame, &narrowOrigin);
  // Each extra row pushes the client area down one row: with 2 rows of 20 pixels, the origin moves
  // 20 pixels lower.
  EXPECT_EQ(narrowOrigin.y, wideOrigin.y + (rows - 1) * rowHeight) << "the client area starts below the last row";
  EXPECT_EQ(MenuBarItemScreenRect(frame, 3).bottom, narrowOrigin.y);

  // An item on the second row opens its dropdown below itself.
  const RECT helpItem = MenuBarItemScreenRect(frame, 3);
  ClickAt(Centre(helpItem));
  ASSERT_EQ(CurrentMenuTracking().openPopups, 1);
  EXPECT_EQ(CurrentMenuTracking().barItem, 3);
  const auto popup = screen->Find(MenuPopupDisplayId(0));
  ASSERT_TRUE(popup.has_value());
  // Help sits on a lower row, and its dropdown still opens right under it.
  EXPECT_EQ(popup->bounds.top, helpItem.bottom);
  ClickAt(Centre(MenuPopupItemScreenRect(0, 0)));
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(40024, 0));

  // Restoring the first size must put all four items back on one row.
  MoveWindow(frame, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, TRUE);
  Pump();
  POINT backOrigin{0, 0};
  ClientToScreen(frame, &backOrigin);
  EXPECT_EQ(backOrigin.y, wideOrigin.y);
  EXPECT_EQ(MenuBarItemScreenRect(frame, 3).top, firstItem.top);
}

}  // namespace
