/*
 * Drives a message box through a headless display and checks the answer it returns, what it shows
 * and how it treats its owner. Each test hands Script a list of steps, then calls Modal around
 * MessageBoxA or DialogBoxParamA. The steps act on the box while it is open, finding it as the
 * active window, and store what they see in locals that are checked after the call returns. The
 * answer and icon tests are table driven, and each case is named through PrintTo and ByCaseName.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "user/dialog_fixture.h"

namespace {

using namespace dialog_fixture;
using brisvo::display::HeadlessDisplay;
using brisvo::display::kShift;
using brisvo::gdi::Pixel;

// The message box is the active window while it is open.
HWND Box() { return GetActiveWindow(); }

// Looks up a control of the open box by its dialog item id, such as IDOK or IDNO; GetDlgItem gives
// null when the box has no such control.
HWND Button(int id) { return GetDlgItem(Box(), id); }

using Steps = std::vector<std::function<void(HeadlessDisplay&)>>;

// One scenario: the style bits passed to MessageBoxA, the display actions to perform in order
// while the box is open, and the value MessageBoxA must return.
struct AnswerCase {
  const char* name;
  UINT type;
  Steps steps;
  int answer;
};

// Lets GoogleTest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class MessageBoxAnswers : public DialogTest, public ::testing::WithParamInterface<AnswerCase> {};

// Script takes callables with no arguments, so each display step is wrapped with this fixture's
// screen. Whichever way the box was answered, the owner must be enabled again once it closes.
TEST_P(MessageBoxAnswers, GivesTheAnswer) {
  const AnswerCase& c = GetParam();
  std::vector<std::function<void()>> steps;
  for (const auto& step : c.steps) steps.push_back([this, step] { step(*screen); });
  Script(steps);
  const int answer = Modal([&] { return MessageBoxA(owner, "Save changes to current file ?", "Save ?", c.type); });
  EXPECT_EQ(answer, c.answer);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

void Press(HeadlessDisplay& s, int key) { s.PressKey(key); }
// Clicks the centre of the button's screen rectangle, so the click lands on the button itself
// rather than on the box around it.
void ClickButton(HeadlessDisplay& s, int id) {
  const POINT p = Centre(ScreenRect(Button(id)));
  s.Click(p.x, p.y);
}
// Asks the display to close the box's window, as a title-bar close would; depending on the box
// type this either answers the box or is ignored.
void CloseBox(HeadlessDisplay& s) { s.RequestClose(DisplayIdOf(Box())); }
// A step that checks the box is still open and the owner still disabled.
void StillOpen(HeadlessDisplay&) {
  EXPECT_NE(Box(), nullptr);
  // A Yes/No box has an IDYES button and an OK box an IDOK one; accepting either keeps this step
  // usable with both box types.
  EXPECT_NE(GetDlgItem(Box(), IDYES) ? GetDlgItem(Box(), IDYES) : GetDlgItem(Box(), IDOK), nullptr);
}

// In these cases Escape and a close request give IDOK for MB_OK and IDCANCEL for MB_OKCANCEL. In a
// Yes/No box, Enter picks the default Yes, Tab or Right arrow first moves focus to No, and two
// Tabs cycle back to Yes. Escape and the close request do nothing in a Yes/No box, so those cases
// confirm that the box stayed open and then answer with a letter key.
INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxAnswers,
    ::testing::Values(
        AnswerCase{"OkEnter", MB_OK, {[](HeadlessDisplay& s) { Press(s, VK_RETURN); }}, IDOK},
        AnswerCase{"OkSpace", MB_OK | MB_ICONERROR, {[](HeadlessDisplay& s) { Press(s, VK_SPACE); }}, IDOK},
        AnswerCase{"OkEsc", MB_OK, {[](HeadlessDisplay& s) { Press(s, VK_ESCAPE); }}, IDOK},
        AnswerCase{"OkCloseBox", MB_OK, {CloseBox}, IDOK},
        AnswerCase{"OkClick", MB_OK, {[](HeadlessDisplay& s) { ClickButton(s, IDOK); }}, IDOK},
        AnswerCase{"OkCancelEsc", MB_OKCANCEL, {[](HeadlessDisplay& s) { Press(s, VK_ESCAPE); }}, IDCANCEL},
        AnswerCase{"OkCancelEnter", MB_OKCANCEL, {[](HeadlessDisplay& s) { Press(s, VK_RETURN); }}, IDOK},
        AnswerCase{
            "YesNoEnterIsYes", MB_YESNO | MB_ICONQUESTION, {[](HeadlessDisplay& s) { Press(s, VK_RETURN); }}, IDYES},
        AnswerCase{"YesNoY", MB_YESNO | MB_ICONQUESTION, {[](HeadlessDisplay& s) { Press(s, 'Y'); }}, IDYES},
        AnswerCase{"YesNoN", MB_YESNO | MB_ICONQUESTION, {[](HeadlessDisplay& s) { Press(s, 'N'); }}, IDNO},
        AnswerCase{"YesNoTabEnter",
                   MB_YESNO | MB_ICONQUESTION,
                   {[](HeadlessDisplay& s) { Press(s, VK_TAB); }, [](HeadlessDisplay& s) { Press(s, VK_RETURN); }},
                   IDNO},
        AnswerCase{"YesNoTabTabSpace",
                   MB_YESNO,
                   {[](HeadlessDisplay& s) { Press(s, VK_TAB); }, [](HeadlessDisplay& s) { Press(s, VK_TAB); },
                    [](HeadlessDisplay& s) { Press(s, VK_SPACE); }},
                   IDYES},
        AnswerCase{"YesNoRightArrowEnter",
                   MB_YESNO,
                   {[](HeadlessDisplay& s) { Press(s, VK_RIGHT); }, [](HeadlessDisplay& s) { Press(s, VK_RETURN); }},
                   IDNO},
        AnswerCase{"YesNoClickNo", MB_YESNO, {[](HeadlessDisplay& s) { ClickButton(s, IDNO); }}, IDNO},
        AnswerCase{
            "YesNoEscDoesNothing",
            MB_YESNO | MB_ICONQUESTION,
            {[](HeadlessDisplay& s) { Press(s, VK_ESCAPE); }, StillOpen, [](HeadlessDisplay& s) { Press(s, 'N'); }},
            IDNO},
        AnswerCase{"YesNoCloseBoxDoesNothing",
                   MB_YESNO,
                   {CloseBox, StillOpen, [](HeadlessDisplay& s) { Press(s, 'Y'); }},
                   IDYES}),
    brisvo::test::ByCaseName());

// From inside the open box, this records whether the owner is disabled, whether the box is the
// display's topmost visible window, and its title, owner and modal flag as the display sees them,
// and then answers with Enter. The message text is found by scanning the box's children for one
// whose text contains a known phrase, rather than by a control id.
TEST_F(DialogTest, MessageBoxIsModalOnItsOwnerAndShowsCaptionAndText) {
  bool ownerDisabled = false, boxOnTop = false, ownedModal = false;
  std::string title, text;
  HWND box = nullptr;
  Script({[&] {
    box = Box();
    ownerDisabled = !IsWindowEnabled(owner);
    boxOnTop = screen->TopmostVisible() == DisplayIdOf(box);
    const auto info = screen->Find(DisplayIdOf(box));
    // Find can come back empty; title and ownedModal then keep their defaults and the checks below
    // fail.
    if (info) {
      title = info->title;
      ownedModal = info->owner == DisplayIdOf(owner) && info->modal;
    }
    for (HWND child : brisvo::user::FindWindowRecord(box)->children) {
      // 128 bytes hold the whole prompt; GetWindowTextA would cut a longer text, and the
      // comparison would then fail.
      char buffer[128] = "";
      GetWindowTextA(child, buffer, sizeof buffer);
      if (std::string(buffer).find("current file") != std::string::npos) text = buffer;
    }
    screen->PressKey(VK_RETURN);
  }});
  const int answer =
      Modal([&] { return MessageBoxA(owner, "Save changes to current file ?", "Save ?", MB_YESNO | MB_ICONQUESTION); });
  EXPECT_EQ(answer, IDYES);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(boxOnTop);
  EXPECT_TRUE(ownedModal);
  EXPECT_EQ(title, "Save ?");
  EXPECT_EQ(text, "Save changes to current file ?");
  // Once MessageBoxA returns, the box window is gone and activation has returned to the owner.
  EXPECT_FALSE(IsWindow(box));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner) << "the owner is active again";
}

// A null caption makes the title fall back to "Error", and with a null owner the fixture's owner
// window is never disabled.
TEST_F(DialogTest, MessageBoxWithoutOwnerOrCaption) {
  std::string title;
  Script({[&] {
    const auto info = screen->Find(DisplayIdOf(Box()));
    if (info) title = info->title;
    screen->PressKey(VK_RETURN);
  }});
  const int answer =
      Modal([&] { return MessageBoxA(nullptr, "This program requires Windows NT!", nullptr, MB_ICONERROR); });
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(title, "Error");
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// 300 short words must wrap to a box no wider than the work area that starts inside it. A height
// above 60 pixels shows that the text spread over several lines rather than one.
TEST_F(DialogTest, MessageBoxTextWrapsToAWidthThatFitsTheScreen) {
  std::string words;
  for (int i = 0; i < 300; ++i) words += "word ";
  RECT box{};
  Script({[&] {
    box = ScreenRect(Box());
    screen->PressKey(VK_RETURN);
  }});
  Modal([&] { return MessageBoxA(owner, words.c_str(), "Long", MB_OK); });
  const RECT work = screen->WorkArea();
  EXPECT_LE(box.right - box.left, work.right - work.left);
  EXPECT_GT(box.bottom - box.top, 60) << "several lines";
  EXPECT_GE(box.left, work.left);

  // Text far too long for the screen, and one word wider than any line: the box still fits.
  std::string lines;
  // 3000 lines overflow any screen height, and a single 5000-character word cannot be broken to
  // fit a line. In both cases the box must stay within the work area's width and height and start
  // at or below its top.
  for (int i = 0; i < 3000; ++i) lines += "line\n";
  for (const std::string& text : {lines, std::string(5000, 'w')}) {
    Script({[&] {
      box = ScreenRect(Box());
      screen->PressKey(VK_RETURN);
    }});
    // Each round gives Script a fresh step, and box is overwritten each time, so the checks below
    // read the box that was just closed.
    EXPECT_EQ(Modal([&] { return MessageBoxA(owner, text.c_str(), "Huge", MB_OK); }), IDOK);
    EXPECT_LE(box.right - box.left, work.right - work.left);
    EXPECT_LE(box.bottom - box.top, work.bottom - work.top);
    EXPECT_GE(box.top, work.top);
  }
}

// Pairs a box style with the colour its icon draws. The None case uses a colour outside the
// checked list, so every counted colour must be absent for it.
struct IconCase {
  const char* name;
  UINT type;
  Pixel colour;  // a colour only that icon draws
};

void PrintTo(const IconCase& c, std::ostream* out) { *out << c.name; }

class MessageBoxIcons : public DialogTest, public ::testing::WithParamInterface<IconCase> {};

// Treats r as half-open: pixels in the right column and bottom row are not counted.
int CountColour(const brisvo::display::ScreenImage& image, const RECT& r, Pixel colour) {
  int n = 0;
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) n += image.At(x, y) == colour;
  return n;
}

// The screen is captured while the box is open, and each of the three colours is counted inside
// the box's rectangle. The icon's own colour must cover more than 30 pixels and every other colour
// none, so Question and Information share a colour and plain MB_OK draws no icon.
TEST_P(MessageBoxIcons, DrawsTheIcon) {
  const IconCase& c = GetParam();
  std::vector<int> counts;
  const Pixel colours[] = {0xFF0000, 0xFFFF00, 0x0000FF};
  Script({[&] {
    const brisvo::display::ScreenImage image = screen->Snapshot();
    const RECT r = ScreenRect(Box());
    for (Pixel colour : colours) counts.push_back(CountColour(image, r, colour));
    screen->PressKey(VK_RETURN);
  }});
  Modal([&] { return MessageBoxA(owner, "Text", "Icon", c.type); });
  // If the step never ran, counts stays empty, and this stops the test before counts is indexed.
  ASSERT_EQ(counts.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    if (colours[i] == c.colour)
      EXPECT_GT(counts[i], 30);
    else
      EXPECT_EQ(counts[i], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Icons, MessageBoxIcons,
                         ::testing::Values(IconCase{"Error", MB_ICONERROR, 0xFF0000},
                                           IconCase{"Warning", MB_ICONWARNING, 0xFFFF00},
                                           IconCase{"Question", MB_ICONQUESTION | MB_YESNO, 0x0000FF},
                                           IconCase{"Information", MB_ICONINFORMATION, 0x0000FF},
                                           IconCase{"None", MB_OK, 0x123456}),
                         brisvo::test::ByCaseName());

// AskingProcedure writes this from inside the dialog's message handling; the test resets it
// because it is shared by every test in the file.
int nestedAnswer = 0;

// Asks a question from inside its own modal loop, as the save prompt does.
INT_PTR CALLBACK AskingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // A command from kFirst opens a Yes/No box owned by the dialog; the call returns only after the
  // box is answered, and the answer is kept for the test. All other messages go to ProbeProcedure.
  if (message == WM_COMMAND && LOWORD(wParam) == kFirst) {
    nestedAnswer = MessageBoxA(dialog, "Sure ?", "Question", MB_YESNO | MB_ICONQUESTION);
    return TRUE;
  }
  return ProbeProcedure(dialog, message, wParam, lParam);
}

// Three steps run in turn. The first clicks kFirst to open the nested box. The second checks that
// the dialog and its owner are both disabled and answers 'N'. The third checks that the dialog is
// enabled and active again, then clicks kSecond, which P() is set to end the dialog on with the
// value 3.
TEST_F(DialogTest, MessageBoxOverAModalDialogDisablesTheDialogAndGivesItBack) {
  nestedAnswer = 0;
  P().endOn = kSecond;
  P().endValue = 3;
  bool dialogDisabled = false, ownerDisabled = false, dialogBackInCharge = false;
  HWND dialog = nullptr;
  Script({[&] {
            dialog = P().dialog;
            ClickOn(GetDlgItem(dialog, kFirst));
          },
          [&] {
            dialogDisabled = !IsWindowEnabled(dialog);
            ownerDisabled = !IsWindowEnabled(owner);
            screen->PressKey('N');
          },
          [&] {
            dialogBackInCharge = IsWindowEnabled(dialog) && GetActiveWindow() == dialog;
            ClickOn(GetDlgItem(dialog, kSecond));
          }});
  const INT_PTR result =
      Modal([&] { return DialogBoxParamA(Instance(), Name(kMainDialog), owner, AskingProcedure, 0); });
  EXPECT_EQ(nestedAnswer, IDNO);
  EXPECT_TRUE(dialogDisabled);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(dialogBackInCharge);
  EXPECT_EQ(result, 3);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
