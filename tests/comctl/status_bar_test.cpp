/*
 * Tests a status bar made by CreateStatusWindowA as a child of the fixture frame. The tests cover
 * where it sits, what text it holds and draws, the pixels of its sunken field and size grip, how
 * it follows a resized parent, grip dragging, and the checks made when it is created. SetUp
 * creates the bar with a grip, stores it in the fixture frame's record, then shows the frame.
 * Pixel checks read screen snapshots in screen coordinates taken from the bar's GetWindowRect,
 * while placement checks convert to the frame's client coordinates.
 */
#include <gtest/gtest.h>

#include "comctl/comctl_fixture.h"

namespace {

using namespace comctl_fixture;

// Compared directly against snapshot pixels, so any change to the bar's paint colours must be made
// here too.
constexpr Pixel kFace = 0xC0C0C0, kWhite = 0xFFFFFF, kShadow = 0x808080;
// Expected bar height in pixels, checked at first layout and again after the parent is resized.
constexpr int kHeight = 20;

// True only when all three 8-bit channels are below 100, e.g. 0x202020 counts but kShadow (0x80
// per channel) does not, so field edges never count as text.
bool Dark(Pixel p) { return ((p >> 16) & 0xff) < 100 && ((p >> 8) & 0xff) < 100 && (p & 0xff) < 100; }

class StatusBarTest : public ComctlTest {
 protected:
  void SetUp() override {
    ComctlTest::SetUp();
    bar = CreateStatusWindowA(static_cast<LONG>(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP), " -See Through My Eyes !",
                              frame, 0);
    ASSERT_NE(bar, nullptr);
    Frame().statusBar = bar;
    Show();
  }

  // The bar's place in the frame's client area.
  RECT Placement() const {
    // GetWindowRect gives screen coordinates; only the top-left corner is mapped to the client
    // area, and width and height are added back unchanged.
    RECT r;
    GetWindowRect(bar, &r);
    POINT topLeft{r.left, r.top};
    ScreenToClient(frame, &topLeft);
    return RECT{topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
  }
  // Dark pixels in the text field, left part of the bar (screen).
  int DarkInField(int fromX, int toX) const {
    // One snapshot per call, so the result reflects whatever was painted by the last Pump.
    const brisvo::display::ScreenImage image = screen->Snapshot();
    RECT r;
    GetWindowRect(bar, &r);
    int dark = 0;
    // Rows start at top + 3 to skip the gap row and the shadow edge at top + 2, and stop before
    // the white bottom edge; DarkInField(2, 160) scans x from r.left + 2 to r.left + 159.
    for (int y = r.top + 3; y < r.bottom - 1; ++y)
      for (int x = r.left + fromX; x < r.left + toX; ++x) dark += Dark(image.At(x, y));
    return dark;
  }

  HWND bar = nullptr;
};

TEST_F(StatusBarTest, SitsAlongTheParentsBottomWithItsText) {
  RECT client;
  GetClientRect(frame, &client);
  const RECT placed = Placement();
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.right, client.right);
  EXPECT_EQ(placed.bottom, client.bottom);
  EXPECT_EQ(placed.bottom - placed.top, kHeight);
  char text[64] = {};
  GetWindowTextA(bar, text, sizeof text);
  EXPECT_STREQ(text, " -See Through My Eyes !");
  // Text drawn from the left gives many dark pixels near the start, while columns 300 to 599 stay
  // blank.
  EXPECT_GT(DarkInField(2, 160), 50);
  EXPECT_EQ(DarkInField(300, 600), 0);
}

TEST_F(StatusBarTest, DrawsASunkenFieldAndASizeGrip) {
  const brisvo::display::ScreenImage image = screen->Snapshot();
  RECT r;
  GetWindowRect(bar, &r);
  EXPECT_EQ(image.At(r.left + 50, r.top), kFace);           // the gap above the field
  EXPECT_EQ(image.At(r.left + 50, r.top + 2), kShadow);     // the field's top edge
  EXPECT_EQ(image.At(r.left, r.top + 10), kShadow);         // its left edge
  EXPECT_EQ(image.At(r.left + 50, r.bottom - 1), kWhite);   // its bottom edge
  // The grip: diagonal lines, white then two grey, from the corner up and left.
  const int right = r.right - 1, bottom = r.bottom - 1;
  EXPECT_EQ(image.At(right - 1, bottom), kWhite);
  EXPECT_EQ(image.At(right, bottom - 1), kWhite);
  EXPECT_EQ(image.At(right - 2, bottom), kShadow);
  EXPECT_EQ(image.At(right - 3, bottom), kShadow);
  EXPECT_EQ(image.At(right - 5, bottom), kWhite);
  EXPECT_EQ(image.At(right - 9, bottom), kWhite);
  EXPECT_EQ(image.At(right - 5, bottom - 4), kWhite);  // the third group's line
}

TEST_F(StatusBarTest, NewTextIsShownAtOnce) {
  // Each Pump lets the repaint happen before the snapshot that DarkInField takes.
  SetWindowTextA(bar, " Ready ....");
  Pump();
  char text[64] = {};
  GetWindowTextA(bar, text, sizeof text);
  EXPECT_STREQ(text, " Ready ....");
  const int shortText = DarkInField(2, 300);
  const char* path = "/home/someone/pictures/a rather long folder name/and a picture.bmp";
  SetWindowTextA(bar, path);
  Pump();
  // The long path paints more dark pixels than the short text and reaches past x = 200.
  EXPECT_GT(DarkInField(2, 300), shortText);
  EXPECT_GT(DarkInField(200, 300), 0);
  SetWindowTextA(bar, "");
  Pump();
  // An empty text must leave the field with no dark pixels at all, so old text is erased.
  EXPECT_EQ(DarkInField(2, 300), 0);
}

TEST_F(StatusBarTest, FollowsTheParentThroughTheLayoutPass) {
  // Turns on the fixture frame's layout handling for this test.
  Frame().layOut = true;
  const brisvo::display::TopLevelId id = brisvo::user::FindWindowRecord(frame)->top->displayId;
  // Resizes through the display's top-level record, as a user resize would, so the bar must move
  // in response to the frame's layout pass.
  screen->ResizeWindow(id, 700, 360);
  Pump();
  RECT client;
  GetClientRect(frame, &client);
  ASSERT_EQ(client.right, 700);
  ASSERT_EQ(client.bottom, 360);
  const RECT placed = Placement();
  // 360 - 20 = 340: the bar's top sits one bar height above the new client bottom.
  EXPECT_EQ(placed.top, 360 - kHeight);
  EXPECT_EQ(placed.right, 700);
  EXPECT_EQ(placed.bottom - placed.top, kHeight);
  // Painted at its new place, grip in the new corner.
  const brisvo::display::ScreenImage image = screen->Snapshot();
  RECT r;
  GetWindowRect(bar, &r);
  // Same white grip pixel as in the drawing test, now at the moved corner.
  EXPECT_EQ(image.At(r.right - 2, r.bottom - 1), kWhite);
  EXPECT_GT(DarkInField(2, 160), 50);
}

TEST_F(StatusBarTest, DraggingTheGripResizesTheWindow) {
  RECT before;
  GetWindowRect(frame, &before);
  RECT r;
  GetWindowRect(bar, &r);
  // Press three pixels inside the bottom-right corner, on the grip; moving to right + 37 and
  // bottom + 17 is a delta of 40 and 20, which the frame's size must gain exactly while its
  // top-left stays put.
  screen->MouseDown(r.right - 3, r.bottom - 3);
  Pump();
  screen->MouseMove(r.right + 37, r.bottom + 17, 0);
  Pump();
  screen->MouseUp(r.right + 37, r.bottom + 17);
  Pump();
  RECT after;
  GetWindowRect(frame, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left + 40);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 20);
  // Capture must be released once the drag ends.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(StatusBarTest, APressAwayFromTheGripResizesNothing) {
  RECT before;
  GetWindowRect(frame, &before);
  RECT r;
  GetWindowRect(bar, &r);
  // Press inside the text field, well away from the grip; the 60-by-30 drag must leave the frame's
  // edges where they were.
  screen->MouseDown(r.left + 100, r.top + 10);
  Pump();
  screen->MouseMove(r.left + 160, r.top + 40, 0);
  Pump();
  screen->MouseUp(r.left + 160, r.top + 40);
  Pump();
  RECT after;
  GetWindowRect(frame, &after);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
}

// Uses the plain fixture, so no bar comes from SetUp; without a parent, creation fails.
TEST_F(ComctlTest, StatusWindowNeedsAParent) {
  EXPECT_EQ(CreateStatusWindowA(static_cast<LONG>(WS_CHILD), "text", nullptr, 0), nullptr);
  // A null text gives an empty window text, and the last argument becomes the control ID.
  HWND bar = CreateStatusWindowA(static_cast<LONG>(WS_CHILD | WS_VISIBLE), nullptr, frame, 7);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetWindowTextLengthA(bar), 0);
  EXPECT_EQ(GetDlgCtrlID(bar), 7);
  char name[64] = {};
  GetClassNameA(bar, name, sizeof name);
  EXPECT_STREQ(name, "msctls_statusbar32");
}

}  // namespace
