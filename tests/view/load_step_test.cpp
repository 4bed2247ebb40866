// The load step through the whole program: the forms of BMP file it shows at their size,
// where a new picture starts, and every way a load can fail.
#include <cstdio>
#include <cstdlib>

#include "bmpfile/packed_dib.h"
#include "common/large_blocks.h"
#include "support/case_names.h"
#include "viewer_fixture.h"

namespace view_fixture {
namespace {

// ---- Forms of file, each shown pixel for pixel from its top-left corner ----

struct FormCase {
  const char* name;
  Picture picture;
};

void PrintTo(const FormCase& form, std::ostream* out) { *out << form.name; }

class LoadFormTest : public ViewerTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(LoadFormTest, IsShownAtItsSizeFromItsTopLeftCorner) {
  const Picture& picture = GetParam().picture;
  const std::string path = Make("picture.bmp", picture);
  int wrong = -1, wrongWorking = -1, wrongBase = -1;
  std::vector<LONG> sizes;
  RunScript({Open(path), Choose("Open", path), Do("look", [&] {
               wrong = Mismatches(picture);
               wrongWorking = BitmapMismatches(view.workingBitmap, picture);
               wrongBase = BitmapMismatches(view.baseBitmap, picture);
               sizes = {view.imageWidth, view.imageHeight, view.viewWidth, view.viewHeight, view.infoWidth,
                        view.infoHeight, view.infoBitCount};
             })});
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(wrongWorking, 0);
  EXPECT_EQ(wrongBase, 0);
  const LONG w = picture.width, h = picture.height, bits = picture.bitCount;
  EXPECT_EQ(sizes, (std::vector<LONG>{w, h, w, h, w, h, bits}));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LoadFormTest,
    ::testing::Values(FormCase{"BottomUp24OddWidth", Picture{101, 37, 24, HeaderKind::Info, false, 1}},
                      FormCase{"TopDown24", Picture{64, 200, 24, HeaderKind::Info, true, 2}},
                      FormCase{"CoreHeader24", Picture{33, 21, 24, HeaderKind::Core, false, 3}},
                      FormCase{"CoreHeader8WithPalette", Picture{50, 40, 8, HeaderKind::Core, false, 4}},
                      FormCase{"InfoHeader8WithPalette", Picture{77, 13, 8, HeaderKind::Info, false, 5}},
                      FormCase{"TopDown8WithPalette", Picture{19, 45, 8, HeaderKind::Info, true, 6}}),
    brisvo::test::ByCaseName());

// ---- A new picture starts at its top-left corner ----

using LoadStepTest = ViewerTest;

TEST_F(LoadStepTest, ANewPictureStartsWithBothScrollBarsAtZero) {
  const Picture big1{1500, 1200, 24, HeaderKind::Info, false, 7};
  const Picture big2{1400, 1300, 24, HeaderKind::Info, false, 8};
  const std::string path1 = Make("big1.bmp", big1), path2 = Make("big2.bmp", big2);
  Pixel shownWhileScrolled = 0;
  std::vector<int> positions;
  std::vector<int> wrong;
  auto scroll = [&](const char* name) {
    return Do(name, [&] {
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 300, 0};
      SetScrollInfo(view.viewWindow, SB_HORZ, &info, TRUE);
      info.nPos = 200;
      SetScrollInfo(view.viewWindow, SB_VERT, &info, TRUE);
      InvalidateRect(view.viewWindow, nullptr, TRUE);
      screen->KeyUp(VK_SHIFT);  // no input: wakes the loop to paint
    });
  };
  auto note = [&](const char* name, const Picture& picture) {
    return Do(name, [&] {
      positions.push_back(GetScrollPos(view.viewWindow, SB_HORZ));
      positions.push_back(GetScrollPos(view.viewWindow, SB_VERT));
      wrong.push_back(Mismatches(picture));
    });
  };
  RunScript({Open(path1), Choose("Open", path1), scroll("scroll the first"), Do("look scrolled", [&] {
               POINT origin{0, 0};
               ClientToScreen(view.viewWindow, &origin);
               shownWhileScrolled = screen->Snapshot().At(origin.x, origin.y);
             }),
             Open(path2), Choose("Open", path2), note("second opened", big2), scroll("scroll the second"),
             Key("Previous", VK_LEFT), note("first again", big1), scroll("scroll the first again"),
             Key("Next", VK_RIGHT), note("second again", big2)});
  EXPECT_EQ(shownWhileScrolled, big1.At(300, 200)) << "the scroll set-up itself works";
  EXPECT_EQ(positions, (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(wrong, (std::vector<int>{0, 0, 0}));
}

// ---- Failures: the view ends with no picture at all ----

// A run-length file whose data the reader accepts (biSizeImage bytes are there) but whose
// first run is longer than the row.
std::vector<std::uint8_t> MalformedRle() { return Rle8Bytes(4, 4, {10, 5, 0, 1}); }

// A run-length file of 2e9 x 2e9 pixels in a few bytes: no machine can hold its bitmaps.
std::vector<std::uint8_t> RleTooLargeForMemory() { return Rle8Bytes(2000000000, 2000000000, {0, 1}); }

std::vector<std::uint8_t> NotABmp() {
  const std::string text = "This is a text file, not a picture at all.";
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Rows cut short: the size field matches the file, the rows the header promises are not there.
std::vector<std::uint8_t> Truncated() {
  std::vector<std::uint8_t> file = BmpBytes(Picture{40, 40});
  file.resize(file.size() / 2);
  Put32(file, 2, static_cast<std::uint32_t>(file.size()));
  return file;
}

struct FailureCase {
  const char* name;
  std::vector<std::uint8_t> (*bytes)();  // null: no file at all
  bool readerAccepts;                     // the failure comes after reading
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class LoadFailureTest : public ViewerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailureTest, OpenWarnsAndLeavesNoHalfOfThePreviousPicture) {
  const FailureCase& failure = GetParam();
  const Picture a{120, 90, 24, HeaderKind::Info, false, 9};
  const std::string pathA = Make("a.bmp", a);
  const std::string bad = Path("bad.bmp");
  if (failure.bytes) {
    ASSERT_TRUE(WriteBytes(bad, failure.bytes()));
  }

  // The reader's verdict on its own, so that each case proves the path it is named for.
  BYTE* read = ReadBmpFile(bad.c_str());
  EXPECT_EQ(read != nullptr, failure.readerAccepts);
  std::free(read);

  SeenBox box;
  int wrongBefore = -1, wrongAfter = -1, wrongAgain = -1;
  std::vector<LONG> listAfter;
  RunScript({Open(pathA), Choose("Open", pathA), Do("A shown", [&] { wrongBefore = Mismatches(a); }), Open(bad),
             Choose("Open", bad), AnswerBox("Brisvo Viewer", &box, VK_RETURN), Do("after the failure", [&] {
               EXPECT_EQ(GetActiveWindow(), view.frameWindow) << "Enter closed the message";
               ExpectNoImageState("after a failed Open");
               wrongAfter = Mismatches(Picture{0, 0});
               listAfter = {view.fileIndex, view.fileCount, static_cast<LONG>(view.fileList.size())};
               EXPECT_EQ(screen->CurrentCursor(), brisvo::display::CursorShape::Arrow);
             }),
             Open(pathA), Choose("Open", pathA), Do("A again", [&] { wrongAgain = Mismatches(a); })});
  EXPECT_EQ(wrongBefore, 0);
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(box.caption, "Brisvo Viewer");
  EXPECT_EQ(box.text, "Cannot load DIB file");
  EXPECT_EQ(box.icon, static_cast<int>(MB_ICONWARNING >> 4));
  EXPECT_EQ(wrongAfter, 0) << "only the background is shown";
  EXPECT_EQ(listAfter, (std::vector<LONG>{2, 2, 2})) << "the path stays in the list";
  EXPECT_EQ(wrongAgain, 0) << "the program goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, LoadFailureTest,
    ::testing::Values(FailureCase{"Missing", nullptr, false}, FailureCase{"NotABmp", NotABmp, false},
                      FailureCase{"RowsCutShort", Truncated, false},
                      FailureCase{"HugeHeaderInASmallFile", HugeHeaderBytes, false},
                      FailureCase{"BitmapsTooLargeForMemory", RleTooLargeForMemory, true},
                      FailureCase{"RunsTheDrawingRefuses", MalformedRle, true}),
    brisvo::test::ByCaseName());

// Once drawn, the picture needs its file no more: the block is released, the File Information
// values stay, and a file rewritten or deleted on disk changes nothing on screen.
TEST_F(LoadStepTest, TheShownPictureOutlivesItsFileBlockAndItsFile) {
  const Picture a{77, 31, 8, HeaderKind::Info, false, 14};
  const Picture other{40, 20, 24, HeaderKind::Info, false, 15};
  const std::string path = Make("a.bmp", a);
  DWORD storedImageSize = 0;
  {
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char header[54] = {};
    ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
    std::fclose(file);
    storedImageSize = header[34] | header[35] << 8 | header[36] << 16 | static_cast<DWORD>(header[37]) << 24;
  }
  bool blockReleased = false;
  std::vector<LONG> info;
  int wrongAfterRewrite = -1, wrongAfterDelete = -1, wrongBase = -1;
  auto repaint = [] {
    InvalidateRect(view.viewWindow, nullptr, TRUE);
    UpdateWindow(view.viewWindow);
  };
  RunScript({Open(path), Choose("Open", path), Do("shown", [&] {
               blockReleased = !view.loadedDib && !view.imageBits && !view.imageHeader;
               info = {view.infoWidth, view.infoHeight, view.infoBitCount, static_cast<LONG>(view.infoImageSize)};
             }),
             Do("the file is rewritten", [&] {
               Make("a.bmp", other);
               repaint();
               wrongAfterRewrite = Mismatches(a);
             }),
             Do("the file is deleted", [&] {
               EXPECT_EQ(std::remove(path.c_str()), 0);
               repaint();
               wrongAfterDelete = Mismatches(a);
               wrongBase = BitmapMismatches(view.baseBitmap, a);
             })});
  EXPECT_TRUE(blockReleased);
  EXPECT_EQ(info, (std::vector<LONG>{77, 31, 8, static_cast<LONG>(storedImageSize)}));
  EXPECT_EQ(wrongAfterRewrite, 0);
  EXPECT_EQ(wrongAfterDelete, 0);
  EXPECT_EQ(wrongBase, 0);
}

// A large picture's file block is released once the picture is drawn, before the copy to
// the base copy: the base copy grows out of the block's memory, so a first open clears fresh
// memory for the two copies only, not for the file as well.
TEST_F(LoadStepTest, ALargePictureTakesFreshMemoryForItsTwoCopiesOnly) {
  const Picture large{2100, 1400, 24, HeaderKind::Info, false, 16};  // an 8.8 MB file
  const std::string path = Make("large.bmp", large);
  brisvo::platform::ReleaseKeptBlocks();
  const std::uint64_t before = brisvo::platform::FreshBlockBytesForTests();
  std::uint64_t fresh = 0;
  int kept = -1, wrong = -1, wrongBase = -1;
  RunScript({Open(path), Choose("Open", path), Do("shown", [&] {
               fresh = brisvo::platform::FreshBlockBytesForTests() - before;
               kept = brisvo::platform::KeptBlockCountForTests();
               wrong = Mismatches(large);
               wrongBase = BitmapMismatches(view.baseBitmap, large);
             })});
  EXPECT_EQ(fresh, 2 * brisvo::platform::LargeBlockCapacity(std::uint64_t{2100} * 1400 * 4));
  EXPECT_EQ(kept, 0) << "the file's block became the base copy";
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(wrongBase, 0);
}

TEST_F(LoadStepTest, NextToAFileThatDisappearedShowsNoMessageAndNoPicture) {
  const Picture a{60, 40, 24, HeaderKind::Info, false, 10};
  const Picture b{70, 30, 24, HeaderKind::Info, false, 11};
  const std::string pathA = Make("a.bmp", a), pathB = Make("b.bmp", b);
  bool noBox = false;
  LONG indexAfterNext = -1, indexAfterPrevious = -1;
  int wrongA = -1;
  RunScript({Open(pathA), Choose("Open", pathA), Open(pathB), Choose("Open", pathB), Key("Previous", VK_LEFT),
             Do("B goes away", [&] { EXPECT_EQ(std::remove(pathB.c_str()), 0); }), Key("Next", VK_RIGHT),
             Do("after Next", [&] {
               noBox = GetActiveWindow() == view.frameWindow;
               indexAfterNext = view.fileIndex;
               ExpectNoImageState("after Next to a missing file");
             }),
             Key("Previous", VK_LEFT), Do("A again", [&] {
               indexAfterPrevious = view.fileIndex;
               wrongA = Mismatches(a);
             })});
  EXPECT_TRUE(noBox);
  EXPECT_EQ(indexAfterNext, 2);
  EXPECT_EQ(indexAfterPrevious, 1);
  EXPECT_EQ(wrongA, 0);
}

TEST_F(LoadStepTest, PreviousToAFileThatDisappearedShowsNoMessageAndNoPicture) {
  const Picture a{60, 40, 24, HeaderKind::Info, false, 12};
  const Picture b{70, 30, 24, HeaderKind::Info, false, 13};
  const std::string pathA = Make("a.bmp", a), pathB = Make("b.bmp", b);
  bool noBox = false;
  LONG index = -1;
  RunScript({Open(pathA), Choose("Open", pathA), Open(pathB), Choose("Open", pathB),
             Do("A goes away", [&] { EXPECT_EQ(std::remove(pathA.c_str()), 0); }), Key("Previous", VK_LEFT),
             Do("after Previous", [&] {
               noBox = GetActiveWindow() == view.frameWindow;
               index = view.fileIndex;
               ExpectNoImageState("after Previous to a missing file");
             })});
  EXPECT_TRUE(noBox);
  EXPECT_EQ(index, 1);
}

}  // namespace
}  // namespace view_fixture
