// Keyboard Shortcuts (131): the fixed list as the template holds it, and the ways it closes.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs_fixture.h"

namespace {

using namespace dialogs_fixture;

using KeyboardShortcutsDialogTest = ProgramDialogTest;

// Label and key, page 1 then page 2, as the reader sees them (spaces included).
const char* const kPairs[][2] = {
    {"Actual Size", "Alt + A"},
    {"Blue ( color effect )", "Shift + B"},
    {"Copy", "Ctrl + C"},
    {"Cut", "Ctrl + X"},
    {"Cyan ( color effect )", "Shift + C"},
    {"Exit", "Ctrl + Q"},
    {"File Info", " Ctrl + I "},
    {"Flip", "Ctrl + F"},
    {"Green (color effect )", "Shift + G"},
    {"Help", "F1"},
    {"Keyboard Shortcuts", "Shift + K "},
    {"Magenta ( color effect)", "Shift + M"},
    {"Negative", "Shift + N"},
    {"Next Image", "Right ->"},
    {"Open", "Ctrl + O"},
    {"Paste", "Ctrl + P"},
    {"Previous Image", "Left <-"},
    {"Red ( color effect )", "Shift + R"},
    {"Rotate Left", "Alt + L"},
    {"Rotate Right", "Alt + R"},
    {"Save", "Ctrl + S "},
    {"Selection", "Ctrl + L"},
    {"Stretch", "Alt + S"},
    {"Yellow ( color effect )", "Shift + Y"},
    {"Zoom Less", "Numpad -"},
    {"Zoom More", "Numpad +"},
};

// Collects every child's text, then closes with OK, which ends this dialog with 1.
TEST_F(KeyboardShortcutsDialogTest, ShowsTheTwoPagesOfLabelsAndKeys) {
  std::vector<std::string> texts;
  const INT_PTR result = RunDialog(IDD_KEYBOARD_SHORTCUTS, KeyboardShortcutsDialogProc, {[&] {
    ASSERT_TRUE(IsOpenDialog(Dialog()));
    texts = ChildTexts(Dialog());
    ClickOn(GetDlgItem(Dialog(), IDC_SHORTCUTS_OK));
  }});
  EXPECT_FALSE(ranOut) << "OK closes the dialog";
  EXPECT_EQ(result, 1);
  // One match is enough, so a text shown twice would still pass. The total count below catches
  // extra or missing controls.
  auto shows = [&texts](const std::string& text) { return std::count(texts.begin(), texts.end(), text) >= 1; };
  for (const auto& pair : kPairs) {
    EXPECT_TRUE(shows(pair[0])) << '"' << pair[0] << '"';
    EXPECT_TRUE(shows(pair[1])) << '"' << pair[1] << '"';
  }
  // The two page headings differ in their inner spacing, so each is matched exactly.
  EXPECT_TRUE(shows("Keyboard Shortcuts            Page 1"));
  EXPECT_TRUE(shows("Keyboard Shortcuts              Page 2"));
  EXPECT_TRUE(shows("OK"));
  // With 26 pairs, that makes 52 texts plus two group boxes and OK, 55 in all.
  EXPECT_EQ(texts.size(), 2 * std::size(kPairs) + 3) << "the pairs, two group boxes and OK";
}

TEST_F(KeyboardShortcutsDialogTest, EscLeavesItOpenWhileOkEnterAndTheCloseBoxCloseIt) {
  // Unlike File Information, the close box here also ends the dialog with 1.
  ExpectEscapeLeavesItOpenUntilClosed(IDD_KEYBOARD_SHORTCUTS, KeyboardShortcutsDialogProc, {
      {"click on OK", [this](HWND d) { ClickOn(GetDlgItem(d, IDC_SHORTCUTS_OK)); }, 1},
      {"Enter", [this](HWND) { screen->PressKey(VK_RETURN); }, 1},
      {"close box", [this](HWND d) { screen->RequestClose(DisplayIdOf(d)); }, 1},
  });
}

}  // namespace
