// Background Color (107): the bars show the colour in force, every scroll code moves one
// channel, the view's class brush follows at once and the uncovered part of the view is
// repainted in it, and only OK or the close box close the dialog.
#include <string>
#include <vector>

#include "dialogs_fixture.h"

namespace {

using namespace dialogs_fixture;

// Ties one colour channel's scroll bar and value label to the VIEW_STATE member it writes. The
// member pointer lets one loop read any channel's record through `view.*value`.
struct Channel {
  const char* name;
  int bar;
  int label;
  LONG VIEW_STATE::*value;
};
// Kept in red, green, blue order. The tests index it as 0, 1 and 2, and the scroll-code test
// spreads its cases over the channels with `i % 3`.
const Channel kChannels[] = {
    {"red", IDC_RED_BAR, IDC_RED_VALUE, &VIEW_STATE::backgroundRed},
    {"green", IDC_GREEN_BAR, IDC_GREEN_VALUE, &VIEW_STATE::backgroundGreen},
    {"blue", IDC_BLUE_BAR, IDC_BLUE_VALUE, &VIEW_STATE::backgroundBlue},
};

HWND Bar(HWND dialog, const Channel& channel) { return GetDlgItem(dialog, channel.bar); }

// What the bar sends its dialog, answered by the procedure itself (the dialog manager
// turns a handled message's answer into DWL_MSGRESULT, so SendMessageA would not tell).
INT_PTR Scroll(HWND dialog, const Channel& channel, int code, int thumb = 0) {
  // The thumb position goes in the high word, which only the thumb codes use. lParam carries the
  // bar's handle, which is what the procedure must match to a channel: a null or non-bar handle is
  // not handled (see the end of the scroll-code test).
  return BackgroundColorDialogProc(dialog, WM_HSCROLL, MAKEWPARAM(code, thumb),
                                   reinterpret_cast<LPARAM>(Bar(dialog, channel)));
}

// Goes through the dialog manager, so the procedure's answer is lost. It is used only where the
// effect matters, such as setting a value before closing or before looking at the paint.
void SendScroll(HWND dialog, const Channel& channel, int code, int thumb = 0) {
  SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(Bar(dialog, channel)));
}

// The bar, the label and the record agree on `expected`.
void ExpectChannel(HWND dialog, const Channel& channel, LONG expected) {
  SCOPED_TRACE(channel.name);
  // All three places must agree: the record, the bar's thumb and the label's decimal text.
  EXPECT_EQ(view.*channel.value, expected);
  EXPECT_EQ(GetScrollPos(Bar(dialog, channel), SB_CTL), expected);
  EXPECT_EQ(ItemText(dialog, channel.label), std::to_string(expected));
}

// Compares brush handles, not colours, so any newly installed brush counts as a change, even one
// of the same colour.
DWORD ClassBrush(HWND window) { return GetClassLongA(window, GCL_HBRBACKGROUND); }

using BackgroundColorDialogTest = ProgramDialogTest;

TEST_F(BackgroundColorDialogTest, OpensOnTheColourInForceWithTheFocusOnOk) {
  struct Colour {
    LONG red, green, blue;
  };
  // One all-zero colour and one mixed colour. The trace uses green because it is the channel whose
  // value differs between the two (0 and 200).
  for (const Colour colour : {Colour{0, 0, 0}, Colour{12, 200, 255}}) {
    SCOPED_TRACE(colour.green);
    view.backgroundRed = colour.red;
    view.backgroundGreen = colour.green;
    view.backgroundBlue = colour.blue;
    const DWORD brushBefore = ClassBrush(viewWindow);
    bool focusOnOk = false;
    const INT_PTR result = RunDialog(IDD_BACKGROUND_COLOR, BackgroundColorDialogProc, {[&] {
      const HWND dialog = Dialog();
      ASSERT_TRUE(IsOpenDialog(dialog));
      for (const Channel& channel : kChannels) {
        // Starts at -1 so that a GetScrollRange that fills nothing fails the 0..255 check instead
        // of passing by chance.
        int min = -1, max = -1;
        GetScrollRange(Bar(dialog, channel), SB_CTL, &min, &max);
        EXPECT_EQ(min, 0);
        EXPECT_EQ(max, 255);
        ExpectChannel(dialog, channel, view.*channel.value);
      }
      // Checked against the case's literals, not only through `view`, so a record that opening the
      // dialog changed would still be caught.
      EXPECT_EQ(GetScrollPos(Bar(dialog, kChannels[0]), SB_CTL), colour.red);
      EXPECT_EQ(ItemText(dialog, IDC_RED_VALUE), std::to_string(colour.red));
      EXPECT_EQ(ItemText(dialog, IDC_GREEN_VALUE), std::to_string(colour.green));
      EXPECT_EQ(ItemText(dialog, IDC_BLUE_VALUE), std::to_string(colour.blue));
      focusOnOk = GetFocus() == GetDlgItem(dialog, IDC_BACKGROUND_OK);
      ClickOn(GetDlgItem(dialog, IDC_BACKGROUND_OK));
    }});
    // False means the click, not the display quitting at the end of the script, ended the dialog.
    EXPECT_FALSE(ranOut) << "OK closes the dialog";
    // OK ends this dialog with 0, whereas File Information and Keyboard Shortcuts end with 1.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(focusOnOk);
    EXPECT_EQ(ClassBrush(viewWindow), brushBefore) << "opening and closing without a move changes nothing";
    EXPECT_EQ(view.backgroundRed, colour.red);
    EXPECT_EQ(view.backgroundGreen, colour.green);
    EXPECT_EQ(view.backgroundBlue, colour.blue);
  }
}

// Each case first sets its channel with SB_THUMBPOSITION, then applies the code. A line is 1 and a
// page is 5, both clamped, so PAGELEFT from 3 gives 0 and PAGERIGHT from 253 gives 255. A thumb at
// 300 clamps to 255. SB_ENDSCROLL and any unknown code are not handled and leave the value alone.
TEST_F(BackgroundColorDialogTest, EachScrollCodeMovesOneChannelWithinZeroTo255) {
  struct Case {
    int code;
    LONG from;
    int thumb;
    LONG expected;
    bool handled;
  };
  const Case cases[] = {
      {SB_LINELEFT, 10, 0, 9, true},         {SB_LINELEFT, 0, 0, 0, true},
      {SB_LINERIGHT, 10, 0, 11, true},       {SB_LINERIGHT, 255, 0, 255, true},
      {SB_PAGELEFT, 10, 0, 5, true},         {SB_PAGELEFT, 3, 0, 0, true},
      {SB_PAGERIGHT, 10, 0, 15, true},       {SB_PAGERIGHT, 253, 0, 255, true},
      {SB_THUMBPOSITION, 10, 77, 77, true},  {SB_THUMBTRACK, 10, 200, 200, true},
      {SB_THUMBTRACK, 10, 0, 0, true},       {SB_THUMBTRACK, 10, 300, 255, true},
      {SB_LEFT, 100, 0, 0, true},            {SB_RIGHT, 100, 0, 255, true},
      {SB_ENDSCROLL, 100, 0, 100, false},    {SB_ENDSCROLL + 1, 100, 0, 100, false},
  };
  const INT_PTR result = RunDialog(IDD_BACKGROUND_COLOR, BackgroundColorDialogProc, {[&] {
    const HWND dialog = Dialog();
    ASSERT_TRUE(IsOpenDialog(dialog));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      const Channel& channel = kChannels[i % 3];
      SCOPED_TRACE(testing::Message() << "case " << i << ", code " << c.code << " from " << c.from);
      // An ASSERT, because every later check depends on this starting value. The setup step itself
      // installs a brush, which is why brushBefore is read only after it.
      ASSERT_TRUE(Scroll(dialog, channel, SB_THUMBPOSITION, c.from));
      ExpectChannel(dialog, channel, c.from);
      // The other two channels are recorded here so the check below can show the code moved only
      // one.
      LONG others[3];
      for (int k = 0; k < 3; ++k) others[k] = view.*kChannels[k].value;
      const DWORD brushBefore = ClassBrush(viewWindow);

      EXPECT_EQ(Scroll(dialog, channel, c.code, c.thumb), c.handled ? TRUE : FALSE);
      ExpectChannel(dialog, channel, c.expected);
      for (int k = 0; k < 3; ++k) {
        // Skips the channel under test by comparing addresses, which works because `channel`
        // refers into kChannels.
        if (&kChannels[k] == &channel) continue;
        EXPECT_EQ(view.*kChannels[k].value, others[k]) << kChannels[k].name;
      }
      // Goes by `handled`, not by whether the value moved. LINELEFT from 0 stays at 0 but is
      // handled, so it must still install a new brush.
      EXPECT_EQ(ClassBrush(viewWindow) != brushBefore, c.handled) << "a handled step installs a new brush";
    }
    // A scroll message that names no bar of this dialog changes nothing.
    EXPECT_EQ(BackgroundColorDialogProc(dialog, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0), FALSE);
    // A real child of the dialog that is not one of the three bars is refused in the same way as a
    // null handle.
    EXPECT_EQ(BackgroundColorDialogProc(dialog, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0),
                                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_BACKGROUND_OK))),
              FALSE);
    // The dialog has no other way out in this test. Without this click the script would run out
    // and the display would end the dialog.
    ClickOn(GetDlgItem(dialog, IDC_BACKGROUND_OK));
  }});
  EXPECT_FALSE(ranOut);
  EXPECT_EQ(result, 0);
}

TEST_F(BackgroundColorDialogTest, KeysOnAFocusedBarStepItAndEscOrEnterLeaveTheDialogOpen) {
  const Channel& red = kChannels[0];
  const Channel& green = kChannels[1];
  HWND dialog = nullptr;
  // Each call builds a step, so the script below reads as a list of key presses and checks.
  auto press = [this](int key, std::uint32_t modifiers = 0) { return [this, key, modifiers] { screen->PressKey(key, modifiers); }; };
  auto expect = [&](const Channel& channel, LONG value) {
    // Captures the channel by reference and the value by copy. `dialog` is captured by reference
    // because the first step fills it in later.
    return [&, value] {
      ASSERT_TRUE(IsOpenDialog(dialog));
      ExpectChannel(dialog, channel, value);
    };
  };
  // The trace of the red bar: Right gives 1, End 255, PageUp (VK_PRIOR) 250, PageDown back to 255,
  // Home 0, and Left at 0 stays 0. Tab then moves to green, where Right gives 1. Esc and Enter
  // both leave the dialog open.
  const INT_PTR result = RunDialog(
      IDD_BACKGROUND_COLOR, BackgroundColorDialogProc,
      {[&] { dialog = Dialog(); }, press(VK_TAB),  // from OK round to the red bar
       [&] { EXPECT_EQ(GetFocus(), Bar(dialog, red)); }, press(VK_RIGHT), expect(red, 1), press(VK_END),
       expect(red, 255), press(VK_PRIOR), expect(red, 250), press(VK_NEXT), expect(red, 255), press(VK_HOME),
       expect(red, 0), press(VK_LEFT), expect(red, 0), press(VK_TAB), press(VK_RIGHT), expect(green, 1),
       press(VK_ESCAPE), expect(green, 1), press(VK_RETURN),  // IDOK: no button is the default
       expect(green, 1), [&] { ClickOn(GetDlgItem(dialog, IDC_BACKGROUND_OK)); }});
  EXPECT_FALSE(ranOut);
  EXPECT_EQ(result, 0);
  // The dialog window itself is gone, not merely hidden.
  EXPECT_FALSE(IsWindow(dialog));
  // Values set by keys stay after OK, because the bars write the record at once.
  EXPECT_EQ(view.backgroundRed, 0);
  EXPECT_EQ(view.backgroundGreen, 1);
}

TEST_F(BackgroundColorDialogTest, TheViewFollowsADraggedThumbBeforeItIsReleased) {
  HWND dialog = nullptr;
  POINT grab{}, dragged{};
  LONG whileDragging = -1;
  Pixel viewWhileDragging = 0;
  const INT_PTR result = RunDialog(
      IDD_BACKGROUND_COLOR, BackgroundColorDialogProc,
      {[&] {
         dialog = Dialog();
         const RECT bar = ScreenRect(Bar(dialog, kChannels[1]));
         // The thumb sits just right of the left arrow, which is as wide as the bar is high.
         grab = POINT{bar.left + (bar.bottom - bar.top) + 3, (bar.top + bar.bottom) / 2};
         dragged = POINT{grab.x + (bar.right - bar.left) / 2, grab.y};
         screen->MouseDown(grab.x, grab.y);
       },
       [&] { screen->MouseMove(dragged.x, dragged.y); },
       [&] {
         // Read before the mouse is released, so this is the value the thumb-track messages set.
         whileDragging = view.backgroundGreen;
         ExpectChannel(dialog, kChannels[1], whileDragging);
         // The fixture starts with a view size of 0, so there is no picture and (5,5) lies in the
         // uncovered background.
         viewWhileDragging = ViewPixel(OwnerImage(), 5, 5);
         screen->MouseUp(dragged.x, dragged.y);
       },
       [&] {
         EXPECT_EQ(view.backgroundGreen, whileDragging) << "the release keeps the dragged value";
         ClickOn(GetDlgItem(dialog, IDC_BACKGROUND_OK));
       }});
  EXPECT_FALSE(ranOut);
  EXPECT_EQ(result, 0);
  EXPECT_GT(whileDragging, 60);
  EXPECT_LT(whileDragging, 200);
  // Red and blue stay at the fixture's 0, so only green shows in the pixel.
  EXPECT_EQ(viewWhileDragging, PixelOf(RGB(0, whileDragging, 0))) << "no picture: the whole view shows the colour";
}

TEST_F(BackgroundColorDialogTest, OkAndTheCloseBoxCloseItKeepingTheColour) {
  struct Closer {
    const char* name;
    std::function<void(HWND)> close;
  };
  const Closer closers[] = {
      {"click on OK", [this](HWND d) { ClickOn(GetDlgItem(d, IDC_BACKGROUND_OK)); }},
      {"Enter on OK", [this](HWND) { screen->PressKey(VK_RETURN); }},
      {"Space on OK", [this](HWND) { screen->PressKey(VK_SPACE); }},
      {"Alt+F4", [this](HWND) { screen->PressKey(VK_F4, brisvo::display::kAlt); }},
      {"close box", [this](HWND d) { screen->RequestClose(DisplayIdOf(d)); }},
  };
  // Grows by 20 on each pass (20, 40, ... 100), so every closer sets a value different from the
  // one before it.
  LONG red = 0;
  for (const Closer& closer : closers) {
    SCOPED_TRACE(closer.name);
    red += 20;
    HWND dialog = nullptr;
    std::string shownAtOpening;
    const INT_PTR result = RunDialog(IDD_BACKGROUND_COLOR, BackgroundColorDialogProc,
                                     {[&] {
                                        dialog = Dialog();
                                        // Read before this pass scrolls, so it shows the previous
                                        // pass's value. On the first pass that is the fixture's 0,
                                        // which is also `red - 20`.
                                        shownAtOpening = ItemText(dialog, IDC_RED_VALUE);
                                        SendScroll(dialog, kChannels[0], SB_THUMBPOSITION, red);
                                      },
                                      [&] { closer.close(dialog); }});
    EXPECT_FALSE(ranOut);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(IsWindow(dialog));
    // The record stays at the new value whichever way the dialog is closed.
    EXPECT_EQ(view.backgroundRed, red) << "there is no Cancel";
    EXPECT_EQ(shownAtOpening, std::to_string(red - 20)) << "reopening shows the value last set";
  }
}

// The uncovered part of the view, in client coordinates, is where the picture is not:
// right of and below the view size less the scroll positions.
TEST_F(BackgroundColorDialogTest, TheUncoveredPartOfTheViewIsRepaintedInTheNewColourAndThePictureIsNot) {
  struct Case {
    const char* name;
    LONG viewWidth, viewHeight, horizontalPos, verticalPos;
  };
  // The view is 300 by 200. Scrolled right leaves the picture 290 wide, so the uncovered strip is
  // x 290..300. Scrolled down gives y 190..200. Scrolled both ways and the small picture leave an
  // L shape. Covering (400 by 300) leaves nothing uncovered.
  const Case cases[] = {
      {"no picture", 0, 0, 0, 0},
      {"small picture", 150, 100, 0, 0},
      {"picture scrolled right", 350, 200, 60, 0},
      {"picture scrolled down", 300, 260, 0, 70},
      {"picture scrolled both ways", 350, 260, 60, 70},
      {"picture covering the view", 400, 300, 0, 0},
  };
  const COLORREF chosen = RGB(200, 40, 90);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.viewWidth = c.viewWidth;
    view.viewHeight = c.viewHeight;
    view.horizontalPos = c.horizontalPos;
    view.verticalPos = c.verticalPos;
    // Each case restarts from black with the black stock brush. Otherwise the previous case's
    // brush, already in the chosen colour, would hide a missing repaint.
    view.backgroundRed = view.backgroundGreen = view.backgroundBlue = 0;
    SetClassLongA(viewWindow, GCL_HBRBACKGROUND, static_cast<LONG>(reinterpret_cast<std::uintptr_t>(
                                                     GetStockObject(BLACK_BRUSH))));
    // The view is painted once and the messages handled before the log is cleared, so only paints
    // that the dialog sets off are counted.
    InvalidateRect(viewWindow, nullptr, TRUE);
    UpdateWindow(viewWindow);
    Pump();
    Paints().clear();

    ScreenImage image;
    std::vector<RECT> paints;
    const INT_PTR result = RunDialog(IDD_BACKGROUND_COLOR, BackgroundColorDialogProc,
                                     {[&] {
                                        const HWND dialog = Dialog();
                                        // THUMBTRACK on all three channels. Settle lets the
                                        // dialog's loop carry out the repaints before the next
                                        // step takes the image.
                                        SendScroll(dialog, kChannels[0], SB_THUMBTRACK, GetRValue(chosen));
                                        SendScroll(dialog, kChannels[1], SB_THUMBTRACK, GetGValue(chosen));
                                        SendScroll(dialog, kChannels[2], SB_THUMBTRACK, GetBValue(chosen));
                                        Settle();
                                      },
                                      [&] {
                                        // The image and the log are taken while the dialog is
                                        // still open, so nothing that its closing sets off is
                                        // counted.
                                        image = OwnerImage();
                                        paints = Paints();
                                        ClickOn(GetDlgItem(Dialog(), IDC_BACKGROUND_OK));
                                      }});
    EXPECT_FALSE(ranOut);
    EXPECT_EQ(result, 0);
    ASSERT_GT(image.width, 0);

    const LONG pictureRight = c.viewWidth - c.horizontalPos;
    const LONG pictureBottom = c.viewHeight - c.verticalPos;
    int wrong = 0;
    // Steps by 7, then by 1 near the end, so the last row and column are always sampled. For rows:
    // y goes 189, 196, then 197, 198 and 199.
    for (int y = 0; y < kViewHeight; y += (y + 7 < kViewHeight - 1 ? 7 : 1)) {
      for (int x = 0; x < kViewWidth; x += (x + 7 < kViewWidth - 1 ? 7 : 1)) {
        const bool onPicture = x < pictureRight && y < pictureBottom;
        const Pixel expected = PixelOf(onPicture ? kPictureColour : chosen);
        // Every mismatch is counted, but only the first five are reported.
        if (ViewPixel(image, x, y) != expected && ++wrong <= 5)
          ADD_FAILURE() << "at " << x << "," << y << (onPicture ? " (picture)" : " (background)");
      }
    }
    EXPECT_EQ(wrong, 0);
    // Where the uncovered part is one rectangle, the area painted shows that the picture
    // itself was left alone.
    const bool oneStrip = pictureRight >= kViewWidth || pictureBottom >= kViewHeight;
    for (const RECT& painted : oneStrip ? paints : std::vector<RECT>{}) {
      const bool overlapsPicture =
          painted.left < pictureRight && painted.top < pictureBottom && painted.right > 0 && painted.bottom > 0;
      EXPECT_FALSE(overlapsPicture) << "painted " << painted.left << "," << painted.top << " - " << painted.right
                                    << "," << painted.bottom;
    }
    // When the picture reaches both edges nothing is uncovered, so no paint is expected. In every
    // other case at least one paint is expected.
    const bool covered = pictureRight >= kViewWidth && pictureBottom >= kViewHeight;
    EXPECT_EQ(paints.empty(), covered) << "the view is repainted where it is uncovered, and only there";
  }
}

TEST_F(BackgroundColorDialogTest, WithoutAViewWindowTheBarsStillSetTheColour) {
  view.viewWindow = nullptr;
  const INT_PTR result = RunDialog(IDD_BACKGROUND_COLOR, BackgroundColorDialogProc, {[&] {
    const HWND dialog = Dialog();
    // The step is handled even with no view window to repaint. PAGERIGHT from the fixture's 0
    // gives 5.
    EXPECT_TRUE(Scroll(dialog, kChannels[2], SB_PAGERIGHT));
    ExpectChannel(dialog, kChannels[2], 5);
    ClickOn(GetDlgItem(dialog, IDC_BACKGROUND_OK));
  }});
  EXPECT_FALSE(ranOut);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(view.backgroundBlue, 5);
}

}  // namespace
