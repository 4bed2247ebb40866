// Save, Save As and the save prompt through the whole program: what is written, what the
// user is asked, and what a failed or cancelled save leaves.
#include <filesystem>

#include "saved_picture.h"
#include "viewer_fixture.h"

namespace view_fixture {
namespace {

// A mark drawn straight into the working copy, as an edit would leave it.
constexpr RECT kMark{10, 5, 30, 15};
// The mark's colour as a Pixel holds it, with red in bits 16 to 23, the way ReadSaved packs a
// file's bytes. It must stay equal to the RGB brush in DrawMark, or every check made with the mark
// on fails.
constexpr Pixel kMarkColour = 0x00FF8000;

// Paints kMark into the working copy's device context only, then deletes the brush. It leaves
// view.modified alone, so each caller sets the flag itself for the program to see an edit.
void DrawMark() {
  HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0x80, 0x00));
  FillRect(view.workingDC, &kMark, brush);
  DeleteObject(brush);
}

// kMark's right and bottom edges are exclusive, as FillRect fills them. So (10, 5) and (29, 14)
// are marked, while (30, 5) and (10, 15) keep the picture's own colour.
Pixel MarkedAt(const Picture& picture, int x, int y) {
  const bool inMark = x >= kMark.left && x < kMark.right && y >= kMark.top && y < kMark.bottom;
  return inMark ? kMarkColour : picture.At(x, y);
}

// Pixels of `saved` that differ from `picture` with the mark on it.
int SavedMismatches(const SavedPicture& saved, const Picture& picture, bool marked) {
  // Returns -1 rather than a count when the file could not be read or its size differs. An
  // expected 0 then fails even though no pixel was compared.
  if (!saved.read || saved.width != picture.width || saved.height != picture.height) return -1;
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (saved.At(x, y) != (marked ? MarkedAt(picture, x, y) : picture.At(x, y))) ++wrong;
  return wrong;
}

using SaveTest = ViewerTest;

// Ctrl+S goes through the Save As dialog. The file then holds the working copy with the mark on
// it, while the title, the status text and the modified flag stay as they were before the save.
TEST_F(SaveTest, SaveWritesTheWorkingCopyAndChangesNothingElse) {
  // 101 pixels wide at 24 bits is 303 bytes a row, which pads to 304 in the file, so the check
  // also covers the row padding.
  const Picture a{101, 37, 24, HeaderKind::Info, false, 21};
  const std::string pathA = Make("a.bmp", a);
  const std::string out = Path("out.bmp");
  std::string titleBefore, statusBefore, titleAfter, statusAfter;
  // Starts at -1 so that the final check fails if the after-Save step never ran.
  LONG modifiedAfter = -1;
  // The edit step draws the mark and sets the flag before Ctrl+S. What is saved must therefore
  // come from the working copy, not from the opened file.
  RunScript({Open(pathA), Choose("Open", pathA), Do("edit", [&] {
               DrawMark();
               view.modified = 1;
               titleBefore = Title();
               statusBefore = Status();
             }),
             Key("Ctrl+S", 'S', kControl), Choose("Save As", out), Do("after Save", [&] {
               EXPECT_EQ(GetActiveWindow(), view.frameWindow) << "no message after a good save";
               titleAfter = Title();
               statusAfter = Status();
               modifiedAfter = view.modified;
               EXPECT_STREQ(view.fileTitle, "out.bmp");
               // The recent-file list still holds only the opened file, so saving under a new name
               // adds nothing to it.
               EXPECT_EQ(view.fileList, std::vector<std::string>{pathA});
               EXPECT_EQ(screen->CurrentCursor(), brisvo::display::CursorShape::Arrow);
               EXPECT_TRUE(screen->CursorVisible());
               // Cleared only after modifiedAfter was taken, so that closing the program at the
               // end of the script raises no save prompt.
               view.modified = 0;  // no question at exit
             })});
  const SavedPicture saved = ReadSaved(out);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.bitCount, 24);
  // Passes true because the saved pixels must include the mark drawn into the working copy.
  EXPECT_EQ(SavedMismatches(saved, a, true), 0);
  EXPECT_EQ(titleAfter, titleBefore);
  EXPECT_EQ(statusAfter, statusBefore);
  EXPECT_EQ(modifiedAfter, 1) << "Save does not clear the modified flag";
}

TEST_F(SaveTest, SaveAsFromTheMenuSavesLikeSave) {
  const Picture a{48, 52, 24, HeaderKind::Info, true, 22};
  const std::string pathA = Make("a.bmp", a);
  const std::string out = Path("copy.bmp");
  // F then A picks Save As from the File menu. Nothing was edited, so the file must equal the
  // picture without the mark.
  RunScript({Open(pathA), Choose("Open", pathA), MenuItem("File, Save As", 'F', 'A'), Choose("Save As", out)});
  EXPECT_EQ(SavedMismatches(ReadSaved(out), a, false), 0);
}

TEST_F(SaveTest, ASaveThatCannotBeWrittenWarnsAndKeepsThePicture) {
  const Picture a{64, 48, 24, HeaderKind::Info, false, 23};
  const std::string pathA = Make("a.bmp", a);
  // The folder does not exist, so the write fails and the warning box follows.
  const std::string out = Path("no-such-folder/out.bmp");
  SeenBox box;
  int wrong = -1;
  // AnswerBox records the box's text and icon into box, then closes the box with Enter.
  RunScript({Open(pathA), Choose("Open", pathA), Key("Ctrl+S", 'S', kControl), Choose("Save As", out),
             AnswerBox("Brisvo Viewer", &box, VK_RETURN), Do("after", [&] {
               EXPECT_EQ(GetActiveWindow(), view.frameWindow);
               wrong = Mismatches(a);
               EXPECT_NE(view.workingDC, nullptr);
               EXPECT_EQ(Title(), "Brisvo Viewer - a.bmp");
               EXPECT_TRUE(MenuItemOn(IDM_SAVE));
             })});
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(box.text, "Cannot save DIB File");
  // The icon is compared as MB_ICONWARNING shifted right by four bits, which is the form box.icon
  // is checked in.
  EXPECT_EQ(box.icon, static_cast<int>(MB_ICONWARNING >> 4));
  EXPECT_EQ(wrong, 0);
  // The failed save leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(SaveTest, CancellingTheSaveDialogWritesNothing) {
  const Picture a{30, 20, 24, HeaderKind::Info, false, 24};
  const std::string pathA = Make("a.bmp", a);
  std::string titleAfter;
  // Cancel closes the Save As dialog without a name, so nothing is written.
  RunScript({Open(pathA), Choose("Open", pathA), Key("Ctrl+S", 'S', kControl), Cancel("Save As"),
             Do("after", [&] {
               EXPECT_EQ(GetActiveWindow(), view.frameWindow) << "no message";
               titleAfter = Title();
               EXPECT_STREQ(view.fileTitle, "a.bmp");
             })});
  EXPECT_EQ(titleAfter, "Brisvo Viewer - a.bmp");
  std::size_t files = 0;
  // Counts every entry in the test folder. Make wrote a.bmp, so a count of one means the cancelled
  // save created nothing.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 1u) << "only a.bmp";
}

// ---- The save prompt ----

TEST_F(SaveTest, AnsweringNoGoesOnToOpenAndIsNotAskedAgain) {
  const Picture a{40, 40, 24, HeaderKind::Info, false, 25};
  const Picture b{50, 30, 24, HeaderKind::Info, false, 26};
  const std::string pathA = Make("a.bmp", a), pathB = Make("b.bmp", b);
  SeenBox question;
  int wrongB = -1;
  bool askedAtClose = true;
  // Opening b.bmp while the flag is set raises the question. 'N' answers no, and the Open dialog
  // that follows then loads b.bmp.
  RunScript({Open(pathA), Choose("Open", pathA), Do("edited", [] { view.modified = 1; }), Open(pathB),
             AnswerBox("Save ?", &question, 'N'), Choose("Open", pathB), Do("B shown", [&] {
               wrongB = Mismatches(b);
               // Loading the new picture clears the flag, which is why the later Close asks
               // nothing.
               EXPECT_EQ(view.modified, 0);
             }),
             MenuItem("File, Close", 'F', 'C'), Do("after Close", [&] {
               // A box left open by Close would be the active window instead of the frame.
               askedAtClose = GetActiveWindow() != view.frameWindow;
               ExpectNoImageState("after Close");
             })});
  EXPECT_TRUE(question.seen);
  EXPECT_EQ(question.text, "Save changes to current file ?");
  EXPECT_EQ(question.icon, static_cast<int>(MB_ICONQUESTION >> 4));
  EXPECT_EQ(wrongB, 0);
  EXPECT_FALSE(askedAtClose);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  // Only a.bmp and b.bmp remain, so answering no wrote no file.
  EXPECT_EQ(files, 2u) << "nothing was saved";
}

// Closing a marked, modified picture asks first. 'Y' opens Save As and the file gets the mark. The
// close then completes with the flag cleared.
TEST_F(SaveTest, AnsweringYesSavesThePictureBeforeClosing) {
  const Picture a{45, 35, 24, HeaderKind::Info, false, 27};
  const std::string pathA = Make("a.bmp", a);
  const std::string out = Path("kept.bmp");
  SeenBox question;
  RunScript({Open(pathA), Choose("Open", pathA), Do("edited", [] {
               DrawMark();
               view.modified = 1;
             }),
             MenuItem("File, Close", 'F', 'C'), AnswerBox("Save ?", &question, 'Y'), Choose("Save As", out),
             Do("after Close", [&] {
               ExpectNoImageState("after Close");
               EXPECT_EQ(view.modified, 0);
             })});
  EXPECT_TRUE(question.seen);
  EXPECT_EQ(SavedMismatches(ReadSaved(out), a, true), 0);
}

// Answering yes and then cancelling Save As writes nothing, yet the picture is still closed and
// the flag cleared.
TEST_F(SaveTest, CancellingTheSaveOfTheQuestionStillClosesAndClearsTheFlag) {
  const Picture a{45, 35, 24, HeaderKind::Info, false, 28};
  const std::string pathA = Make("a.bmp", a);
  SeenBox question;
  RunScript({Open(pathA), Choose("Open", pathA), Do("edited", [] { view.modified = 1; }),
             MenuItem("File, Close", 'F', 'C'), AnswerBox("Save ?", &question, 'Y'), Cancel("Save As"),
             Do("after Close", [&] {
               ExpectNoImageState("after Close");
               EXPECT_EQ(view.modified, 0);
             })});
  EXPECT_TRUE(question.seen);
}

}  // namespace
}  // namespace view_fixture
