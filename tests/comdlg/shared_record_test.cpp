// The program's shared record (bmpfile's InitFileDialogs, ChooseOpenFile, ChooseSaveFile)
// run through the real dialogs: the filter chosen is remembered from one dialog to the next.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bmpfile/file_dialogs.h"
#include "comdlg_fixture.h"

namespace {

using namespace comdlg_fixture;

class SharedRecordTest : public FileDialogTest {
 protected:
  BOOL Choose(BOOL (*choose)(HWND, LPSTR, LPSTR), char* pathBuffer, std::vector<std::function<void()>> steps) {
    Script(std::move(steps));
    const BOOL result = choose(owner, pathBuffer, titleBuffer);
    Finish();
    return result;
  }
  char openPath[MAX_PATH_CHARS] = "";
  char savePath[MAX_PATH_CHARS] = "";
  char titleBuffer[MAX_PATH_CHARS] = "";
};

TEST_F(SharedRecordTest, TheFilterConfirmedIsTheNextDialogsFirstAndACancelKeepsIt) {
  InitFileDialogs(nullptr);
  std::snprintf(openPath, sizeof openPath, "%s/", root.c_str());
  std::snprintf(savePath, sizeof savePath, "%s/", root.c_str());

  // Open: the first filter shows; "All Files" is chosen and a file confirmed.
  LRESULT firstShown = -1;
  std::vector<std::string> firstRows;
  ASSERT_TRUE(Choose(ChooseOpenFile, openPath, {[&] {
                                                  firstShown = ShownFilter();
                                                  firstRows = Rows();
                                                  screen->PressKey(VK_TAB);
                                                  screen->PressKey(VK_DOWN);
                                                  screen->PressKey(VK_RETURN);  // closes nothing: the field is empty
                                                },
                                                [&] {
                                                  ClickRow("c.txt");
                                                  screen->PressKey(VK_RETURN);
                                                }}));
  EXPECT_EQ(firstShown, 0);
  EXPECT_EQ(firstRows, (std::vector<std::string>{"[..]", "[sub]", "a.bmp", "B.BMP"}));
  EXPECT_EQ(std::string(openPath), root + "/c.txt");
  EXPECT_STREQ(titleBuffer, "c.txt");
  EXPECT_EQ(FileDialogRecord().nFilterIndex, 2u);

  // Save: starts with "All Files"; switching back and cancelling changes nothing.
  LRESULT saveShown = -1;
  EXPECT_FALSE(Choose(ChooseSaveFile, savePath, {[&] {
                                                   saveShown = ShownFilter();
                                                   screen->PressKey(VK_TAB);
                                                   screen->PressKey(VK_UP);
                                                   screen->PressKey(VK_ESCAPE);
                                                 }}));
  EXPECT_EQ(saveShown, 1);
  EXPECT_EQ(FileDialogRecord().nFilterIndex, 2u);

  // Save again: still "All Files"; a name without an extension gets ".bmp", and the
  // filter shown is stored.
  LRESULT againShown = -1;
  ASSERT_TRUE(Choose(ChooseSaveFile, savePath, {[&] {
                                                  againShown = ShownFilter();
                                                  TypeAndEnter("picture");
                                                }}));
  EXPECT_EQ(againShown, 1);
  EXPECT_EQ(std::string(savePath), root + "/picture.bmp");
  EXPECT_STREQ(titleBuffer, "picture.bmp");
  EXPECT_EQ(FileDialogRecord().nFilterIndex, 2u);

  // Open again: starts in the folder of the last path with its name, "All Files" shown;
  // confirming under the first filter stores it.
  std::string field;
  LRESULT openShown = -1;
  ASSERT_TRUE(Choose(ChooseOpenFile, openPath, {[&] {
                                                  field = Text(kFileName);
                                                  openShown = ShownFilter();
                                                  screen->PressKey(VK_TAB);
                                                  screen->PressKey(VK_UP);
                                                  screen->PressKey(VK_TAB);
                                                  screen->PressKey(VK_TAB);
                                                  screen->PressKey(VK_TAB);
                                                  screen->PressKey(VK_TAB);  // back to the name
                                                  TypeAndEnter("B.BMP");
                                                }}));
  EXPECT_EQ(field, "c.txt");
  EXPECT_EQ(openShown, 1);
  EXPECT_EQ(std::string(openPath), root + "/B.BMP");
  EXPECT_EQ(FileDialogRecord().nFilterIndex, 1u);
}

TEST_F(SharedRecordTest, TheSaveDialogAsksBeforeReplacingThroughTheSharedRecord) {
  InitFileDialogs(nullptr);
  std::snprintf(savePath, sizeof savePath, "%s/a.bmp", root.c_str());
  bool asked = false;
  const BOOL result = Choose(ChooseSaveFile, savePath, {[&] { screen->PressKey(VK_RETURN); },
                                                        [&] {
                                                          asked = GetActiveWindow() != nullptr &&
                                                                  WindowText(GetActiveWindow()) == "Save As" &&
                                                                  GetDlgItem(GetActiveWindow(), IDYES) != nullptr;
                                                          screen->PressKey('Y');
                                                        }});
  EXPECT_TRUE(asked);
  EXPECT_TRUE(result);
  EXPECT_EQ(std::string(savePath), root + "/a.bmp");
}

}  // namespace
