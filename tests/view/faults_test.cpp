// Faults while the program runs: the shown file changed on disk under it, a folder removed
// while the save dialog was open, bitmap creations that fail, and a tiny file whose
// bitmaps would take more memory than the machine can give. The program keeps running,
// warns where a command of the user's failed, and loses nothing it holds.
#include <cstdio>
#include <filesystem>

#include "bmpfile/packed_dib.h"
#include "gdi/objects.h"
#include "gdi/pixel_memory.h"
#include "viewer_fixture.h"

namespace view_fixture {
namespace {

namespace fs = std::filesystem;

// ---- The shown file changed on disk ----

enum class DiskChange { Deleted, Replaced, Truncated };

struct DiskCase {
  const char* name;
  DiskChange change;
};

void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.name; }

class ShownFileChangedOnDisk : public ViewerTest, public ::testing::WithParamInterface<DiskCase> {};

// A is shown, B was opened before it; B changes on disk. Save and File Information work
// from what is in memory; Previous to B and Next back to A go on from what is on disk.
TEST_P(ShownFileChangedOnDisk, SaveAndFileInformationUseThePictureHeldAndNavigationGoesOn) {
  const Picture a{50, 40, 24, HeaderKind::Info, false, 31};
  const Picture b{30, 20, 24, HeaderKind::Info, false, 32};
  const Picture replacement{25, 35, 24, HeaderKind::Info, false, 33};
  const std::string pathB = Make("b.bmp", b), pathA = Make("a.bmp", a);
  const std::string saved = Path("saved.bmp");
  const DiskChange change = GetParam().change;
  auto changeOnDisk = [&](const std::string& path) {
    if (change == DiskChange::Deleted) {
      EXPECT_EQ(std::remove(path.c_str()), 0);
    } else if (change == DiskChange::Replaced) {
      EXPECT_TRUE(WriteBytes(path, BmpBytes(replacement)));
    } else {
      fs::resize_file(path, fs::file_size(path) / 2);
    }
  };
  SeenBox infoBox;
  std::vector<LONG> info;
  int wrongAfterSave = -1, wrongPrevious = -1, wrongNext = -1;
  bool previousShown = false;
  RunScript({Open(pathB), Choose("Open", pathB), Open(pathA), Choose("Open", pathA),
             Do("A and B change on disk", [&] {
               changeOnDisk(pathA);
               changeOnDisk(pathB);
             }),
             Key("Ctrl+S", 'S', kControl), Choose("Save As", saved), Do("after Save", [&] {
               EXPECT_EQ(GetActiveWindow(), view.frameWindow) << "no warning";
               wrongAfterSave = Mismatches(a);
             }),
             Command("File Information", IDM_FILE_INFO), Step{"read File Information", [&] {
               HWND dialog = GetActiveWindow();
               if (!dialog || dialog == view.frameWindow) return false;
               info = {view.infoWidth, view.infoHeight, view.infoBitCount};
               infoBox.seen = true;
               screen->PressKey(VK_RETURN);
               return true;
             }},
             Key("Previous", VK_LEFT), Do("after Previous", [&] {
               EXPECT_EQ(GetActiveWindow(), view.frameWindow);
               previousShown = view.workingDC != nullptr;
               wrongPrevious = previousShown ? Mismatches(replacement) : Mismatches(Picture{0, 0});
             }),
             Key("Next", VK_RIGHT), Do("after Next", [&] {
               EXPECT_EQ(GetActiveWindow(), view.frameWindow);
               wrongNext = view.workingDC ? Mismatches(replacement) : Mismatches(Picture{0, 0});
             })});
  // The file written is the picture that was shown, whatever happened to its source.
  BYTE* dib = ReadBmpFile(saved.c_str());
  ASSERT_NE(dib, nullptr);
  PACKED_DIB_VALUES values;
  GetPackedDibValues(dib, &values);
  EXPECT_EQ(values.width, 50);
  EXPECT_EQ(values.height, 40);
  std::free(dib);
  EXPECT_EQ(wrongAfterSave, 0);
  EXPECT_TRUE(infoBox.seen);
  EXPECT_EQ(info, (std::vector<LONG>{50, 40, 24})) << "what was read at load";
  EXPECT_EQ(previousShown, change == DiskChange::Replaced) << "only a replaced file still loads";
  EXPECT_EQ(wrongPrevious, 0);
  EXPECT_EQ(wrongNext, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, ShownFileChangedOnDisk,
                         ::testing::Values(DiskCase{"Deleted", DiskChange::Deleted},
                                           DiskCase{"Replaced", DiskChange::Replaced},
                                           DiskCase{"Truncated", DiskChange::Truncated}),
                         [](const ::testing::TestParamInfo<DiskCase>& info) { return std::string(info.param.name); });

// ---- A folder removed while the save dialog was open ----

using FaultsTest = ViewerTest;

TEST_F(FaultsTest, SaveIntoAFolderRemovedWhileTheDialogWasOpenWarnsAndKeepsThePicture) {
  const Picture a{40, 30, 24, HeaderKind::Info, false, 34};
  const std::string pathA = Make("a.bmp", a);
  const std::string folderGone = Path("gone");
  fs::create_directory(folderGone);
  SeenBox box;
  int wrong = -1;
  RunScript({Open(pathA), Choose("Open", pathA), Key("Ctrl+S", 'S', kControl),
             Step{"remove the folder while the dialog is up",
                  [&] {
                    if (TextOf(GetActiveWindow()) != "Save As") return false;
                    fs::remove(folderGone);
                    return true;
                  }},
             Choose("Save As", folderGone + "/out.bmp"), AnswerBox("Brisvo Viewer", &box, VK_RETURN),
             Do("after", [&] {
               wrong = Mismatches(a);
               EXPECT_TRUE(MenuItemOn(IDM_SAVE));
             })});
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(box.text, "Cannot save DIB File");
  EXPECT_EQ(wrong, 0);
  EXPECT_FALSE(fs::exists(folderGone));
}

// ---- Bitmap creations failing, each in its turn ----

enum class LoadCommand { Open, Next, Previous };

struct CreationCase {
  const char* name;
  LoadCommand command;
  int successesFirst;  // the load step makes two bitmaps: working, then base
};

void PrintTo(const CreationCase& c, std::ostream* out) { *out << c.name; }

class BitmapCreationFails : public ViewerTest, public ::testing::WithParamInterface<CreationCase> {};

// The load step makes the only bitmaps of these commands (Save makes none). Whichever one
// fails, the view ends in its clean no-image state, gives back every bitmap it made, and
// the same command works once memory is there again.
TEST_P(BitmapCreationFails, TheViewEndsCleanAndTheProgramGoesOn) {
  const CreationCase& c = GetParam();
  const Picture a{60, 45, 24, HeaderKind::Info, false, 35};
  const Picture b{45, 60, 24, HeaderKind::Info, false, 36};
  const std::string pathA = Make("a.bmp", a), pathB = Make("b.bmp", b);
  std::uint64_t heldWithoutPicture = 0, heldAfterFailure = 1;
  SeenBox box;
  int wrongAgain = -1;
  std::vector<Step> steps = {Open(pathA), Choose("Open", pathA), Open(pathB), Choose("Open", pathB)};
  if (c.command == LoadCommand::Next) steps.push_back(Key("Previous", VK_LEFT));
  steps.push_back(Command("Close", IDM_CLOSE));
  steps.push_back(Do("note what is held without a picture", [&] { heldWithoutPicture = brisvo::gdi::PixelMemoryHeld(); }));
  // The count of creations starts once the Open dialog is up: its preview makes bitmaps too.
  const auto armFailure = [&c] { brisvo::gdi::FailBitmapCreationForTests(c.successesFirst); };
  const Picture* expected = &a;
  if (c.command == LoadCommand::Open) {
    steps.push_back(Open(pathB));
    steps.push_back(Step{"the Open dialog is up: arm the failure", [&] {
                           if (TextOf(GetActiveWindow()) != "Open") return false;
                           armFailure();
                           return true;
                         }});
    steps.push_back(Choose("Open", pathB));
    steps.push_back(AnswerBox("Brisvo Viewer", &box, VK_RETURN));
    expected = &b;
  } else if (c.command == LoadCommand::Next) {
    steps.push_back(Do("arm the failure", armFailure));
    steps.push_back(Key("Next", VK_RIGHT));
    expected = &b;
  } else {
    steps.push_back(Do("arm the failure", armFailure));
    steps.push_back(Key("Previous", VK_LEFT));
  }
  steps.push_back(Do("after the failure", [&] {
    brisvo::gdi::FailBitmapCreationForTests(-1);
    EXPECT_EQ(GetActiveWindow(), view.frameWindow);
    ExpectNoImageState("after a bitmap creation failed");
    heldAfterFailure = brisvo::gdi::PixelMemoryHeld();
  }));
  // The same picture loads once its bitmaps can be made.
  if (c.command == LoadCommand::Previous) {
    steps.push_back(Key("Next", VK_RIGHT));
    steps.push_back(Key("Previous", VK_LEFT));
  } else {
    steps.push_back(Key("Previous", VK_LEFT));
    steps.push_back(Key("Next", VK_RIGHT));
  }
  steps.push_back(Do("shown again", [&] { wrongAgain = Mismatches(*expected); }));
  RunScript(std::move(steps));
  brisvo::gdi::FailBitmapCreationForTests(-1);
  EXPECT_EQ(heldAfterFailure, heldWithoutPicture) << "a failed load holds no pixel memory";
  EXPECT_EQ(box.seen, c.command == LoadCommand::Open);
  if (box.seen) {
    EXPECT_EQ(box.text, "Cannot load DIB file");
  }
  EXPECT_EQ(wrongAgain, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachCreation, BitmapCreationFails,
    ::testing::Values(CreationCase{"OpenWorkingBitmap", LoadCommand::Open, 0},
                      CreationCase{"OpenBaseBitmap", LoadCommand::Open, 1},
                      CreationCase{"NextWorkingBitmap", LoadCommand::Next, 0},
                      CreationCase{"NextBaseBitmap", LoadCommand::Next, 1},
                      CreationCase{"PreviousWorkingBitmap", LoadCommand::Previous, 0},
                      CreationCase{"PreviousBaseBitmap", LoadCommand::Previous, 1}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return std::string(info.param.name); });

// ---- A tiny file whose bitmaps would take all the machine's memory ----

TEST_F(FaultsTest, ATinyRleFileOf60000By60000IsRefusedWithTheProgramsMessage) {
  // 60000 x 60000 pixels of four bytes: 14.4 GB a bitmap. With 20 GB to give, one fits
  // and two do not; each alone passes a check against the machine's memory.
  const std::vector<std::uint8_t> bytes = Rle8Bytes(60000, 60000, {0, 1});
  ASSERT_LT(bytes.size(), 1200u);
  const std::string big = Path("big.bmp");
  ASSERT_TRUE(WriteBytes(big, bytes));
  const Picture a{40, 30, 24, HeaderKind::Info, false, 37};
  const std::string pathA = Make("a.bmp", a);
  const std::uint64_t gb = 1000ull * 1000 * 1000;
  brisvo::gdi::SetPixelMemoryLimitForTests(brisvo::gdi::PixelMemoryHeld() + 20 * gb);
  SeenBox box;
  std::uint64_t heldBefore = 0, heldAfter = 1;
  int wrongAgain = -1;
  RunScript({Do("note", [&] { heldBefore = brisvo::gdi::PixelMemoryHeld(); }), Open(big), Choose("Open", big),
             AnswerBox("Brisvo Viewer", &box, VK_RETURN), Do("after", [&] {
               ExpectNoImageState("after the huge file");
               heldAfter = brisvo::gdi::PixelMemoryHeld();
             }),
             Open(pathA), Choose("Open", pathA), Do("A shown", [&] { wrongAgain = Mismatches(a); })});
  brisvo::gdi::SetPixelMemoryLimitForTests(0);
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(box.text, "Cannot load DIB file");
  EXPECT_EQ(heldAfter, heldBefore) << "the first bitmap was given back";
  EXPECT_EQ(wrongAgain, 0);
}

}  // namespace
}  // namespace view_fixture
