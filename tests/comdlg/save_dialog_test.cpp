/*
 * Drives the save dialog through the fixture's Run, which calls GetSaveFileNameA on the test's
 * record and plays the scripted steps in order, one each time the dialog waits for input. The
 * tests check the dialog's own wording, and the replace question that OFN_OVERWRITEPROMPT raises
 * for an existing file: No goes back to the file dialog, Yes saves. They also cover how a held
 * Enter reaches that question, the title it uses, the default extension and the starting folder.
 * BoxSeen and LookAtBox read the question box while it is open above the dialog.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "comdlg_fixture.h"

namespace {

using namespace comdlg_fixture;

// The message box open above the file dialog: its caption and its text.
struct BoxSeen {
  // The active window when looked at; the tests expect it to be a separate window from the file
  // dialog.
  HWND box = nullptr;
  std::string caption;
  std::string text;
};

// The message is taken from the child whose text contains "exists"; with no such child the text
// stays empty and the text checks fail.
BoxSeen LookAtBox() {
  BoxSeen seen;
  seen.box = GetActiveWindow();
  seen.caption = WindowText(seen.box);
  for (HWND child : brisvo::user::FindWindowRecord(seen.box)->children)
    if (WindowText(child).find("exists") != std::string::npos) seen.text = WindowText(child);
  return seen;
}

TEST_F(FileDialogTest, SaveDialogHasItsOwnWording) {
  std::string caption, saveIn, button;
  record.Flags = OFN_OVERWRITEPROMPT;
  // The only step reads the wording and then cancels with Esc, so Run returns.
  Run(GetSaveFileNameA, {[&] {
        caption = WindowText(Dialog());
        saveIn = Text(kFolderLabel);
        button = Text(IDOK);
        screen->PressKey(VK_ESCAPE);
      }});
  EXPECT_EQ(caption, "Save As");
  EXPECT_EQ(saveIn, "Save in:");
  EXPECT_EQ(button, "&Save");
}

TEST_F(FileDialogTest, ReplacingAnExistingFileIsAskedNoKeepsTheDialogYesConfirms) {
  record.Flags = OFN_OVERWRITEPROMPT;
  // A path ending in a slash starts the dialog in root with no name.
  SetPath(root + "/");
  HWND fileDialog = nullptr;
  BoxSeen first, second;
  bool openAfterNo = false, ownerStillDisabled = false, fieldSelectedAgain = false;
  // There are four steps: type a name, answer No, check the dialog and press Enter again, then
  // answer Yes.
  const BOOL result = Run(GetSaveFileNameA, {[&] {
                                               fileDialog = Dialog();
                                               TypeAndEnter("a");  // a.bmp once the extension is added
                                             },
                                             [&] {
                                               first = LookAtBox();
                                               screen->PressKey('N');
                                             },
                                             [&] {
                                               // After No, the dialog shown must still be the same
                                               // file dialog, not a new one.
                                               openAfterNo = Dialog() == fileDialog && IsWindowVisible(fileDialog);
                                               // The owner stays disabled because the file dialog
                                               // is still modal after the question closes.
                                               ownerStillDisabled = !IsWindowEnabled(owner);
                                               fieldSelectedAgain = FocusId() == kFileName;
                                               screen->PressKey(VK_RETURN);
                                             },
                                             [&] {
                                               second = LookAtBox();
                                               screen->PressKey('Y');
                                             }});
  EXPECT_NE(first.box, fileDialog);
  // With no lpstrTitle, the question borrows the dialog's caption.
  EXPECT_EQ(first.caption, "Save As");
  EXPECT_EQ(first.text, "a.bmp already exists.\nDo you want to replace it?");
  EXPECT_TRUE(openAfterNo);
  EXPECT_TRUE(ownerStillDisabled);
  EXPECT_TRUE(fieldSelectedAgain);
  EXPECT_EQ(second.text, "a.bmp already exists.\nDo you want to replace it?");
  EXPECT_TRUE(result);
  // Typed "a" plus the default extension gives root + "/a.bmp", and the title holds only the name.
  EXPECT_EQ(std::string(path), root + "/a.bmp");
  EXPECT_EQ(std::string(title), "a.bmp");
}

// The keyboard answers the replace question as it comes up under a keyboard user: the
// Enter that asked it may still be held (its repeats and its release reach the box), and
// only a new press of Enter, or of Esc on a box with a cancel button, answers it.
struct HeldKeyCase {
  const char* name;
  bool releasedBeforeTheBox;  // the Enter that asked was let go before the box came
  int repeats;                // auto-repeats of that Enter reaching the box
  int answerKey;              // pressed afresh in the box
  BOOL saved;
};

class ReplaceQuestionKeys : public FileDialogTest, public ::testing::WithParamInterface<HeldKeyCase> {};

TEST_P(ReplaceQuestionKeys, AFreshPressAnswersIt) {
  const HeldKeyCase& c = GetParam();
  record.Flags = OFN_OVERWRITEPROMPT;
  SetPath(root + "/");
  HWND fileDialog = nullptr;
  BoxSeen box;
  bool stillAsking = false, focusOnYes = false;
  std::vector<std::function<void()>> steps{
      [&] {
        fileDialog = Dialog();
        screen->TypeText("a");
        // The key-down and the character are sent separately so that the key-up can be held back
        // until later.
        screen->KeyDown(VK_RETURN);
        screen->Character('\r');
        // If Enter is not released here, its release comes in the third step, after any repeats.
        if (c.releasedBeforeTheBox) screen->KeyUp(VK_RETURN);
      },
      [&] {
        box = LookAtBox();
        focusOnYes = GetDlgCtrlID(GetFocus()) == IDYES;
        for (int i = 0; i < c.repeats; ++i) {
          // These presses are sent as repeats of the held Enter, so the box must not treat them as
          // answers.
          screen->KeyDown(VK_RETURN, 0, true);
          screen->Character('\r');
        }
      },
      [&] {
        // The box must still be active here, after the repeats, or the held Enter answered it.
        stillAsking = GetActiveWindow() == box.box && IsWindowVisible(box.box);
        // The release of the asking Enter reaches the box before the fresh answer key.
        if (!c.releasedBeforeTheBox) screen->KeyUp(VK_RETURN);
        screen->PressKey(c.answerKey);
      },
      [&] {
        // Answered No: back in the file dialog, which Esc then cancels.
        if (Dialog() == fileDialog) screen->PressKey(VK_ESCAPE);
      }};
  const BOOL result = Run(GetSaveFileNameA, steps);
  EXPECT_EQ(box.text, "a.bmp already exists.\nDo you want to replace it?");
  EXPECT_TRUE(focusOnYes);
  EXPECT_TRUE(stillAsking) << "the held Enter answered the box";
  // Answering N leads back to the dialog, which the last step cancels, so the result is FALSE.
  EXPECT_EQ(result, c.saved);
}

// Each case's name field becomes the name of its test.
INSTANTIATE_TEST_SUITE_P(
    HeldOrNot, ReplaceQuestionKeys,
    ::testing::Values(HeldKeyCase{"EnterAfterARelease", true, 0, VK_RETURN, TRUE},
                      HeldKeyCase{"EnterWhileTheAskingEnterIsHeld", false, 0, VK_RETURN, TRUE},
                      HeldKeyCase{"EnterAfterTheAskingEnterRepeated", false, 3, VK_RETURN, TRUE},
                      HeldKeyCase{"NAfterTheAskingEnterRepeated", false, 3, 'N', FALSE},
                      HeldKeyCase{"SpaceOnTheFocusedYes", false, 0, VK_SPACE, TRUE}),
    [](const ::testing::TestParamInfo<HeldKeyCase>& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, TheReplaceQuestionUsesTheGivenTitleAndAnsweringNoLeavesTheBuffers) {
  record.Flags = OFN_OVERWRITEPROMPT;
  // The given title replaces "Save As" as the caption of the question.
  record.lpstrTitle = "Export";
  SetPath(root + "/");
  std::string caption;
  // "B.BMP" names an existing file and already has an extension, so the question comes up.
  const BOOL result = Run(GetSaveFileNameA, {[&] { TypeAndEnter("B.BMP"); },
                                             [&] {
                                               caption = LookAtBox().caption;
                                               screen->PressKey('N');
                                             },
                                             [&] { screen->PressKey(VK_ESCAPE); }});
  EXPECT_EQ(caption, "Export");
  EXPECT_FALSE(result);
  // Cancelling after No leaves the path buffer as it was set.
  EXPECT_EQ(std::string(path), root + "/");
}

TEST_F(FileDialogTest, ANewNameIsSavedWithoutAQuestionAndWithTheDefaultExtension) {
  record.Flags = OFN_OVERWRITEPROMPT;
  SetPath(root + "/");
  bool waitedAgain = false;  // a question would make the program wait for an answer
  // The second step runs only if the dialog waits again, which a question would make it do.
  const BOOL result = Run(GetSaveFileNameA, {[&] { TypeAndEnter("fresh"); }, [&] { waitedAgain = true; }});
  EXPECT_TRUE(result);
  EXPECT_FALSE(waitedAgain);
  EXPECT_EQ(std::string(path), root + "/fresh.bmp");
  EXPECT_EQ(std::string(title), "fresh.bmp");
}

TEST_F(FileDialogTest, WithoutTheOverwriteFlagAnExistingFileIsTakenAtOnce) {
  SetPath(root + "/");
  // Without the flag, the existing c.txt is accepted at once and keeps its own extension.
  EXPECT_TRUE(Run(GetSaveFileNameA, {[&] { TypeAndEnter("c.txt"); }}));
  EXPECT_EQ(std::string(path), root + "/c.txt");
}

TEST_F(FileDialogTest, TheSaveDialogStartsInTheFolderOfTheLastPathWithItsName) {
  // The folder and the name come from this path: the folder box shows root + "/sub" and the name
  // field shows "d.bmp".
  SetPath(root + "/sub/d.bmp");
  std::string folder, field;
  record.Flags = OFN_OVERWRITEPROMPT;
  Run(GetSaveFileNameA, {[&] {
        folder = Text(kFolderPath);
        field = Text(kFileName);
        screen->PressKey(VK_ESCAPE);
      }});
  EXPECT_EQ(folder, root + "/sub");
  EXPECT_EQ(field, "d.bmp");
}

}  // namespace
