/*
 * Drives the dialog manager through the fixture's resource module and its shared Probe procedure.
 * The areas covered are template building and dialog-unit geometry, modal runs and how they treat
 * their owner, keyboard navigation and the commands keys produce, close requests, button mouse
 * tracking, bitmap statics, and item text and number calls. Each test sets Probe fields before
 * creating the dialog and reads its log afterwards; SetUp resets the Probe. Modal tests queue a
 * Script whose steps run whenever the modal loop waits for input. A script that runs out with the
 * dialog still open makes the display quit, which ends DialogBoxParamA with 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/text_layout.h"
#include "support/case_names.h"
#include "user/dialog_fixture.h"

namespace {

using namespace dialog_fixture;
using brisvo::display::kAlt;
using brisvo::display::kShift;

// Converts dialog units to pixels with rounding to nearest, the way the tests expect the dialog
// manager to. For example, 7 units with base 8 and divisor 4 gives (56 + 2) / 4 = 14 pixels.
int Pixels(int units, int base, int divisor) { return (units * base + divisor / 2) / divisor; }

// The buffer starts as "?" so a call that writes nothing would show up in the result. The text is
// cut to 63 characters.
std::string ItemText(HWND dialog, int id) {
  char text[64] = "?";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// ---- Creation, WM_INITDIALOG and the first focus ----

TEST_F(DialogTest, InitDialogCarriesTheParamAndTrueFocusesTheFirstTabStop) {
  // 42 must come back as WM_INITDIALOG's lParam. The first item is a label and not a tab stop, so
  // wParam should be the kFirst button.
  const HWND dialog = CreateDialogParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 42);
  ASSERT_NE(dialog, nullptr);
  const auto inits = P().Of(WM_INITDIALOG);
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(inits[0].lParam, 42);
  EXPECT_EQ(reinterpret_cast<HWND>(inits[0].wParam), GetDlgItem(dialog, kFirst)) << "wParam names the first tab stop";
  EXPECT_EQ(P().dialog, dialog);
  // kCaptioned lacks WS_VISIBLE, so the dialog stays hidden until ShowWindow is called.
  EXPECT_FALSE(IsWindowVisible(dialog)) << "the template does not ask to be shown";

  ShowWindow(dialog, SW_SHOW);
  Pump(dialog);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kFirst));
  char className[16] = "";
  GetClassNameA(dialog, className, sizeof className);
  EXPECT_STREQ(className, "#32770");
}

// The procedure moves focus to the scroll bar itself and returns FALSE, so the dialog manager must
// not then move focus to the first tab stop.
TEST_F(DialogTest, InitDialogFalseKeepsTheFocusTheProcedureChose) {
  P().initResult = FALSE;
  P().focusInInit = kBar;
  const HWND dialog = CreateDialogParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0);
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  Pump(dialog);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kBar));
}

TEST_F(DialogTest, ControlsArePlacedFromDialogUnitsAndTheFontsBaseUnits) {
  const HWND dialog = CreateDialogParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0);
  ASSERT_NE(dialog, nullptr);
  const LONG units = GetDialogBaseUnits();
  const int baseX = LOWORD(units), baseY = HIWORD(units);
  const brisvo::gdi::BaseUnits font = brisvo::gdi::DialogBaseUnits();
  EXPECT_EQ(baseX, font.x);
  EXPECT_EQ(baseY, font.y);
  ASSERT_GT(baseX, 0);
  ASSERT_GT(baseY, 0);

  for (const DIALOG_ITEM_TEMPLATE& item : kMainItems) {
    // The label has IDC_STATIC rather than an id of its own, so it is not looked up.
    if (item.id == IDC_STATIC) continue;
    SCOPED_TRACE(item.id);
    const HWND control = GetDlgItem(dialog, item.id);
    ASSERT_NE(control, nullptr);
    const RECT r = RectInParent(control);
    // Horizontal units are quarters of the base width and vertical units are eighths of the base
    // height. That is why the divisors are 4 and 8.
    EXPECT_EQ(r.left, Pixels(item.x, baseX, 4));
    EXPECT_EQ(r.top, Pixels(item.y, baseY, 8));
    EXPECT_EQ(r.right - r.left, Pixels(item.cx, baseX, 4));
    EXPECT_EQ(r.bottom - r.top, Pixels(item.cy, baseY, 8));
    EXPECT_EQ(GetDlgCtrlID(control), item.id);
  }
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, Pixels(180, baseX, 4)) << "the template's size is the client size";
  EXPECT_EQ(client.bottom, Pixels(82, baseY, 8));

  // These are kFirst's template bounds: x 7, y 20, width 50 and height 14, so right is 57 and
  // bottom is 34.
  RECT mapped{7, 20, 57, 34};
  ASSERT_TRUE(MapDialogRect(dialog, &mapped));
  EXPECT_EQ(mapped.left, Pixels(7, baseX, 4));
  EXPECT_EQ(mapped.top, Pixels(20, baseY, 8));
  EXPECT_EQ(mapped.right, Pixels(57, baseX, 4));
  EXPECT_EQ(mapped.bottom, Pixels(34, baseY, 8));
  // The owner is an ordinary window, so MapDialogRect must refuse it.
  EXPECT_FALSE(MapDialogRect(owner, &mapped)) << "not a dialog";
}

TEST_F(DialogTest, CentredDialogSitsInTheMiddleOfTheWorkArea) {
  const HWND dialog = CreateDialogParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0);
  ASSERT_NE(dialog, nullptr);
  const RECT work = screen->WorkArea();
  const RECT r = ScreenRect(dialog);
  // Integer division floors any odd leftover pixel. For example, a 1024-wide work area and a
  // 300-wide dialog give left = 362.
  EXPECT_EQ(r.left, work.left + ((work.right - work.left) - (r.right - r.left)) / 2);
  EXPECT_EQ(r.top, work.top + ((work.bottom - work.top) - (r.bottom - r.top)) / 2);
}

TEST_F(DialogTest, UncentredDialogIsPlacedFromItsOwnersClientAreaAndShownByItsTemplate) {
  const HWND dialog = CreateDialogParamA(Instance(), Name(kPlacedDialog), owner, ProbeProcedure, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog)) << "WS_VISIBLE in the template shows it";
  POINT origin{0, 0};
  ClientToScreen(owner, &origin);
  const LONG units = GetDialogBaseUnits();
  const RECT r = ScreenRect(dialog);
  // kPlacedDialog's template gives (30, 20) dialog units, measured from the owner's client origin
  // in screen coordinates.
  EXPECT_EQ(r.left, origin.x + Pixels(30, LOWORD(units), 4));
  EXPECT_EQ(r.top, origin.y + Pixels(20, HIWORD(units), 8));
}

TEST_F(DialogTest, TemplatesThatCannotBeBuiltFailCleanly) {
  // Id 999 has no template, so creation fails before any window exists. DialogBoxParamA reports
  // that failure as -1.
  EXPECT_EQ(CreateDialogParamA(Instance(), Name(999), owner, ProbeProcedure, 0), nullptr);
  EXPECT_EQ(DialogBoxParamA(Instance(), Name(999), owner, ProbeProcedure, 0), -1);
  // The broken template names an unregistered class. It goes through Modal so the runner is
  // finished afterwards like any modal call, and it must still return -1 and leave the owner
  // enabled.
  EXPECT_EQ(Modal([&] { return DialogBoxParamA(Instance(), Name(kBrokenDialog), owner, ProbeProcedure, 0); }), -1);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(P().Of(WM_INITDIALOG).empty()) << "no procedure runs for a dialog that was never built";
  // The owner created in SetUp is the one top-level window that may remain.
  EXPECT_EQ(brisvo::user::TopLevelWindows().size(), 1u) << "nothing is left behind";
}

// ---- Modal run ----

TEST_F(DialogTest, DialogBoxReturnsEndDialogsValueWithItsOwnerDisabledMeanwhile) {
  // A click on kFirst matches endOn, so EndDialog gets 1234 and DialogBoxParamA must return it.
  P().endOn = kFirst;
  P().endValue = 1234;
  bool ownerDisabled = false, dialogOnTop = false, dialogActive = false, dialogOwnedModal = false;
  HWND shown = nullptr;
  // This runs once the modal loop first waits for input, while the dialog is shown. It samples the
  // owner and display state from inside the loop, then clicks to end it.
  Script({[&] {
    shown = P().dialog;
    ownerDisabled = !IsWindowEnabled(owner);
    dialogActive = GetActiveWindow() == shown;
    dialogOnTop = screen->TopmostVisible() == DisplayIdOf(shown);
    const auto info = screen->Find(DisplayIdOf(shown));
    dialogOwnedModal = info && info->owner == DisplayIdOf(owner) && info->modal;
    ClickOn(GetDlgItem(shown, kFirst));
  }});
  const INT_PTR result =
      Modal([&] { return DialogBoxParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 7); });
  EXPECT_EQ(result, 1234);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(dialogActive);
  EXPECT_TRUE(dialogOnTop);
  EXPECT_TRUE(dialogOwnedModal);
  // After the modal call, the owner must be enabled again and active once more.
  EXPECT_TRUE(IsWindowEnabled(owner)) << "enabled again after";
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_FALSE(IsWindow(shown)) << "the dialog is destroyed when the call returns";
  ASSERT_EQ(P().Of(WM_INITDIALOG).size(), 1u);
  EXPECT_EQ(P().Of(WM_INITDIALOG)[0].lParam, 7);
}

TEST_F(DialogTest, ProcedureMayDestroyItsOwnModalDialogAfterEndingIt) {
  P().endOn = kFirst;
  P().endValue = 5;
  // The procedure calls DestroyWindow right after EndDialog in the same WM_COMMAND. The modal call
  // must still return the ended value, 5, and restore the owner.
  P().destroyAfterEnd = true;
  Script({[&] { ClickOn(GetDlgItem(P().dialog, kFirst)); }});
  const INT_PTR result =
      Modal([&] { return DialogBoxParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0); });
  EXPECT_EQ(result, 5);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogTest, EndDialogOnAModelessDialogHidesItWithoutDestroyingIt) {
  // Null owner: this is a modeless dialog with no owner to disable.
  const HWND dialog = CreateDialogParamA(Instance(), Name(kPictureDialog), nullptr, ProbeProcedure, 0);
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
  Pump(dialog);
  ASSERT_TRUE(IsWindowVisible(dialog));
  // On a modeless dialog EndDialog only hides. Both the window and the display's record of it must
  // survive, just not visible.
  EXPECT_TRUE(EndDialog(dialog, 0));
  Pump(dialog);
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_FALSE(IsWindowVisible(dialog));
  const auto info = screen->Find(DisplayIdOf(dialog));
  ASSERT_TRUE(info.has_value());
  EXPECT_FALSE(info->visible);
  EXPECT_FALSE(EndDialog(owner, 0)) << "not a dialog";
}

TEST_F(DialogTest, QuitDuringAModalDialogEndsItAndCleansUp) {
  HWND shown = nullptr;
  // This step only records the handle and never ends the dialog. When the script runs out, the
  // display quits, and the loop must return 0 after destroying the dialog and re-enabling the
  // owner.
  Script({[&] { shown = P().dialog; }});  // the script ends with the dialog still open: the display quits
  const INT_PTR result =
      Modal([&] { return DialogBoxParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0); });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// The viewer shows its last dialog from its main window's WM_DESTROY.
int lastDialogResult = 0;
// The picture dialog is owned by the very window being destroyed, so its whole modal loop runs
// inside DestroyWindow.
LRESULT CALLBACK DialogAtExitProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    lastDialogResult = static_cast<int>(DialogBoxParamA(Instance(), Name(kPictureDialog), window, ProbeProcedure, 0));
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(DialogTest, ModalDialogFromTheOwnersDestructionRunsToItsEnd) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DialogAtExitProcedure;
  windowClass.hInstance = Instance();
  windowClass.lpszClassName = "DialogAtExit";
  const ATOM atom = RegisterClassA(&windowClass);
  ASSERT_NE(atom, 0);
  const HWND frame = CreateWindowExA(0, "DialogAtExit", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 500, 400,
                                     nullptr, nullptr, Instance(), nullptr);
  ASSERT_NE(frame, nullptr);
  Pump();
  // The sentinel -5 shows whether the modal call inside WM_DESTROY ever returned. Clicking
  // kPictureButton ends it with 1.
  lastDialogResult = -5;
  P().endOn = kPictureButton;
  P().endValue = 1;
  bool shownOnTop = false;
  Script({[&] {
    shownOnTop = screen->TopmostVisible() == DisplayIdOf(P().dialog);
    ClickOn(GetDlgItem(P().dialog, kPictureButton));
  }});
  // DestroyWindow goes through Modal because the dialog's modal loop, and with it the script, runs
  // inside it.
  Modal([&] { return DestroyWindow(frame); });
  EXPECT_EQ(lastDialogResult, 1);
  EXPECT_TRUE(shownOnTop);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(P().dialog));
}

TEST_F(DialogTest, AnsweredMessagesReturnTheirMessageResult) {
  struct Answering {
    // Returns TRUE only for WM_INITDIALOG and the answered message. For WM_USER + 100 it stores 77
    // in DWL_MSGRESULT, which must become SendMessageA's result. WM_USER + 101 returns FALSE, so
    // the result is 0.
    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM, LPARAM) {
      if (message == WM_USER + 100) {
        SetWindowLongA(dialog, DWL_MSGRESULT, 77);
        return TRUE;
      }
      return message == WM_INITDIALOG;
    }
  };
  const HWND dialog = CreateDialogParamA(Instance(), Name(kMainDialog), owner, Answering::Procedure, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(SendMessageA(dialog, WM_USER + 100, 0, 0), 77);
  EXPECT_EQ(SendMessageA(dialog, WM_USER + 101, 0, 0), 0) << "unhandled";
}

TEST_F(DialogTest, IsDialogMessageHandlesOnlyItsOwnDialogsMessages) {
  const HWND dialog = CreateDialogParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0);
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  Pump(dialog);
  ASSERT_EQ(GetFocus(), GetDlgItem(dialog, kFirst));
  // The message's window is the owner, which is outside the dialog, so IsDialogMessageA must
  // decline it.
  MSG other{owner, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_FALSE(IsDialogMessageA(dialog, &other));
  MSG tab{GetDlgItem(dialog, kFirst), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_TRUE(IsDialogMessageA(dialog, &tab));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kSecond));
  // Pump(dialog) passes the key through IsDialogMessageA. With focus now on kSecond, Enter presses
  // that focused push button, giving exactly one WM_COMMAND for kSecond.
  screen->PressKey(VK_RETURN);
  Pump(dialog);
  ASSERT_EQ(P().Of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(LOWORD(P().Of(WM_COMMAND)[0].wParam), kSecond);
}

// ---- Keyboard ----

TEST_F(DialogTest, TabAndShiftTabVisitTheEnabledTabStopsInTemplateOrder) {
  std::vector<int> visited;
  auto note = [&] { visited.push_back(GetDlgCtrlID(GetFocus())); };
  auto tab = [&] { screen->PressKey(VK_TAB); };
  // Shift is held down around the Tab so the modifier state marks it as Shift+Tab.
  auto backTab = [&] {
    screen->KeyDown(VK_SHIFT, kShift);
    screen->PressKey(VK_TAB, kShift);
    screen->KeyUp(VK_SHIFT);
  };
  // Each note records the focused control's id. Four tabs from kFirst go round to kFirst again,
  // and two back-tabs then wrap to IDCANCEL and kBar.
  Script({note, tab, note, tab, note, tab, note, tab, note, backTab, note, backTab, note});
  Modal([&] { return DialogBoxParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0); });
  // The label, the disabled button and the value label are skipped, because only enabled
  // WS_TABSTOP items take part.
  const std::vector<int> expected{kFirst, kSecond, kBar, IDCANCEL, kFirst, IDCANCEL, kBar};
  EXPECT_EQ(visited, expected) << "labels and the disabled button are passed over, the ends wrap round";
}

struct KeyCase {
  const char* name;
  int dialog;
  int focus;  // control focused by WM_INITDIALOG
  int key;
  int command;        // the id of the WM_COMMAND that follows
  // namesControl is false where no control with the command's id exists, such as IDOK or IDCANCEL
  // in kPlainDialog. lParam is then expected to be 0.
  bool namesControl;  // lParam is the control of that id
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, KeyGivesTheCommand) {
  const KeyCase& c = GetParam();
  // Returning FALSE keeps the focus set to c.focus rather than the first tab stop. endOn stays 0,
  // so the dialog only ends when the script runs out.
  P().initResult = FALSE;
  P().focusInInit = c.focus;
  HWND dialog = nullptr;
  Script({[&] {
    dialog = P().dialog;
    screen->PressKey(c.key);
  }});
  Modal([&] { return DialogBoxParamA(Instance(), Name(c.dialog), owner, ProbeProcedure, 0); });
  const auto commands = P().Of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0].wParam), c.command);
  EXPECT_EQ(HIWORD(commands[0].wParam), BN_CLICKED);
  if (c.namesControl)
    EXPECT_NE(commands[0].lParam, 0);
  else
    EXPECT_EQ(commands[0].lParam, 0);
}

// Enter on the bar goes to the BS_DEFPUSHBUTTON kSecond. Enter on a focused push button goes to
// that button. kPlainDialog has no default, so Enter gives IDOK. 'S' matches the "&Second"
// mnemonic.
INSTANTIATE_TEST_SUITE_P(
    EnterEscSpace, DialogKeys,
    ::testing::Values(KeyCase{"EnterOnBarGivesTheDefaultButton", kMainDialog, kBar, VK_RETURN, kSecond, true},
                      KeyCase{"EnterOnAPushButtonGivesThatButton", kMainDialog, kFirst, VK_RETURN, kFirst, true},
                      KeyCase{"EnterWithoutDefaultGivesIdOk", kPlainDialog, kBar, VK_RETURN, IDOK, false},
                      KeyCase{"EscGivesIdCancel", kMainDialog, kBar, VK_ESCAPE, IDCANCEL, true},
                      KeyCase{"EscWithoutCancelButtonStillGivesIdCancel", kPlainDialog, kBar, VK_ESCAPE, IDCANCEL,
                              false},
                      KeyCase{"SpacePressesTheFocusedButton", kMainDialog, kFirst, VK_SPACE, kFirst, true},
                      KeyCase{"MnemonicPressesItsButton", kMainDialog, kBar, 'S', kSecond, true}),
    brisvo::test::ByCaseName());

TEST_F(DialogTest, SpaceSendsTheButtonsOwnHandle) {
  P().initResult = FALSE;
  P().focusInInit = kFirst;
  HWND first = nullptr;
  Script({[&] {
    first = GetDlgItem(P().dialog, kFirst);
    screen->PressKey(VK_SPACE);
  }});
  Modal([&] { return DialogBoxParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0); });
  const auto commands = P().Of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  // Checks wParam as a whole, not just its low word, and checks that lParam is exactly the
  // button's handle.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(kFirst, BN_CLICKED));
  EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), first);
}

TEST_F(DialogTest, EnterDoesNothingWhenTheDefaultButtonIsDisabled) {
  P().initResult = FALSE;
  P().focusInInit = kBar;
  Script({[&] {
    // Makes the disabled kDisabled the default before pressing Enter. Enter must then produce no
    // command at all.
    SendMessageA(P().dialog, DM_SETDEFID, kDisabled, 0);
    screen->PressKey(VK_RETURN);
  }});
  Modal([&] { return DialogBoxParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0); });
  EXPECT_TRUE(P().Of(WM_COMMAND).empty());
}

TEST_F(DialogTest, EscLeavesADialogOpenWhenItsProcedureIgnoresIdCancel) {
  bool stillShown = false;
  // The second step runs at the next wait, after the IDCANCEL command. endOn is 0, so the
  // procedure returned FALSE and the dialog must still be visible.
  Script({[&] { screen->PressKey(VK_ESCAPE); }, [&] { stillShown = IsWindowVisible(P().dialog) != FALSE; }});
  Modal([&] { return DialogBoxParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0); });
  EXPECT_EQ(P().Of(WM_COMMAND).size(), 1u);
  EXPECT_TRUE(stillShown);
}

// ---- Close box and Alt+F4 ----

TEST_F(DialogTest, CloseBoxAndAltF4OnlyTellTheProcedure) {
  bool aliveAfterClose = false, aliveAfterAltF4 = false;
  // RequestClose plays the close box and the key sequence plays Alt+F4. Each must reach the
  // procedure as one WM_CLOSE, giving two in all.
  Script({[&] { screen->RequestClose(DisplayIdOf(P().dialog)); },
          [&] {
            aliveAfterClose = IsWindow(P().dialog) && IsWindowVisible(P().dialog);
            screen->KeyDown(VK_MENU, kAlt);
            screen->KeyDown(VK_F4, kAlt);
            screen->KeyUp(VK_F4, kAlt);
            screen->KeyUp(VK_MENU);
          },
          [&] { aliveAfterAltF4 = IsWindow(P().dialog) && IsWindowVisible(P().dialog); }});
  Modal([&] { return DialogBoxParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0); });
  EXPECT_EQ(P().Of(WM_CLOSE).size(), 2u);
  EXPECT_TRUE(aliveAfterClose) << "an unhandled WM_CLOSE does not destroy a dialog";
  EXPECT_TRUE(aliveAfterAltF4);
  // Neither request is turned into an IDCANCEL command.
  EXPECT_TRUE(P().Of(WM_COMMAND).empty());
}

TEST_F(DialogTest, CloseBoxEndsTheDialogWhenTheProcedureHandlesIt) {
  // With handleClose set, the procedure's EndDialog(77) on WM_CLOSE must become the modal result.
  P().handleClose = true;
  P().closeValue = 77;
  Script({[&] { screen->RequestClose(DisplayIdOf(P().dialog)); }});
  const INT_PTR result =
      Modal([&] { return DialogBoxParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0); });
  EXPECT_EQ(result, 77);
}

// ---- Mouse on buttons ----

TEST_F(DialogTest, ButtonClickCountsOnlyWhenReleasedOverTheButton) {
  // The press on kFirst is released 200 pixels away, which must give nothing. The press on kSecond
  // leaves and comes back before release, which must count. The click on the disabled button must
  // be ignored.
  Script({[&] {
            const POINT p = Centre(ScreenRect(GetDlgItem(P().dialog, kFirst)));
            screen->MouseDown(p.x, p.y);
            screen->MouseMove(p.x + 200, p.y + 200);
            screen->MouseUp(p.x + 200, p.y + 200);
          },
          [&] {
            const POINT p = Centre(ScreenRect(GetDlgItem(P().dialog, kSecond)));
            screen->MouseDown(p.x, p.y);
            screen->MouseMove(p.x + 200, p.y);
            screen->MouseMove(p.x, p.y);
            screen->MouseUp(p.x, p.y);
          },
          [&] { ClickOn(GetDlgItem(P().dialog, kDisabled)); }});
  Modal([&] { return DialogBoxParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0); });
  const auto commands = P().Of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u) << "released away: nothing; disabled: nothing";
  // The only command must be kSecond's click.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(kSecond, BN_CLICKED));
}

// ---- Picture statics ----

TEST_F(DialogTest, BitmapStaticShowsItsPictureAtItsOwnPixelSize) {
  const HWND dialog = CreateDialogParamA(Instance(), Name(kPictureDialog), owner, ProbeProcedure, 0);
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  UpdateWindow(dialog);
  Pump(dialog);
  const HWND picture = GetDlgItem(dialog, kPictureStatic);
  ASSERT_NE(picture, nullptr);
  RECT client;
  GetClientRect(picture, &client);
  // The template asks for 100 by 60 dialog units, but an SS_BITMAP static resizes to the 40 by 30
  // bitmap while keeping its (10, 10) unit origin.
  EXPECT_EQ(client.right, kPictureWidth) << "the control takes the picture's size, not the template's";
  EXPECT_EQ(client.bottom, kPictureHeight);
  const LONG units = GetDialogBaseUnits();
  const RECT placed = RectInParent(picture);
  EXPECT_EQ(placed.left, Pixels(10, LOWORD(units), 4)) << "keeping its top-left corner";
  EXPECT_EQ(placed.top, Pixels(10, HIWORD(units), 8));

  POINT origin{0, 0};
  ClientToScreen(picture, &origin);
  const RECT button = ScreenRect(GetDlgItem(dialog, kPictureButton));
  const brisvo::display::ScreenImage image = screen->Snapshot();
  int compared = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const POINT p{origin.x + x, origin.y + y};
      // Pixels under the overlapping button are skipped, since the button covers the picture
      // there.
      if (p.x >= button.left && p.x < button.right && p.y >= button.top && p.y < button.bottom) continue;
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(image.At(p.x, p.y), brisvo::gdi::PixelFromColorref(PictureColour(x, y)));
      ++compared;
    }
  }
  // At least half the picture must have been compared, so the loop cannot pass by skipping almost
  // everything.
  EXPECT_GT(compared, kPictureWidth * kPictureHeight / 2);
  // The button, first in the template, lies over the picture's corner, not under it.
  ASSERT_GT(button.right, origin.x);
  ASSERT_LT(button.left, origin.x + kPictureWidth);
  ASSERT_GT(button.bottom, origin.y);
  EXPECT_EQ(image.At(button.left + 2, origin.y + 1), 0xC0C0C0u) << "button face over the picture";
}

// ---- Item calls ----

TEST_F(DialogTest, ItemTextAndNumbers) {
  const HWND dialog = CreateDialogParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ItemText(dialog, kValue), "Static");

  // The same -5 as unsigned reads back as 4294967291, which is 2^32 − 5.
  ASSERT_TRUE(SetDlgItemInt(dialog, kValue, static_cast<UINT>(-5), TRUE));
  EXPECT_EQ(ItemText(dialog, kValue), "-5");
  ASSERT_TRUE(SetDlgItemInt(dialog, kValue, static_cast<UINT>(-5), FALSE));
  EXPECT_EQ(ItemText(dialog, kValue), "4294967291");
  ASSERT_TRUE(SetDlgItemInt(dialog, kValue, 255, TRUE));
  EXPECT_EQ(ItemText(dialog, kValue), "255");

  struct NumberCase {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    UINT value;
  };
  // Spaces around a signed number are accepted. A minus sign fails when unsigned, and so do
  // trailing junk, an empty string and a lone "-". Values beyond 4294967295 unsigned, or
  // 2147483647 signed, fail as well.
  const NumberCase cases[] = {
      {"255", FALSE, TRUE, 255},
      {"  -17 ", TRUE, TRUE, static_cast<UINT>(-17)},
      {"-17", FALSE, FALSE, 0},
      {"12x", TRUE, FALSE, 0},
      {"", TRUE, FALSE, 0},
      {"-", TRUE, FALSE, 0},
      {"4294967295", FALSE, TRUE, ~0u},
      {"4294967296", FALSE, FALSE, 0},
      {"2147483648", TRUE, FALSE, 0},
      {"-2147483648", TRUE, TRUE, 0x80000000u},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    SetDlgItemTextA(dialog, kValue, c.text);
    // Starting at 2 proves GetDlgItemInt writes the flag in every case.
    BOOL translated = 2;
    EXPECT_EQ(GetDlgItemInt(dialog, kValue, &translated, c.isSigned), c.value);
    EXPECT_EQ(translated, c.translated);
  }

  EXPECT_FALSE(SetDlgItemTextA(dialog, 999, "x")) << "no such item";
  char buffer[8] = "junk";
  // For a missing item, the buffer is still cleared to an empty string and 0 is returned.
  EXPECT_EQ(GetDlgItemTextA(dialog, 999, buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
  EXPECT_EQ(GetDlgCtrlID(dialog), 0) << "a top-level window has no control id";
  EXPECT_EQ(SendDlgItemMessageA(dialog, kBar, WM_GETTEXTLENGTH, 0, 0), 0);
  // The last number case left "-2147483648" in kValue, which is 11 characters. The scroll bar has
  // empty text, so its length is 0.
  EXPECT_EQ(SendDlgItemMessageA(dialog, kValue, WM_GETTEXTLENGTH, 0, 0), 11);
}

TEST_F(DialogTest, DefaultIdComesFromTheTemplateAndCanBeChanged) {
  const HWND dialog = CreateDialogParamA(Instance(), Name(kMainDialog), owner, ProbeProcedure, 0);
  ASSERT_NE(dialog, nullptr);
  const LRESULT answer = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  // The low word holds the default button's id, taken from the BS_DEFPUSHBUTTON item, and the high
  // word is non-zero when a default exists.
  EXPECT_EQ(LOWORD(answer), kSecond);
  EXPECT_NE(HIWORD(answer), 0);
  SendMessageA(dialog, DM_SETDEFID, kFirst, 0);
  EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), kFirst);

  const HWND plain = CreateDialogParamA(Instance(), Name(kPlainDialog), owner, ProbeProcedure, 0);
  ASSERT_NE(plain, nullptr);
  // kPlainDialog has no default push button, so the whole answer is 0.
  EXPECT_EQ(SendMessageA(plain, DM_GETDEFID, 0, 0), 0) << "no default push button";
}

}  // namespace
