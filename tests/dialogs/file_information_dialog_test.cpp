// File Information (130): the five values of the view state, signed, and the ways it closes.
#include <functional>
#include <string>

#include "dialogs_fixture.h"

namespace {

using namespace dialogs_fixture;

using FileInformationDialogTest = ProgramDialogTest;

// The five texts as the dialog shows them, so each one can be compared field by field.
struct Shown {
  std::string name, size, width, height, bitCount;
};

Shown ReadValues(HWND dialog) {
  return Shown{ItemText(dialog, IDC_INFO_NAME), ItemText(dialog, IDC_INFO_SIZE), ItemText(dialog, IDC_INFO_WIDTH),
               ItemText(dialog, IDC_INFO_HEIGHT), ItemText(dialog, IDC_INFO_BIT_COUNT)};
}

// The record's values are shown as signed numbers. An image size of 0xffffffff shows as -1 and
// 0x80000000 as -2147483648, while 0x7fffffff stays positive. Negative dimensions keep their sign,
// and an empty title stays empty.
TEST_F(FileInformationDialogTest, ShowsTheFiveValuesOfTheViewStateAsSignedNumbers) {
  struct Case {
    const char* fileTitle;
    DWORD imageSize;
    LONG width, height, bitCount;
    Shown expected;
  };
  const Case cases[] = {
      {"", 0, 0, 0, 0, {"", "0", "0", "0", "0"}},  // before any load
      {"holiday.bmp", 921654, 640, 480, 24, {"holiday.bmp", "921654", "640", "480", "24"}},
      {"big.bmp", 0x7fffffffu, 30000, 20000, 8, {"big.bmp", "2147483647", "30000", "20000", "8"}},
      {"odd name with spaces.bmp", 0xffffffffu, -5, -7, -1, {"odd name with spaces.bmp", "-1", "-5", "-7", "-1"}},
      {"wrap.bmp", 0x80000000u, 1, 2, 32, {"wrap.bmp", "-2147483648", "1", "2", "32"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileTitle);
    // snprintf bounds the copy by the size of fileTitle and always ends it with a terminator.
    std::snprintf(view.fileTitle, sizeof view.fileTitle, "%s", c.fileTitle);
    view.infoImageSize = c.imageSize;
    view.infoWidth = c.width;
    view.infoHeight = c.height;
    view.infoBitCount = c.bitCount;
    Shown shown;
    const INT_PTR result = RunDialog(IDD_FILE_INFORMATION, FileInformationDialogProc, {[&] {
      ASSERT_TRUE(IsOpenDialog(Dialog()));
      shown = ReadValues(Dialog());
      screen->PressKey(VK_RETURN);  // OK is the default button
    }});
    EXPECT_FALSE(ranOut) << "Enter closes the dialog";
    // Enter, going to the default OK button, ends the dialog with 1.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shown.name, c.expected.name);
    EXPECT_EQ(shown.size, c.expected.size);
    EXPECT_EQ(shown.width, c.expected.width);
    EXPECT_EQ(shown.height, c.expected.height);
    EXPECT_EQ(shown.bitCount, c.expected.bitCount);
  }
}

TEST_F(FileInformationDialogTest, ALongFileTitleIsShownWhole) {
  // The title is one character short of MAX_PATH_CHARS and ends in ".bmp", so any clipping would
  // show as a missing extension.
  std::string longTitle(MAX_PATH_CHARS - 1, 'n');
  longTitle.replace(longTitle.size() - 4, 4, ".bmp");
  std::snprintf(view.fileTitle, sizeof view.fileTitle, "%s", longTitle.c_str());
  std::string shown;
  RunDialog(IDD_FILE_INFORMATION, FileInformationDialogProc, {[&] {
    const HWND name = GetDlgItem(Dialog(), IDC_INFO_NAME);
    // Read through its own buffer, 10 characters larger than MAX_PATH_CHARS, instead of ItemText's
    // fixed 256, so only the dialog itself could shorten the title. The text is then cut to the
    // count GetWindowTextA returns.
    std::string text(MAX_PATH_CHARS + 10, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(name, text.data(), static_cast<int>(text.size()))));
    shown = text;
    screen->PressKey(VK_RETURN);
  }});
  EXPECT_FALSE(ranOut);
  EXPECT_EQ(shown, longTitle);
}

TEST_F(FileInformationDialogTest, EscLeavesItOpenWhileOkEnterAndTheCloseBoxCloseIt) {
  // OK and Enter end this dialog with 1, while the close box and Alt+F4 end it with 0.
  ExpectEscapeLeavesItOpenUntilClosed(IDD_FILE_INFORMATION, FileInformationDialogProc, {
      {"click on OK", [this](HWND d) { ClickOn(GetDlgItem(d, IDC_INFO_OK)); }, 1},
      {"Enter", [this](HWND) { screen->PressKey(VK_RETURN); }, 1},
      {"close box", [this](HWND d) { screen->RequestClose(DisplayIdOf(d)); }, 0},
      {"Alt+F4", [this](HWND) { screen->PressKey(VK_F4, brisvo::display::kAlt); }, 0},
  });
}

TEST_F(FileInformationDialogTest, CommandsOtherThanOkAreNotHandled) {
  RunDialog(IDD_FILE_INFORMATION, FileInformationDialogProc, {[&] {
    const HWND dialog = Dialog();
    EXPECT_EQ(FileInformationDialogProc(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0), FALSE);
    EXPECT_EQ(FileInformationDialogProc(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0), FALSE);
    EXPECT_TRUE(IsOpenDialog(dialog));
    // Messages the procedure does not deal with fall through as FALSE.
    EXPECT_EQ(FileInformationDialogProc(dialog, WM_TIMER, 1, 0), FALSE);
    EXPECT_EQ(FileInformationDialogProc(dialog, WM_COMMAND, MAKEWPARAM(IDC_INFO_OK, BN_CLICKED), 0), TRUE);
    // The end was requested from inside a step, so an empty event is needed for the modal loop to
    // notice it before the script runs out.
    Settle();
  }});
  EXPECT_FALSE(ranOut) << "OK ended the dialog";
}

}  // namespace
