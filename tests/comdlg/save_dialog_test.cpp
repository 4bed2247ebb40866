#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "comdlg_fixture.h"

namespace {

using namespace comdlg_fixture;

// The message box open above the file dialog: its caption and its text.
struct BoxSeen {
  HWND box = nullptr;
  std::string caption;
  std::string text;
};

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
  SetPath(root + "/");
  HWND fileDialog = nullptr;
  BoxSeen first, second;
  bool openAfterNo = false, ownerStillDisabled = false, fieldSelectedAgain = false;
  const BOOL result = Run(GetSaveFileNameA, {[&] {
                                               fileDialog = Dialog();
                                               TypeAndEnter("a");  // a.bmp once the extension is added
                                             },
                                             [&] {
                                               first = LookAtBox();
                                               screen->PressKey('N');
                                             },
                                             [&] {
                                               openAfterNo = Dialog() == fileDialog && IsWindowVisible(fileDialog);
                                               ownerStillDisabled = !IsWindowEnabled(owner);
                                               fieldSelectedAgain = FocusId() == kFileName;
                                               screen->PressKey(VK_RETURN);
                                             },
                                             [&] {
                                               second = LookAtBox();
                                               screen->PressKey('Y');
                                             }});
  EXPECT_NE(first.box, fileDialog);
  EXPECT_EQ(first.caption, "Save As");
  EXPECT_EQ(first.text, "a.bmp already exists.\nDo you want to replace it?");
  EXPECT_TRUE(openAfterNo);
  EXPECT_TRUE(ownerStillDisabled);
  EXPECT_TRUE(fieldSelectedAgain);
  EXPECT_EQ(second.text, "a.bmp already exists.\nDo you want to replace it?");
  EXPECT_TRUE(result);
  EXPECT_EQ(std::string(path), root + "/a.bmp");
  EXPECT_EQ(std::string(title), "a.bmp");
}

TEST_F(FileDialogTest, TheReplaceQuestionUsesTheGivenTitleAndAnsweringNoLeavesTheBuffers) {
  record.Flags = OFN_OVERWRITEPROMPT;
  record.lpstrTitle = "Export";
  SetPath(root + "/");
  std::string caption;
  const BOOL result = Run(GetSaveFileNameA, {[&] { TypeAndEnter("B.BMP"); },
                                             [&] {
                                               caption = LookAtBox().caption;
                                               screen->PressKey('N');
                                             },
                                             [&] { screen->PressKey(VK_ESCAPE); }});
  EXPECT_EQ(caption, "Export");
  EXPECT_FALSE(result);
  EXPECT_EQ(std::string(path), root + "/");
}

TEST_F(FileDialogTest, ANewNameIsSavedWithoutAQuestionAndWithTheDefaultExtension) {
  record.Flags = OFN_OVERWRITEPROMPT;
  SetPath(root + "/");
  bool waitedAgain = false;  // a question would make the program wait for an answer
  const BOOL result = Run(GetSaveFileNameA, {[&] { TypeAndEnter("fresh"); }, [&] { waitedAgain = true; }});
  EXPECT_TRUE(result);
  EXPECT_FALSE(waitedAgain);
  EXPECT_EQ(std::string(path), root + "/fresh.bmp");
  EXPECT_EQ(std::string(title), "fresh.bmp");
}

TEST_F(FileDialogTest, WithoutTheOverwriteFlagAnExistingFileIsTakenAtOnce) {
  SetPath(root + "/");
  EXPECT_TRUE(Run(GetSaveFileNameA, {[&] { TypeAndEnter("c.txt"); }}));
  EXPECT_EQ(std::string(path), root + "/c.txt");
}

TEST_F(FileDialogTest, TheSaveDialogStartsInTheFolderOfTheLastPathWithItsName) {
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
