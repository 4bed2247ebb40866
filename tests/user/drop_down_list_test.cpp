// The drop-down list box's open list: a popup of its own that can leave its dialog,
// placed below the field or above it, taking the pointer but neither the activation
// nor the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/case_names.h"
#include "user/controls/controls.h"
#include "user/controls/list_model.h"
#include "user/dialog_fixture.h"

namespace {

using namespace dialog_fixture;
using brisvo::display::ScreenImage;
using brisvo::display::TopLevelInfo;
using brisvo::test::TextOf;

// A file dialog's bottom row in small: a name field, and the type list under it at the
// dialog's bottom edge, so an open list cannot fit inside the dialog.
constexpr int kName = 140, kType = 141;
constexpr int kTypeOpenHeight = 60;  // dialog units, field and open list together
const DIALOG_ITEM_TEMPLATE kTypeItems[] = {
    {kName, "EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 7, 7, 120, 12, "", 0},
    {kType, "COMBOBOX", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 7, 24, 120, kTypeOpenHeight, "", 0},
};
const DIALOG_TEMPLATE kTypeDialog = {0,  kCaptioned, 0,         0,          0, 135, 40, "Types", "MS Sans Serif",
                                     8, kTypeItems, std::size(kTypeItems)};

class DropDownListTest : public DialogTest {
 protected:
  // The dialog with `items` types, the first chosen, its top-left corner at `topLeft`.
  void OpenDialog(int items, POINT topLeft = POINT{100, 100}) {
    dialog = brisvo::user::CreateDialogFromTemplate(
        brisvo::user::DialogCreation{Instance(), &kTypeDialog, owner, ProbeProcedure, 0});
    ASSERT_NE(dialog, nullptr);
    combo = GetDlgItem(dialog, kType);
    for (int i = 0; i < items; ++i) {
      const std::string name = "Type " + std::to_string(i);
      SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    MoveTo(topLeft);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    Pump(dialog);
    P().log.clear();
  }

  void MoveTo(POINT topLeft) {
    const RECT r = ScreenRect(dialog);
    MoveWindow(dialog, topLeft.x, topLeft.y, r.right - r.left, r.bottom - r.top, TRUE);
    Pump(dialog);
  }

  // Moves the dialog up or down so that `room` pixels are left under the field.
  void LeaveRoomBelowField(int room) {
    const RECT r = ScreenRect(dialog);
    const int shift = (screen->WorkArea().bottom - room) - ScreenRect(combo).bottom;
    MoveTo(POINT{r.left, r.top + shift});
  }

  void Key(int key, std::uint32_t modifiers = 0) {
    screen->PressKey(key, modifiers);
    Pump(dialog);
  }
  void Click(POINT p) {
    screen->Click(p.x, p.y);
    Pump(dialog);
  }

  void Drop() {
    Click(Centre(ScreenRect(combo)));
    ASSERT_TRUE(brisvo::user::ComboBoxIsDropped(combo));
  }

  // The open list as the screen shows it.
  TopLevelInfo List() const {
    const auto info = screen->Find(brisvo::user::ComboBoxListDisplayId(combo));
    return info ? *info : TopLevelInfo{};
  }

  // The middle of row `row` of the open list, on the screen.
  POINT RowCentre(int row) const {
    const RECT list = List().bounds;
    const int height = brisvo::user::ListRowHeight();
    return POINT{(list.left + list.right) / 2, list.top + 1 + row * height + height / 2};
  }

  int Choice() const { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }

  int Notifications(WORD code) const {
    int n = 0;
    for (const Received& r : P().Of(WM_COMMAND)) n += LOWORD(r.wParam) == kType && HIWORD(r.wParam) == code;
    return n;
  }

  // The dialog keeps the activation and its keyboard on the display, the type list the
  // focus, whatever the list took.
  void ExpectDialogKeepsTheKeyboard() const {
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(GetFocus(), combo);
    EXPECT_EQ(screen->Focused(), DisplayIdOf(dialog));
  }

  HWND dialog = nullptr;
  HWND combo = nullptr;
};

// ---- Where the list opens ----

struct PlacementCase {
  const char* name;
  int roomBeyondList;  // pixels left under the field once the list would be there; < 0: too few
  bool above;
};

class DropDownPlacementTest : public DropDownListTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(DropDownPlacementTest, OpensBelowTheFieldWhenTheWorkAreaHasRoomAndAboveOtherwise) {
  const PlacementCase& c = GetParam();
  constexpr int kItems = 3;
  OpenDialog(kItems);
  const int listHeight = kItems * brisvo::user::ListRowHeight() + 2;
  LeaveRoomBelowField(listHeight + c.roomBeyondList);
  Drop();
  const RECT field = ScreenRect(combo);
  const TopLevelInfo list = List();
  EXPECT_FALSE(list.decorated);
  EXPECT_EQ(list.owner, DisplayIdOf(dialog)) << "owned by the dialog, so kept above it";
  EXPECT_EQ(list.bounds.left, field.left);
  EXPECT_EQ(list.bounds.right, field.right);
  EXPECT_EQ(list.bounds.bottom - list.bounds.top, listHeight) << "as tall as its items";
  if (c.above) {
    EXPECT_EQ(list.bounds.bottom, field.top);
  } else {
    EXPECT_EQ(list.bounds.top, field.bottom);
    EXPECT_LE(list.bounds.bottom, screen->WorkArea().bottom);
  }
  ExpectDialogKeepsTheKeyboard();
}

INSTANTIATE_TEST_SUITE_P(Room, DropDownPlacementTest,
                         ::testing::Values(PlacementCase{"PlentyBelow", 200, false},
                                           PlacementCase{"ExactlyEnoughBelow", 0, false},
                                           PlacementCase{"OnePixelShortBelow", -1, true},
                                           PlacementCase{"FieldAtTheBottomEdge", -100, true}),
                         brisvo::test::ByCaseName());

TEST_F(DropDownListTest, TheListLeavesTheDialogAndTheScreenShowsIt) {
  OpenDialog(4);
  Drop();
  const RECT box = ScreenRect(dialog);
  const RECT list = List().bounds;
  ASSERT_GT(list.bottom, box.bottom) << "the list reaches past the dialog's bottom edge";
  // Below the dialog, where the owner shows white, the list's rows are drawn: its window
  // colour, the dark text of "Type 3" and the frame.
  const ScreenImage image = screen->Snapshot();
  const RECT outside{list.left + 1, box.bottom, list.right - 1, list.bottom - 1};
  int dark = 0;
  for (LONG y = outside.top; y < outside.bottom; ++y)
    for (LONG x = outside.left; x < outside.right; ++x) dark += (image.At(x, y) & 0xFFFFFF) < 0x404040;
  EXPECT_GT(dark, 10) << "text shown outside the dialog";
  EXPECT_EQ(image.At(list.left, list.bottom - 1) & 0xFFFFFF, 0x000000u) << "the frame";
  EXPECT_EQ(screen->WindowAt(list.left + 5, list.bottom - 3), List().id) << "on top of the dialog and its owner";
}

TEST_F(DropDownListTest, TheListIsAsTallAsItsItemsUpToTheTemplatesHeight) {
  OpenDialog(30);
  Drop();
  RECT open{0, 0, 0, kTypeOpenHeight};
  MapDialogRect(dialog, &open);
  const int field = ScreenRect(combo).bottom - ScreenRect(combo).top;
  const int height = List().bounds.bottom - List().bounds.top;
  EXPECT_LE(field + height, open.bottom + 2);
  EXPECT_GT(field + height, open.bottom - brisvo::user::ListRowHeight());
}

// ---- Choosing ----

TEST_F(DropDownListTest, AClickOnARowChoosesItAndCloses) {
  for (const bool above : {false, true}) {
    SCOPED_TRACE(above ? "opened above" : "opened below");
    OpenDialog(4);
    if (above) LeaveRoomBelowField(5);
    Drop();
    EXPECT_EQ(List().bounds.bottom == ScreenRect(combo).top, above);
    screen->MouseMove(RowCentre(2).x, RowCentre(2).y);
    Pump(dialog);
    EXPECT_EQ(Choice(), 0) << "pointing is not choosing";
    Click(RowCentre(2));
    EXPECT_FALSE(brisvo::user::ComboBoxIsDropped(combo));
    EXPECT_EQ(Choice(), 2);
    EXPECT_EQ(TextOf(combo), "Type 2");
    EXPECT_EQ(Notifications(CBN_SELCHANGE), 1);
    ExpectDialogKeepsTheKeyboard();
    DestroyWindow(dialog);
    Pump();
  }
}

// A desktop may report the release of a press on the list on the window that held the
// pointer grab before it: the row under the pointer is chosen all the same.
TEST_F(DropDownListTest, AReleaseReportedOnTheDialogOverTheListChoosesTheRowThere) {
  OpenDialog(4);
  Drop();
  const POINT row = RowCentre(3);
  ASSERT_TRUE(screen->MouseDown(row.x, row.y));
  const RECT surface = screen->Find(DisplayIdOf(dialog))->bounds;
  brisvo::display::Event release;
  release.type = brisvo::display::Event::Type::MouseUp;
  release.window = DisplayIdOf(dialog);
  release.x = row.x - surface.left;
  release.y = row.y - surface.top;
  release.button = 1;
  screen->Inject(release);
  Pump(dialog);
  EXPECT_FALSE(brisvo::user::ComboBoxIsDropped(combo));
  EXPECT_EQ(Choice(), 3);
  ExpectDialogKeepsTheKeyboard();
}

TEST_F(DropDownListTest, KeysMoveAndChooseWhileTheDialogKeepsTheKeyboard) {
  OpenDialog(4);
  Drop();
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_TRUE(brisvo::user::ComboBoxIsDropped(combo));
  ExpectDialogKeepsTheKeyboard();
  Key(VK_RETURN);
  EXPECT_FALSE(brisvo::user::ComboBoxIsDropped(combo));
  EXPECT_EQ(Choice(), 2);
  EXPECT_EQ(Notifications(BN_CLICKED), 0);

  Drop();
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(brisvo::user::ComboBoxIsDropped(combo));
  EXPECT_EQ(Choice(), 2) << "Esc takes back what the open list chose";
  EXPECT_TRUE(IsWindowVisible(dialog)) << "Esc closed the list, not the dialog";
}

// ---- Closing without a choice ----

struct OutsideCase {
  const char* name;
  enum Where { NameField, DialogFace, OwnerWindow } where;
};

class DropDownOutsideTest : public DropDownListTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(DropDownOutsideTest, APressOutsideClosesTheListWithoutAChoice) {
  OpenDialog(4);
  Drop();
  Key(VK_DOWN);  // the open list moved the choice; the press outside takes it back
  ASSERT_EQ(Choice(), 1);
  const RECT box = ScreenRect(dialog);
  POINT p{};
  switch (GetParam().where) {
    case OutsideCase::NameField: p = Centre(ScreenRect(GetDlgItem(dialog, kName))); break;
    case OutsideCase::DialogFace: p = POINT{box.right - 4, (box.top + box.bottom) / 2}; break;
    case OutsideCase::OwnerWindow: p = POINT{box.right + 40, box.top + 10}; break;
  }
  ASSERT_NE(screen->WindowAt(p.x, p.y), List().id);
  const brisvo::display::TopLevelId list = List().id;
  Click(p);
  EXPECT_FALSE(brisvo::user::ComboBoxIsDropped(combo));
  EXPECT_FALSE(screen->Find(list).has_value()) << "the popup is gone from the screen";
  EXPECT_EQ(Choice(), 0);
  EXPECT_EQ(Notifications(CBN_SELCHANGE), 2) << "the move and its undoing";
  ExpectDialogKeepsTheKeyboard();  // the press that closed the list did nothing else
}

INSTANTIATE_TEST_SUITE_P(Where, DropDownOutsideTest,
                         ::testing::Values(OutsideCase{"OnTheNameField", OutsideCase::NameField},
                                           OutsideCase{"OnTheDialogsFace", OutsideCase::DialogFace},
                                           OutsideCase{"OnTheOwner", OutsideCase::OwnerWindow}),
                         brisvo::test::ByCaseName());

TEST_F(DropDownListTest, APressOnTheFieldClosesTheListKeepingTheChoice) {
  OpenDialog(4);
  Drop();
  Key(VK_DOWN);
  Click(Centre(ScreenRect(combo)));
  EXPECT_FALSE(brisvo::user::ComboBoxIsDropped(combo));
  EXPECT_EQ(Choice(), 1);
  Click(Centre(ScreenRect(combo)));
  EXPECT_TRUE(brisvo::user::ComboBoxIsDropped(combo)) << "the next press opens it again";
}

TEST_F(DropDownListTest, TheWheelScrollsALongList) {
  OpenDialog(30);
  Drop();
  const ScreenImage before = screen->WindowImage(List().id);
  const POINT middle = RowCentre(1);
  screen->Wheel(middle.x, middle.y, -2);
  Pump(dialog);
  const ScreenImage after = screen->WindowImage(List().id);
  EXPECT_NE(before.pixels, after.pixels) << "later rows shown";
  Click(RowCentre(0));
  EXPECT_EQ(Choice(), 6) << "two notches down, three rows each";
}

TEST_F(DropDownListTest, TheListShowsItselfAgainWhenTheDesktopLostIt) {
  OpenDialog(4);
  Drop();
  const TopLevelInfo list = List();
  const std::int64_t before = screen->PresentedPixelCount();
  brisvo::display::Event exposed;
  exposed.type = brisvo::display::Event::Type::Exposed;
  exposed.window = list.id;
  screen->Inject(exposed);
  Pump(dialog);
  EXPECT_EQ(screen->PresentedPixelCount() - before,
            std::int64_t{list.bounds.right - list.bounds.left} * (list.bounds.bottom - list.bounds.top));
  EXPECT_TRUE(brisvo::user::ComboBoxIsDropped(combo));
}

TEST_F(DropDownListTest, TheListGoesWithItsDialog) {
  OpenDialog(4);
  Drop();
  const brisvo::display::TopLevelId list = List().id;
  ASSERT_TRUE(screen->Find(list).has_value());
  DestroyWindow(dialog);
  Pump();
  EXPECT_FALSE(screen->Find(list).has_value());
  // Presses after it went are the screen's as before.
  screen->Click(50, 50);
  Pump();
  EXPECT_EQ(GetActiveWindow(), owner);
}

}  // namespace
