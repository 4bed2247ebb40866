// About (142) and Credits (133): a picture at its own pixel size with a button over its
// top-right corner; only that button closes them, with result 1.
#include <functional>
#include <ostream>
#include <string>

#include "dialogs_fixture.h"
#include "support/case_names.h"

namespace {

using namespace dialogs_fixture;

// Checks the About and Credits dialogs against each entry of kPictureDialogs. Each entry names a
// dialog template, its procedure, its one button and its bitmap resource, plus the bitmap's size
// in pixels, and the suite instantiates every test once per entry. Each test drives the dialog
// through RunDialog with a list of steps. Values that are needed after the dialog is gone are
// copied out inside a step, and the assertions run once RunDialog has returned.
struct PictureDialog {
  const char* name;
  int templateId;
  DLGPROC procedure;
  int button;
  int bitmap;
  int width, height;  // the bitmap's own size
};
const PictureDialog kPictureDialogs[] = {
    {"About", IDD_ABOUT, AboutDialogProc, IDC_ABOUT_OK, IDB_ABOUT, 467, 298},
    {"Credits", IDD_CREDITS, CreditsDialogProc, IDC_CREDITS_OK, IDB_CREDITS, 455, 296},
};

// Googletest calls this to print a parameter, so failures and case listings show "About" or
// "Credits" and not raw bytes.
void PrintTo(const PictureDialog& dialog, std::ostream* out) { *out << dialog.name; }

// The picture control: the dialog's one static.
HWND PictureControl(HWND dialog) {
  // Returns the first child whose class name is exactly STATIC. It returns nullptr when the dialog
  // has no window record or no such child. The buffer starts empty, so a failed GetClassNameA
  // compares as "" and does not match.
  const brisvo::user::Window* record = brisvo::user::FindWindowRecord(dialog);
  if (!record) return nullptr;
  for (HWND child : record->children) {
    char name[16] = "";
    GetClassNameA(child, name, sizeof name);
    if (std::string(name) == "STATIC") return child;
  }
  return nullptr;
}

// Half-open test: a point on the right or bottom edge is outside, as with RECT everywhere else
// here.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

class PictureDialogTest : public ProgramDialogTest, public testing::WithParamInterface<PictureDialog> {};

TEST_P(PictureDialogTest, ShowsItsPictureAtItsOwnSizeWithTheButtonOverTheTopRightCorner) {
  const PictureDialog& d = GetParam();
  RECT picture{}, button{}, frame{};
  SIZE pictureSize{};
  ScreenImage image;
  bool focusOnButton = false;
  // All reads happen inside this single step, while the dialog is still open. An ASSERT in the
  // lambda only leaves the lambda, so a failed check there still reaches the click and the dialog
  // can close.
  const INT_PTR result = RunDialog(d.templateId, d.procedure, {[&] {
    const HWND dialog = Dialog();
    ASSERT_TRUE(IsOpenDialog(dialog));
    const HWND control = PictureControl(dialog);
    ASSERT_NE(control, nullptr);
    RECT client;
    GetClientRect(control, &client);
    // A client rectangle always starts at 0,0, so its right and bottom are the control's width and
    // height.
    pictureSize = SIZE{client.right, client.bottom};
    picture = ScreenRect(control);
    button = ScreenRect(GetDlgItem(dialog, d.button));
    frame = ScreenRect(dialog);
    image = screen->WindowImage(DisplayIdOf(dialog));
    // Focus is read before the click, so it records where the dialog put focus when it opened.
    focusOnButton = GetFocus() == GetDlgItem(dialog, d.button);
    ClickOn(GetDlgItem(dialog, d.button));
  }});
  EXPECT_FALSE(ranOut) << "the button closes the dialog";
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(focusOnButton);
  EXPECT_EQ(pictureSize.cx, d.width);
  EXPECT_EQ(pictureSize.cy, d.height);

  // Over the top-right corner: inside the picture, in its right half and its top half.
  EXPECT_GT(button.left, (picture.left + picture.right) / 2);
  EXPECT_LE(button.right, picture.right);
  EXPECT_GE(button.top, picture.top);
  EXPECT_LT(button.bottom, (picture.top + picture.bottom) / 2);

  // The picture's own pixels, but where the button lies over it.
  const HBITMAP bitmap = LoadBitmapA(Instance(), MAKEINTRESOURCEA(d.bitmap));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, d.width);
  EXPECT_EQ(info.bmHeight, d.height);
  const HDC memory = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  ASSERT_GT(image.width, 0);
  int compared = 0, wrong = 0;
  // Samples every fifth row. Once a step of five would reach the last row, it steps by one so the
  // bottom rows are all checked. For a height of 298: 0, 5, …, 290, 295, 296, 297.
  for (int y = 0; y < d.height; y += (y + 5 < d.height - 1 ? 5 : 1)) {
    for (int x = 0; x < d.width; x += (x + 5 < d.width - 1 ? 5 : 1)) {
      // Converts a picture-relative pixel to screen coordinates. The image lookup below subtracts
      // the dialog frame's origin, so it relies on the window image starting at that frame.
      const int sx = picture.left + x, sy = picture.top + y;
      if (Inside(button, sx, sy)) continue;
      ++compared;
      // ++wrong is only evaluated on a mismatch. Every mismatch is counted, but only the first
      // five get their own failure line.
      if (image.At(sx - frame.left, sy - frame.top) != PixelOf(GetPixel(memory, x, y)) && ++wrong <= 5)
        ADD_FAILURE() << "picture pixel " << x << "," << y;
    }
  }
  // Restores the memory DC's original object before deleting the DC and then the bitmap.
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
  EXPECT_EQ(wrong, 0);
  // Requires more than half of a plain five-pixel grid to have been compared. For About, 93 × 59 /
  // 2 = 2743. Without this, a wrong picture or button rectangle that excluded nearly every sample
  // would pass with zero mismatches.
  EXPECT_GT(compared, (d.width / 5) * (d.height / 5) / 2);
  // The button is drawn over the picture: its face, not the picture, inside it.
  EXPECT_EQ(image.At(button.left + 3 - frame.left, button.bottom - 4 - frame.top), 0xC0C0C0u);
}

// Each step checks the effect of the input sent by the step before it, so the four lambdas must
// stay in this order. The final click is what lets the dialog end with result 1.
TEST_P(PictureDialogTest, EscAltF4AndTheDesktopsCloseLeaveItOpen) {
  const PictureDialog& d = GetParam();
  HWND dialog = nullptr;
  bool openAfterEsc = false, openAfterAltF4 = false, openAfterCloseRequest = false;
  const INT_PTR result = RunDialog(d.templateId, d.procedure,
                                   {[&] {
                                      dialog = Dialog();
                                      screen->PressKey(VK_ESCAPE);
                                    },
                                    [&] {
                                      openAfterEsc = IsOpenDialog(dialog);
                                      screen->PressKey(VK_F4, brisvo::display::kAlt);
                                    },
                                    [&] {
                                      openAfterAltF4 = IsOpenDialog(dialog);
                                      screen->RequestClose(DisplayIdOf(dialog));
                                    },
                                    [&] {
                                      openAfterCloseRequest = IsOpenDialog(dialog);
                                      ClickOn(GetDlgItem(dialog, d.button));
                                    }});
  EXPECT_TRUE(openAfterEsc);
  EXPECT_TRUE(openAfterAltF4);
  EXPECT_TRUE(openAfterCloseRequest);
  EXPECT_FALSE(ranOut);
  EXPECT_EQ(result, 1);
  // After RunDialog returns, the dialog's window has been destroyed, not just hidden.
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_P(PictureDialogTest, TheButtonClosesItByClickEnterOrSpace) {
  const PictureDialog& d = GetParam();
  struct Closer {
    const char* name;
    std::function<void(HWND)> close;
  };
  // Each closer runs against a freshly opened dialog, and SCOPED_TRACE tags any failure with the
  // closer's name.
  const Closer closers[] = {
      {"click", [this, &d](HWND dialog) { ClickOn(GetDlgItem(dialog, d.button)); }},
      {"Enter", [this](HWND) { screen->PressKey(VK_RETURN); }},
      {"Space", [this](HWND) { screen->PressKey(VK_SPACE); }},
  };
  for (const Closer& closer : closers) {
    SCOPED_TRACE(closer.name);
    HWND dialog = nullptr;
    const INT_PTR result = RunDialog(d.templateId, d.procedure, {[&] {
      dialog = Dialog();
      // Enter and Space only reach the button if it holds focus, so a wrong focus stops this run
      // here instead of blaming the key.
      ASSERT_EQ(GetFocus(), GetDlgItem(dialog, d.button));
      closer.close(dialog);
    }});
    EXPECT_FALSE(ranOut);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(IsWindow(dialog));
  }
}

// Calls the dialog procedure directly and reads its return value: FALSE means the message was not
// handled, TRUE means it was. IDCANCEL, IDOK and WM_CLOSE must all be refused and leave the dialog
// open.
TEST_P(PictureDialogTest, OnlyItsButtonsCommandIsHandled) {
  const PictureDialog& d = GetParam();
  RunDialog(d.templateId, d.procedure, {[&] {
    const HWND dialog = Dialog();
    EXPECT_EQ(d.procedure(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0), FALSE);
    EXPECT_EQ(d.procedure(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0), FALSE);
    EXPECT_EQ(d.procedure(dialog, WM_CLOSE, 0, 0), FALSE);
    EXPECT_TRUE(IsOpenDialog(dialog));
    // Only the button's own BN_CLICKED is handled. The check on ranOut after RunDialog shows that
    // this call alone ended the dialog.
    EXPECT_EQ(d.procedure(dialog, WM_COMMAND, MAKEWPARAM(d.button, BN_CLICKED), 0), TRUE);
    Settle();
  }});
  EXPECT_FALSE(ranOut) << "the button's command ended the dialog";
}

// ByCaseName names each instance, together with PrintTo above.
INSTANTIATE_TEST_SUITE_P(AboutAndCredits, PictureDialogTest, testing::ValuesIn(kPictureDialogs),
                         brisvo::test::ByCaseName());

}  // namespace
