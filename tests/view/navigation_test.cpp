// Open, Next, Previous and Close through the whole program: the file list, what the view
// shows, the title and the status bar after each.
#include "viewer_fixture.h"

namespace view_fixture {
namespace {

// What one moment of a run looked like.
struct Moment {
  // Copied from view.fileIndex: 1 once the first file is opened, 0 while nothing has been opened.
  LONG fileIndex = 0;
  // Kept beside listSize so each check can see that view.fileCount and view.fileList agree.
  LONG fileCount = 0;
  std::size_t listSize = 0;
  std::string title;
  std::string status;
  int wrongA = -1;  // pixels of the view that differ from picture A shown at its corner
  int wrongB = -1;
};

using NavigationTest = ViewerTest;

// Two Previous and two Next in a row show that Previous on the first file and Next on the last one
// leave the index where it is.
TEST_F(NavigationTest, NextAndPreviousWalkTheOpenedFilesInOpeningOrder) {
  const Picture a{120, 80, 24, HeaderKind::Info, false, 1};
  const Picture b{90, 140, 24, HeaderKind::Info, false, 2};
  const std::string pathA = Make("a.bmp", a);
  const std::string pathB = Make("b.bmp", b);

  std::vector<Moment> seen;
  // note only builds a Step; the Moment is recorded when RunScript reaches that step, which is why
  // seen is filled by reference.
  auto note = [&](const char* name) {
    return Do(name, [&] {
      // Both pictures are compared at every moment, but only the count for the picture expected at
      // that moment is checked below.
      seen.push_back(Moment{view.fileIndex, view.fileCount, view.fileList.size(), Title(), Status(), Mismatches(a),
                            Mismatches(b)});
    });
  };
  RunScript({Open(pathA), Choose("Open", pathA), note("A opened"), Open(pathB), Choose("Open", pathB),
             note("B opened"), Key("Previous", VK_LEFT), note("back to A"), Key("Previous again", VK_LEFT),
             note("still A"), Key("Next", VK_RIGHT), note("on to B"), Key("Next again", VK_RIGHT), note("still B")});

  // Asserting the count first keeps the loop below from reading past the six entries of expected
  // if a step never ran.
  ASSERT_EQ(seen.size(), 6u);
  struct Expected {
    LONG index;
    bool showsA;
  };
  // Trace: A opened gives 1, B opened gives 2, Previous gives 1, Previous again stays 1, Next
  // gives 2, Next again stays 2.
  const Expected expected[] = {{1, true}, {2, false}, {1, true}, {1, true}, {2, false}, {2, false}};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].fileIndex, expected[i].index);
    // The count is 1 only at the first moment, before B is opened; moving with Previous and Next
    // never changes it.
    EXPECT_EQ(seen[i].fileCount, i == 0 ? 1 : 2);
    EXPECT_EQ(seen[i].listSize, i == 0 ? 1u : 2u);
    const std::string& path = expected[i].showsA ? pathA : pathB;
    // The title carries only the file name after the "Brisvo Viewer - " prefix, while the status
    // bar holds the full path.
    EXPECT_EQ(seen[i].title, std::string("Brisvo Viewer - ") + (expected[i].showsA ? "a.bmp" : "b.bmp"));
    EXPECT_EQ(seen[i].status, path);
    EXPECT_EQ(expected[i].showsA ? seen[i].wrongA : seen[i].wrongB, 0);
  }
  // After all that moving back and forth, each path is still in the list once, in opening order.
  EXPECT_EQ(view.fileList, (std::vector<std::string>{pathA, pathB}));
}

// With an empty list, both the arrow keys and the menu commands must leave the index, count, title
// and status as they were.
TEST_F(NavigationTest, NextAndPreviousWithNoFileOpenedDoNothing) {
  std::string titleBefore, statusBefore;
  Moment after;
  RunScript({Do("before", [&] {
               titleBefore = Title();
               statusBefore = Status();
             }),
             Key("Next", VK_RIGHT), Key("Previous", VK_LEFT), Command("Next", IDM_NEXT),
             Command("Previous", IDM_PREVIOUS), Do("after", [&] {
               // The two mismatch fields are set to 0 here because no picture exists to compare.
               after = Moment{view.fileIndex, view.fileCount, view.fileList.size(), Title(), Status(), 0, 0};
             })});
  // The title shown before any file is opened, which after must still match.
  EXPECT_EQ(titleBefore, "Brisvo Viewer - - See Through My Eyes !");
  EXPECT_EQ(after.fileIndex, 0);
  EXPECT_EQ(after.fileCount, 0);
  EXPECT_EQ(after.listSize, 0u);
  EXPECT_EQ(after.title, titleBefore);
  EXPECT_EQ(after.status, statusBefore);
}

// Opening C while A is shown at index 1 puts C after B at index 3, and B stays in the list.
TEST_F(NavigationTest, OpenAfterPreviousAppendsAtTheEndAndShowsTheNewFile) {
  const Picture a{40, 30, 24, HeaderKind::Info, false, 1};
  const Picture b{50, 20, 24, HeaderKind::Info, false, 2};
  const Picture c{30, 60, 24, HeaderKind::Info, false, 3};
  const std::string pathA = Make("a.bmp", a), pathB = Make("b.bmp", b), pathC = Make("c.bmp", c);

  std::vector<Moment> seen;
  std::vector<int> wrongC;
  auto note = [&](const char* name) {
    return Do(name, [&] {
      seen.push_back(Moment{view.fileIndex, view.fileCount, view.fileList.size(), Title(), Status(), Mismatches(a),
                            Mismatches(b)});
      wrongC.push_back(Mismatches(c));
    });
  };
  // Trace: A and B opened, Previous to 1, C opened to 3, Previous to 2, Previous to 1, then two
  // Next back to 3.
  RunScript({Open(pathA), Choose("Open", pathA), Open(pathB), Choose("Open", pathB), Key("Previous", VK_LEFT),
             Open(pathC), Choose("Open", pathC), note("C opened after Previous"), Key("Previous", VK_LEFT),
             note("back"), Key("Previous", VK_LEFT), note("back again"), Key("Next", VK_RIGHT), Key("Next", VK_RIGHT),
             note("forward to the end")});

  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(view.fileList, (std::vector<std::string>{pathA, pathB, pathC}));
  EXPECT_EQ(seen[0].fileIndex, 3);
  EXPECT_EQ(seen[0].fileCount, 3);
  EXPECT_EQ(wrongC[0], 0);
  EXPECT_EQ(seen[0].title, "Brisvo Viewer - c.bmp");
  EXPECT_EQ(seen[1].fileIndex, 2);
  EXPECT_EQ(seen[1].wrongB, 0);
  EXPECT_EQ(seen[1].title, "Brisvo Viewer - b.bmp");
  EXPECT_EQ(seen[2].fileIndex, 1);
  EXPECT_EQ(seen[2].wrongA, 0);
  EXPECT_EQ(seen[3].fileIndex, 3);
  EXPECT_EQ(wrongC[3], 0);
  EXPECT_EQ(seen[3].status, pathC);
}

TEST_F(NavigationTest, TitleStatusAndCommandsAfterOpenAndClose) {
  const Picture a{64, 48, 24, HeaderKind::Info, false, 4};
  const std::string pathA = Make("a.bmp", a);
  std::string openTitle, openStatus;
  bool saveOnAfterOpen = false, closeOnAfterOpen = false, toolbarSaveAfterOpen = false;
  std::vector<LONG> sizes;
  RunScript({Open(pathA), Choose("Open", pathA), Do("after Open", [&] {
               openTitle = Title();
               openStatus = Status();
               saveOnAfterOpen = MenuItemOn(IDM_SAVE);
               closeOnAfterOpen = MenuItemOn(IDM_CLOSE);
               toolbarSaveAfterOpen = SendMessageA(view.toolbar, TB_ISBUTTONENABLED, IDM_SAVE, 0) != 0;
               // Right after Open, the image size, view size, zoom base and File Information
               // values all equal the picture's 64 x 48, with a bit count of 24.
               sizes = {view.imageWidth, view.imageHeight, view.viewWidth, view.viewHeight, view.zoomBaseWidth,
                        view.zoomBaseHeight, view.infoWidth, view.infoHeight, view.infoBitCount};
               // At zoom step 0 the bitmap used for saving is the same handle as the working
               // bitmap.
               EXPECT_EQ(view.saveBitmap, view.workingBitmap);
               EXPECT_EQ(view.zoomStep, 0);
               EXPECT_EQ(screen->CurrentCursor(), brisvo::display::CursorShape::Arrow);
               EXPECT_TRUE(screen->CursorVisible());
             }),
             MenuItem("File, Close", 'F', 'C'), Do("after Close", [&] {
               ExpectNoImageState("after Close");
               EXPECT_EQ(Mismatches(Picture{0, 0}), 0) << "the view shows only its background";
               // Close keeps the list: Next has nothing after the shown file, Previous nothing before it.
               EXPECT_EQ(view.fileIndex, 1);
               EXPECT_EQ(view.fileCount, 1);
             })});
  EXPECT_EQ(openTitle, "Brisvo Viewer - a.bmp");
  EXPECT_EQ(openStatus, pathA);
  EXPECT_TRUE(saveOnAfterOpen);
  EXPECT_TRUE(closeOnAfterOpen);
  EXPECT_TRUE(toolbarSaveAfterOpen);
  EXPECT_EQ(sizes, (std::vector<LONG>{64, 48, 64, 48, 64, 48, 64, 48, 24}));
}

TEST_F(NavigationTest, CancellingTheOpenDialogChangesNothing) {
  const Picture a{70, 50, 24, HeaderKind::Info, false, 5};
  const std::string pathA = Make("a.bmp", a);
  Moment before, after;
  RunScript({Open(pathA), Choose("Open", pathA), Do("before", [&] {
               before = Moment{view.fileIndex, view.fileCount, view.fileList.size(), Title(), Status(), Mismatches(a), 0};
             }),
             Key("Ctrl+O", 'O', kControl), Cancel("Open"), Do("after", [&] {
               after = Moment{view.fileIndex, view.fileCount, view.fileList.size(), Title(), Status(), Mismatches(a), 0};
               // A non-null workingDC shows the picture is still held after the cancelled dialog,
               // not only still painted.
               EXPECT_NE(view.workingDC, nullptr);
               EXPECT_TRUE(MenuItemOn(IDM_SAVE));
             })});
  EXPECT_EQ(after.fileIndex, 1);
  EXPECT_EQ(after.fileCount, 1);
  EXPECT_EQ(after.listSize, 1u);
  EXPECT_EQ(after.title, before.title);
  EXPECT_EQ(after.status, before.status);
  EXPECT_EQ(before.wrongA, 0);
  EXPECT_EQ(after.wrongA, 0);
}

}  // namespace
}  // namespace view_fixture
