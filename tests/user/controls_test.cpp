/*
 * Tests the dialog controls by opening dialogs from the fixture's resources, driving them with
 * keys and mouse events on the headless screen, and checking what the probe procedure logged and
 * the pixels of snapshots. The controls covered are the scroll bar, labels, push buttons, the
 * group box, the text field, the list box and the drop-down list. Open shows a dialog and clears
 * the log, so each test sees only what its own actions caused. Key and Click pump after every
 * event, so each event is handled before the next one.
 */
#include "user/controls/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "user/controls/list_model.h"
#include "user/dialog_fixture.h"

namespace {

using namespace dialog_fixture;
using brisvo::display::kAlt;
using brisvo::display::ScreenImage;
using brisvo::gdi::Pixel;

// Pixels hold red in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to 7, as CountGreys
// reads them.
constexpr Pixel kFace = 0xC0C0C0, kWhite = 0xFFFFFF, kShadow = 0x808080, kBlack = 0x000000;

// All three channels must be below 100. This takes in black text and its darker edges, but not the
// shadow grey, whose channels are 0x80, or 128.
bool Dark(Pixel p) { return ((p >> 16) & 0xff) < 100 && ((p >> 8) & 0xff) < 100 && (p & 0xff) < 100; }

// Bounding box of the dark pixels inside `r` (screen coordinates); empty when none.
RECT DarkBox(const ScreenImage& image, const RECT& r) {
  // The box starts inverted, so when no pixel is dark, left stays at r.right. The greyed-text
  // checks test exactly this.
  RECT box{r.right, r.bottom, r.left, r.top};
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x)
      if (Dark(image.At(x, y))) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

int Count(const ScreenImage& image, const RECT& r, Pixel colour) {
  int n = 0;
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) n += image.At(x, y) == colour;
  return n;
}

// Pixels of one grey between `darkest` and `lightest`: anti-aliased text in a grey ink
// blends towards the face colour, so its pixels are greys, not one exact colour.
int CountGreys(const ScreenImage& image, const RECT& r, int darkest, int lightest) {
  int n = 0;
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) {
      // Masks the value to 24 bits before the channels are compared.
      const Pixel p = image.At(x, y) & 0xFFFFFF;
      const int red = static_cast<int>(p >> 16), green = static_cast<int>((p >> 8) & 0xff);
      const int blue = static_cast<int>(p & 0xff);
      // Only pixels whose three channels are equal count, so coloured pixels never do. For
      // example, 0x909090 counts in the range 0x80 to 0xA8.
      n += red == green && green == blue && red >= darkest && red <= lightest;
    }
  return n;
}

// Shrinks the rectangle by `by` on every side; {10,10,50,30} inset by 5 gives {15,15,45,25}.
RECT Inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

std::vector<int> Codes(const std::vector<Received>& scrolls) {
  std::vector<int> codes;
  // The low word of a WM_HSCROLL wParam is the scroll code.
  for (const Received& r : scrolls) codes.push_back(LOWORD(r.wParam));
  return codes;
}

class ControlTest : public DialogTest {
 protected:
  // Opens the dialog modeless with the probe procedure. Pumping before clearing the log drops the
  // messages caused by creation and the first paint.
  HWND Open(int dialogId) {
    const HWND dialog = CreateDialogParamA(Instance(), Name(dialogId), owner, ProbeProcedure, 0);
    EXPECT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    Pump(dialog);
    P().log.clear();
    return dialog;
  }
  // The modifiers are passed only with the press: no separate modifier key goes down or up.
  void Key(HWND dialog, int key, std::uint32_t modifiers = 0) {
    screen->PressKey(key, modifiers);
    Pump(dialog);
  }
  void Click(HWND dialog, POINT p) {
    screen->Click(p.x, p.y);
    Pump(dialog);
  }
};

// ---- Scroll-bar control ----

TEST_F(ControlTest, ScrollBarKeysSendTheirCodesToTheParent) {
  const HWND dialog = Open(kMainDialog);
  const HWND bar = GetDlgItem(dialog, kBar);
  // The range is set without a redraw, since setting the position right after redraws the bar.
  SetScrollRange(bar, SB_CTL, 0, 255, FALSE);
  SetScrollPos(bar, SB_CTL, 100, TRUE);
  SetFocus(bar);
  Pump(dialog);
  // Each key sends its code followed by SB_ENDSCROLL. Home and End give SB_LEFT and SB_RIGHT, and
  // on this horizontal bar Up acts as Left and Down acts as Right.
  for (int key : {VK_RIGHT, VK_NEXT, VK_HOME, VK_END, VK_LEFT, VK_PRIOR, VK_UP, VK_DOWN}) Key(dialog, key);
  const auto scrolls = P().Of(WM_HSCROLL);
  const std::vector<int> expected{SB_LINERIGHT, SB_ENDSCROLL, SB_PAGERIGHT, SB_ENDSCROLL, SB_LEFT,     SB_ENDSCROLL,
                                  SB_RIGHT,     SB_ENDSCROLL, SB_LINELEFT,  SB_ENDSCROLL, SB_PAGELEFT, SB_ENDSCROLL,
                                  SB_LINELEFT,  SB_ENDSCROLL, SB_LINERIGHT, SB_ENDSCROLL};
  EXPECT_EQ(Codes(scrolls), expected);
  // For a control scroll bar, lParam carries the bar's own handle.
  for (const Received& r : scrolls) EXPECT_EQ(reinterpret_cast<HWND>(r.lParam), bar);
  EXPECT_EQ(GetFocus(), bar) << "the keys stay with the bar";
  EXPECT_TRUE(P().Of(WM_COMMAND).empty());
}

TEST_F(ControlTest, ScrollBarControlKeepsItsRangeAndPosition) {
  const HWND dialog = Open(kMainDialog);
  const HWND bar = GetDlgItem(dialog, kBar);
  ASSERT_TRUE(SetScrollRange(bar, SB_CTL, 0, 255, FALSE));
  // 300 is above the maximum of 255, so the position is held at 255.
  SetScrollPos(bar, SB_CTL, 300, TRUE);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 255) << "kept within the range";
  SetScrollPos(bar, SB_CTL, 17, TRUE);
  // SIF_ALL asks for the range, the page, the position and the tracking position together.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 255);
  EXPECT_EQ(info.nPos, 17);
}

TEST_F(ControlTest, ScrollBarWithNothingToScrollIgnoresKeys) {
  const HWND dialog = Open(kMainDialog);
  const HWND bar = GetDlgItem(dialog, kBar);
  // When the minimum equals the maximum there is nothing to scroll, so the keys send no codes.
  SetScrollRange(bar, SB_CTL, 5, 5, TRUE);
  SetFocus(bar);
  Key(dialog, VK_RIGHT);
  EXPECT_TRUE(P().Of(WM_HSCROLL).empty());
}

// Client points of a horizontal bar's parts, found with the bar's own hit test.
struct BarPoints {
  // Each field is one point inside that part, in client coordinates until FindParts converts it.
  POINT lineLeft, lineRight, pageLeft, pageRight, thumb;
};

BarPoints FindParts(HWND bar) {
  RECT client;
  GetClientRect(bar, &client);
  brisvo::user::Window* record = brisvo::user::FindWindowRecord(bar);
  // The bar's scroll state is read directly, so the points agree with the bar's own hit test.
  const brisvo::user::ScrollBarState& state = *brisvo::user::ScrollBarOf(*record, SB_CTL);
  BarPoints points{};
  // Scans along the middle row. Each part keeps the last x where it was hit, and the thumb keeps
  // its first and last x.
  const int y = client.bottom / 2;
  int thumbFirst = -1, thumbLast = -1;
  for (int x = 0; x < client.right; ++x) {
    const POINT p{x, y};
    // On this horizontal bar, LineUp and PageUp are the left parts and LineDown and PageDown are
    // the right parts.
    switch (brisvo::user::HitTestScrollBar(client, false, state, p)) {
      case brisvo::user::ScrollPart::LineUp:
        points.lineLeft = p;
        break;
      case brisvo::user::ScrollPart::LineDown:
        points.lineRight = p;
        break;
      case brisvo::user::ScrollPart::PageUp:
        points.pageLeft = p;
        break;
      case brisvo::user::ScrollPart::PageDown:
        points.pageRight = p;
        break;
      case brisvo::user::ScrollPart::Thumb:
        if (thumbFirst < 0) thumbFirst = x;
        thumbLast = x;
        break;
      default:
        break;
    }
  }
  // The middle of the thumb: a thumb from x 60 to 75 gives 67.
  points.thumb = POINT{(thumbFirst + thumbLast) / 2, y};
  // Converted to screen coordinates, because screen->Click takes screen points.
  for (POINT* p : {&points.lineLeft, &points.lineRight, &points.pageLeft, &points.pageRight, &points.thumb})
    ClientToScreen(bar, p);
  return points;
}

TEST_F(ControlTest, ScrollBarClicksSendLinePageAndThumbCodes) {
  const HWND dialog = Open(kMainDialog);
  const HWND bar = GetDlgItem(dialog, kBar);
  SetScrollRange(bar, SB_CTL, 0, 255, FALSE);
  // Position 128 of the range 0 to 255 puts the thumb near the middle, so there is a page area on
  // both sides of it.
  SetScrollPos(bar, SB_CTL, 128, TRUE);
  Pump(dialog);
  const BarPoints parts = FindParts(bar);

  // The clicks go left arrow, right arrow, left page, right page, and each click sends its code
  // followed by SB_ENDSCROLL.
  for (POINT p : {parts.lineLeft, parts.lineRight, parts.pageLeft, parts.pageRight}) Click(dialog, p);
  EXPECT_EQ(Codes(P().Of(WM_HSCROLL)), std::vector<int>({SB_LINELEFT, SB_ENDSCROLL, SB_LINERIGHT, SB_ENDSCROLL,
                                                         SB_PAGELEFT, SB_ENDSCROLL, SB_PAGERIGHT, SB_ENDSCROLL}));
  for (const Received& r : P().Of(WM_HSCROLL)) EXPECT_EQ(reinterpret_cast<HWND>(r.lParam), bar);
  EXPECT_EQ(GetFocus(), bar) << "a click gives a tab-stop bar the focus";

  P().log.clear();
  // Drags the thumb 40 pixels right. The last three codes must be a track, SB_THUMBPOSITION at
  // that same position, and SB_ENDSCROLL, so at least three messages arrive.
  screen->MouseDown(parts.thumb.x, parts.thumb.y);
  screen->MouseMove(parts.thumb.x + 40, parts.thumb.y);
  screen->MouseUp(parts.thumb.x + 40, parts.thumb.y);
  Pump(dialog);
  const auto drag = P().Of(WM_HSCROLL);
  ASSERT_GE(drag.size(), 3u);
  EXPECT_EQ(LOWORD(drag[0].wParam), SB_THUMBTRACK);
  EXPECT_GT(HIWORD(drag[0].wParam), 128) << "dragged right";
  EXPECT_EQ(LOWORD(drag[drag.size() - 2].wParam), SB_THUMBPOSITION);
  EXPECT_EQ(HIWORD(drag[drag.size() - 2].wParam), HIWORD(drag[drag.size() - 3].wParam))
      << "released where it was last tracked";
  EXPECT_EQ(LOWORD(drag.back().wParam), SB_ENDSCROLL);
}

// ---- Statics, buttons and group boxes: the look ----

TEST_F(ControlTest, LabelsAlignTheirTextLeftCentreAndRight) {
  const HWND dialog = Open(kLooksDialog);
  const ScreenImage image = screen->Snapshot();
  const RECT left = ScreenRect(GetDlgItem(dialog, kLeft));
  const RECT centre = ScreenRect(GetDlgItem(dialog, kCentre));
  const RECT right = ScreenRect(GetDlgItem(dialog, kRight));
  // The dark box of each label is the extent of its drawn text.
  const RECT l = DarkBox(image, left), c = DarkBox(image, centre), r = DarkBox(image, right);
  ASSERT_LT(l.left, l.right) << "text drawn";
  // The left label's text must start within 2 pixels of its left edge, and the right label's must
  // end within 2 pixels of its right edge.
  EXPECT_LE(l.left - left.left, 2);
  EXPECT_LE(right.right - r.right, 2);
  // Compares the sums of the two edges, which are doubled midpoints, so 4 allows the text to sit 2
  // pixels off centre.
  EXPECT_LE(std::abs((c.left + c.right) - (centre.left + centre.right)), 4);
  EXPECT_EQ(l.right - l.left, c.right - c.left) << "the same text, the same width";
  EXPECT_EQ(l.right - l.left, r.right - r.left);
}

TEST_F(ControlTest, DisabledLabelIsGreyedAndSunkenLabelHasABevel) {
  const HWND dialog = Open(kLooksDialog);
  const ScreenImage image = screen->Snapshot();
  const RECT grey = ScreenRect(GetDlgItem(dialog, kGreyLabel));
  // No pixel is dark, so the box's left edge stays at the label's right edge.
  EXPECT_EQ(DarkBox(image, grey).left, grey.right) << "no black text";
  // More than 5 pixels of the text fall in the greys from 0x80 to 0xA8, and at least one pixel of
  // its light offset falls between 0xD0 and 0xFF.
  EXPECT_GT(CountGreys(image, grey, 0x80, 0xA8), 5) << "the text in the shadow grey";
  EXPECT_GT(CountGreys(image, grey, 0xD0, 0xFF), 0) << "the white shadow of the greyed text";

  const RECT sunken = ScreenRect(GetDlgItem(dialog, kSunken));
  // A sunken edge is shadow at the top-left and white at the bottom-right, with the face colour
  // inside.
  EXPECT_EQ(image.At(sunken.left, sunken.top), kShadow);
  EXPECT_EQ(image.At(sunken.right - 1, sunken.bottom - 1), kWhite);
  EXPECT_EQ(image.At(sunken.left + 5, sunken.top + 5), kFace);
}

TEST_F(ControlTest, GroupBoxDrawsAnEtchedFrameWithItsCaptionOnTheTopLine) {
  const HWND dialog = Open(kLooksDialog);
  const ScreenImage image = screen->Snapshot();
  const RECT group = ScreenRect(GetDlgItem(dialog, kGroup));
  // On the middle row, each side of the etched frame is a shadow pixel followed by a white one,
  // and the bottom line is shadow at bottom - 2.
  const int middle = (group.top + group.bottom) / 2;
  EXPECT_EQ(image.At(group.left, middle), kShadow);
  EXPECT_EQ(image.At(group.left + 1, middle), kWhite);
  EXPECT_EQ(image.At(group.right - 2, middle), kShadow);
  EXPECT_EQ(image.At(group.right - 1, middle), kWhite);
  EXPECT_EQ(image.At(group.left + 20, group.bottom - 2), kShadow);
  // The caption is looked for only in the top 13 rows, where it crosses the frame's top line.
  const RECT caption = DarkBox(image, RECT{group.left, group.top, group.right, group.top + 13});
  ASSERT_LT(caption.left, caption.right) << "caption drawn";
  EXPECT_LT(caption.left - group.left, 16) << "near the left end of the top line";
  // 30 pixels in from the left edge is still the dialog's face colour, so the box does not fill
  // its inside.
  EXPECT_EQ(image.At(group.left + 30, middle), kFace) << "the inside is left to what is under it";
}

TEST_F(ControlTest, DefaultFrameFollowsTheFocusedPushButton) {
  const HWND dialog = Open(kMainDialog);
  const HWND first = GetDlgItem(dialog, kFirst), second = GetDlgItem(dialog, kSecond);
  // The focus is on the bar, which is not a push button, so the black frame marks the default
  // button, second.
  SetFocus(GetDlgItem(dialog, kBar));
  Pump(dialog);
  ScreenImage image = screen->Snapshot();
  EXPECT_EQ(image.At(ScreenRect(second).left, ScreenRect(second).top), kBlack) << "the default button";
  EXPECT_EQ(image.At(ScreenRect(first).left, ScreenRect(first).top), kWhite);

  // Once the focus is on first, the black frame moves to first and second loses it.
  SetFocus(first);
  Pump(dialog);
  image = screen->Snapshot();
  EXPECT_EQ(image.At(ScreenRect(first).left, ScreenRect(first).top), kBlack) << "the focused push button";
  EXPECT_EQ(image.At(ScreenRect(second).left, ScreenRect(second).top), kWhite);
  // The focus rectangle: dotted black inside the focused button, clear of its text.
  const RECT f = ScreenRect(first);
  // One row, 4 pixels inside the top edge, holds the dotted focus line, and more than 3 of its
  // pixels are black.
  EXPECT_GT(Count(image, RECT{f.left + 4, f.top + 4, f.right - 4, f.top + 5}, kBlack), 3);
}

TEST_F(ControlTest, PushButtonLooksPressedWhileTheMouseHoldsIt) {
  const HWND dialog = Open(kMainDialog);
  const HWND first = GetDlgItem(dialog, kFirst);
  SetFocus(first);
  Pump(dialog);
  const RECT r = ScreenRect(first);
  const POINT c = Centre(r);
  // Insetting by 5 keeps the focus rectangle out of the text's dark box, so only the caption is
  // measured.
  const RECT textArea = Inset(r, 5);  // inside the focus rectangle
  const RECT before = DarkBox(screen->Snapshot(), textArea);
  screen->MouseDown(c.x, c.y);
  Pump(dialog);
  ScreenImage image = screen->Snapshot();
  // While pressed, the outer edge is black with shadow inside it, and the caption's dark box moves
  // by one pixel on each axis.
  EXPECT_EQ(image.At(r.left, r.top), kBlack);
  EXPECT_EQ(image.At(r.left + 1, r.top + 1), kShadow);
  const RECT pressed = DarkBox(image, textArea);
  EXPECT_EQ(pressed.left, before.left + 1) << "the caption moves down and right";
  EXPECT_EQ(pressed.top, before.top + 1);
  // The mouse leaves the button before it is released, so the button raises again and no
  // WM_COMMAND follows.
  screen->MouseMove(c.x + 300, c.y);
  screen->MouseUp(c.x + 300, c.y);
  Pump(dialog);
  image = screen->Snapshot();
  EXPECT_EQ(image.At(r.left + 1, r.top + 1), kWhite) << "raised again";
  EXPECT_TRUE(P().Of(WM_COMMAND).empty());
}

TEST_F(ControlTest, DisabledButtonShowsGreyedText) {
  const HWND dialog = Open(kMainDialog);
  const ScreenImage image = screen->Snapshot();
  // Insetting by 3 leaves out the frame, so only the caption remains: it has no dark pixels and
  // more than 5 pixels in the exact shadow colour.
  const RECT inside = Inset(ScreenRect(GetDlgItem(dialog, kDisabled)), 3);
  EXPECT_EQ(DarkBox(image, inside).left, inside.right);
  EXPECT_GT(Count(image, inside, kShadow), 5);
}

// ---- Text field ----

std::string TextOf(HWND window) {
  // GetWindowTextA cuts longer texts to fit the 256-byte buffer.
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

int Notifications(WORD code, int id) {
  int n = 0;
  // The low word of a WM_COMMAND wParam is the control id, and the high word is the notification
  // code.
  for (const Received& r : P().Of(WM_COMMAND)) n += LOWORD(r.wParam) == id && HIWORD(r.wParam) == code;
  return n;
}

TEST_F(ControlTest, TextFieldTypesDeletesAndMovesTheCaret) {
  const HWND dialog = Open(kFieldsDialog);
  const HWND edit = GetDlgItem(dialog, kEdit);
  // Clicking the field gives it the focus, and the checks that follow rely on that.
  Click(dialog, Centre(ScreenRect(edit)));
  ASSERT_EQ(GetFocus(), edit);
  screen->TypeText("abc");
  Pump(dialog);
  EXPECT_EQ(TextOf(edit), "abc");
  // One EN_CHANGE is sent for each typed character.
  EXPECT_EQ(Notifications(EN_CHANGE, kEdit), 3);

  struct Step {
    int key;
    const char* after;
  };
  // Traces the caret: Backspace leaves "ab", Home goes to 0, Delete leaves "b", X inserts at 0 and
  // the caret moves to 1, End goes to 2, Y appends, two Lefts go to 1, Z inserts at 1, Right goes
  // to 3, and Delete removes Y.
  const Step steps[] = {{VK_BACK, "ab"}, {VK_HOME, "ab"},    {VK_DELETE, "b"},  {'X', "Xb"},
                        {VK_END, "Xb"},  {'Y', "XbY"},       {VK_LEFT, "XbY"},  {VK_LEFT, "XbY"},
                        {'Z', "XZbY"},   {VK_RIGHT, "XZbY"}, {VK_DELETE, "XZb"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.after);
    // Letters are pressed with Shift so that they type capitals, because a letter's virtual key
    // code is its capital's character code.
    Key(dialog, step.key, step.key >= 'A' && step.key <= 'Z' ? std::uint32_t{brisvo::display::kShift} : 0u);
    EXPECT_EQ(TextOf(edit), step.after);
  }
}

TEST_F(ControlTest, TextFieldSelectionIsReplacedByTyping) {
  const HWND dialog = Open(kFieldsDialog);
  const HWND edit = GetDlgItem(dialog, kEdit);
  SetWindowTextA(edit, "old name.bmp");
  // Setting the text sends one EN_CHANGE.
  EXPECT_EQ(Notifications(EN_CHANGE, kEdit), 1) << "setting the text is a change too";
  SetFocus(edit);
  // A selection from 0 to -1 selects the whole text, which the typed character replaces.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  screen->TypeText("n");
  Pump(dialog);
  EXPECT_EQ(TextOf(edit), "n");

  // Tab into the field selects all it holds.
  SetWindowTextA(edit, "keep");
  // Three Shift+Tabs go back from OK through the combo and the list to the field, and arriving by
  // Tab selects all of "keep".
  SetFocus(GetDlgItem(dialog, IDOK));
  screen->KeyDown(VK_SHIFT, brisvo::display::kShift);
  screen->PressKey(VK_TAB, brisvo::display::kShift);  // OK -> combo
  screen->PressKey(VK_TAB, brisvo::display::kShift);  // combo -> list
  screen->PressKey(VK_TAB, brisvo::display::kShift);  // list -> field
  screen->KeyUp(VK_SHIFT);
  Pump(dialog);
  ASSERT_EQ(GetFocus(), edit);
  screen->TypeText("new");
  Pump(dialog);
  EXPECT_EQ(TextOf(edit), "new");

  // Shift+arrows select; Backspace removes the selection.
  Key(dialog, VK_END);
  // After End, two Shift+Lefts select "ew" of "new", and Backspace removes them, leaving "n".
  screen->KeyDown(VK_SHIFT, brisvo::display::kShift);
  screen->PressKey(VK_LEFT, brisvo::display::kShift);
  screen->PressKey(VK_LEFT, brisvo::display::kShift);
  screen->KeyUp(VK_SHIFT);
  Key(dialog, VK_BACK);
  EXPECT_EQ(TextOf(edit), "n");
}

TEST_F(ControlTest, TextFieldClickPlacesTheCaret) {
  const HWND dialog = Open(kFieldsDialog);
  const HWND edit = GetDlgItem(dialog, kEdit);
  SetWindowTextA(edit, "middle");
  // x = 1 lies before the first character and client.right - 2 lies past the last, so the caret
  // goes to the two ends of the text.
  POINT left{1, 3}, right{0, 3};
  RECT client;
  GetClientRect(edit, &client);
  right.x = client.right - 2;
  ClientToScreen(edit, &left);
  ClientToScreen(edit, &right);
  Click(dialog, left);
  ASSERT_EQ(GetFocus(), edit);
  screen->TypeText("<");
  Pump(dialog);
  Click(dialog, right);
  screen->TypeText(">");
  Pump(dialog);
  EXPECT_EQ(TextOf(edit), "<middle>");
  // A drag selects what it passes over; typing replaces it.
  screen->MouseDown(left.x, left.y);
  // The drag is not pumped before typing, so the whole sequence is handled in one pump: the text
  // from end to end is selected, then "x" replaces it.
  screen->MouseMove(right.x, right.y);
  screen->MouseUp(right.x, right.y);
  screen->TypeText("x");
  Pump(dialog);
  EXPECT_EQ(TextOf(edit), "x");
}

TEST_F(ControlTest, TextFieldScrollsToKeepTheCaretInView) {
  const HWND dialog = Open(kFieldsDialog);
  const HWND edit = GetDlgItem(dialog, kEdit);
  SetFocus(edit);
  // Sixty w's are wider than the field, so it has to scroll.
  const std::string longText(60, 'w');
  screen->TypeText(longText);
  Pump(dialog);
  EXPECT_EQ(TextOf(edit), longText);
  RECT client;
  GetClientRect(edit, &client);
  POINT origin{0, 0};
  ClientToScreen(edit, &origin);
  const RECT field{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  const ScreenImage image = screen->Snapshot();
  const RECT text = DarkBox(image, field);
  ASSERT_LT(text.left, text.right);
  // The drawn text reaches within 4 pixels of the right edge, which shows that the end holding the
  // caret is in view.
  EXPECT_GE(text.right, field.right - 4) << "the caret end is shown at the right";
  const RECT frame = ScreenRect(edit);
  const RECT beside{frame.right, frame.top, frame.right + 5, frame.bottom};
  // Every pixel of the 5 columns right of the frame is face colour, so no text is drawn past the
  // field.
  EXPECT_EQ(Count(image, beside, kFace), 5 * (frame.bottom - frame.top)) << "nothing drawn outside the field";
}

// ---- List box ----

TEST_F(ControlTest, ListBoxHoldsItemsAndTheSelection) {
  const HWND dialog = Open(kFieldsDialog);
  const HWND list = GetDlgItem(dialog, kList);
  // An empty list has no selection, so the answer is LB_ERR.
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
  // LB_ADDSTRING returns the new item's index, and in an unsorted list that index is the end.
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one.bmp")), 0);
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two.bmp")), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 1, 0), 7);
  char text[32] = "";
  EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text)), 7);
  EXPECT_STREQ(text, "one.bmp");
  // Index 5 is past the two items, so both the text and the length calls answer LB_ERR.
  EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(text)), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 5, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1) << "an index out of range changes nothing";
  // -1 returns LB_ERR but still clears the selection.
  EXPECT_EQ(SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR) << "-1 clears the selection";
  // Selection changes made through messages send no LBN_SELCHANGE.
  EXPECT_TRUE(P().Of(WM_COMMAND).empty()) << "the program's own changes are not notified";
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ControlTest, ListBoxClicksKeysAndDoubleClicksNotify) {
  const HWND dialog = Open(kFieldsDialog);
  const HWND list = GetDlgItem(dialog, kList);
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  POINT row1{0, 0};
  ClientToScreen(list, &row1);
  const int rowHeight = brisvo::user::ListRowHeight();
  row1.x += 10;
  // Puts the point in the middle of the second row, index 1: one and a half rows below the
  // client's top.
  row1.y += rowHeight + rowHeight / 2;
  Click(dialog, row1);
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Notifications(LBN_SELCHANGE, kList), 1);

  Key(dialog, VK_DOWN);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
  Key(dialog, VK_DOWN);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2) << "stays on the last";
  Key(dialog, VK_HOME);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
  // Three changes: the click, the first Down and Home. The second Down, on the last row, changed
  // nothing and sent nothing.
  EXPECT_EQ(Notifications(LBN_SELCHANGE, kList), 3);

  // The double click on row 1 sends LBN_DBLCLK and moves the selection back to 1. Together with
  // the three earlier changes, this makes at least 5 WM_COMMANDs.
  screen->DoubleClick(row1.x, row1.y);
  Pump(dialog);
  EXPECT_EQ(Notifications(LBN_DBLCLK, kList), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(P().Of(WM_COMMAND).size() >= 5u);
}

TEST_F(ControlTest, ListBoxLongerThanTheBoxScrolls) {
  const HWND dialog = Open(kFieldsDialog);
  const HWND list = GetDlgItem(dialog, kList);
  for (int i = 0; i < 30; ++i) {
    const std::string name = "file" + std::to_string(100 + i) + ".bmp";
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  SetFocus(list);
  Key(dialog, VK_END);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 29);
  const int top = GetScrollPos(list, SB_VERT);
  RECT client;
  GetClientRect(list, &client);
  // Counts only whole rows: a client 80 pixels high with 16-pixel rows fits 5, so End scrolls to
  // top 25.
  const int rows = client.bottom / brisvo::user::ListRowHeight();
  EXPECT_EQ(top, 30 - rows) << "scrolled so the last row is shown";
  // A click on the first row shown picks the item scrolled there.
  POINT first{5, 2};
  // y = 2 lies inside the first row shown, which is item `top` after scrolling.
  ClientToScreen(list, &first);
  Click(dialog, first);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), top);
  Key(dialog, VK_HOME);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);
}

TEST_F(ControlTest, SortedListBoxInsertsInOrder) {
  static const DIALOG_ITEM_TEMPLATE items[] = {
      {kList, "LISTBOX", WS_CHILD | WS_VISIBLE | LBS_SORT, 0, 7, 7, 80, 40, "", 0},
  };
  static const DIALOG_TEMPLATE sorted = {0, kCaptioned, 0, 0, 0, 100, 60, "Sorted", "MS Sans Serif", 8, items, 1};
  const HWND dialog = brisvo::user::CreateDialogFromTemplate(
      brisvo::user::DialogCreation{Instance(), &sorted, owner, ProbeProcedure, 0});
  ASSERT_NE(dialog, nullptr);
  const HWND list = GetDlgItem(dialog, kList);
  // In a sorted list, each index is where the new string falls: Apple goes before pear, and fig
  // goes between them, leaving Apple, fig, pear.
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("pear")), 0);
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Apple")), 0);
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("fig")), 1);
  char text[16] = "";
  SendMessageA(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "pear");
}

// ---- Drop-down list ----

TEST_F(ControlTest, ComboBoxHoldsItemsAndShowsOneRowClosed) {
  const HWND dialog = Open(kFieldsDialog);
  const HWND combo = GetDlgItem(dialog, kCombo);
  const RECT r = ScreenRect(combo);
  // Under 30 pixels shows that the control's height is one row, not the height the template gives
  // for the open list.
  EXPECT_LT(r.bottom - r.top, 30) << "closed, one row tall, not the template's open height";
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Bitmaps (*.bmp)")), 0);
  EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("All files (*.*)")), 1);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  // The window text follows the chosen item.
  EXPECT_EQ(TextOf(combo), "All files (*.*)");
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 7, 0), CB_ERR);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ControlTest, ComboBoxOpensWithAClickAndTakesTheClickedRow) {
  const HWND dialog = Open(kFieldsDialog);
  const HWND combo = GetDlgItem(dialog, kCombo);
  for (const char* s : {"first", "second", "third"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  Click(dialog, Centre(ScreenRect(combo)));
  ASSERT_TRUE(brisvo::user::ComboBoxIsDropped(combo));
  EXPECT_EQ(GetFocus(), combo);
  // The list opens right under the field.
  const RECT field = ScreenRect(combo);
  const int rowHeight = brisvo::user::ListRowHeight();
  // One pixel below the field, two rows down, in the middle of the third row.
  const POINT third{field.left + 10, field.bottom + 1 + 2 * rowHeight + rowHeight / 2};
  screen->MouseMove(third.x, third.y);
  Pump(dialog);
  // Hovering over a row of the open list does not change the selection.
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0) << "pointing is not choosing";
  Click(dialog, third);
  EXPECT_FALSE(brisvo::user::ComboBoxIsDropped(combo));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Notifications(CBN_SELCHANGE, kCombo), 1);
  EXPECT_EQ(TextOf(combo), "third");
}

TEST_F(ControlTest, ComboBoxKeyboard) {
  const HWND dialog = Open(kFieldsDialog);
  const HWND combo = GetDlgItem(dialog, kCombo);
  for (const char* s : {"first", "second", "third"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  SetFocus(combo);
  Pump(dialog);

  // With the list closed, Down moves the choice without opening the list.
  Key(dialog, VK_DOWN);  // closed: the choice moves
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_FALSE(brisvo::user::ComboBoxIsDropped(combo));

  Key(dialog, VK_F4);
  ASSERT_TRUE(brisvo::user::ComboBoxIsDropped(combo));
  Key(dialog, VK_DOWN);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  // The open list had moved the choice to 2, and Escape restores 1. The dialog stays up, because
  // the combo took the Escape and the dialog did not.
  Key(dialog, VK_ESCAPE);  // closes and takes back what the open list chose
  EXPECT_FALSE(brisvo::user::ComboBoxIsDropped(combo));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(IsWindowVisible(dialog));

  // Alt+Down also opens the list.
  screen->KeyDown(VK_MENU, kAlt);
  screen->PressKey(VK_DOWN, kAlt);
  screen->KeyUp(VK_MENU);
  Pump(dialog);
  ASSERT_TRUE(brisvo::user::ComboBoxIsDropped(combo));
  Key(dialog, VK_UP);
  // Up moves the choice from 1 to 0, and Enter closes the list and keeps that choice.
  Key(dialog, VK_RETURN);  // closes, keeping the choice; the default button is not pressed
  EXPECT_FALSE(brisvo::user::ComboBoxIsDropped(combo));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Notifications(BN_CLICKED, IDOK), 0);
  EXPECT_EQ(Notifications(BN_CLICKED, IDCANCEL), 0);

  // Once the list is closed, Enter presses the default button, OK.
  Key(dialog, VK_RETURN);  // closed: Enter is the dialog's again
  EXPECT_EQ(Notifications(BN_CLICKED, IDOK), 1);

  Key(dialog, VK_F4);
  ASSERT_TRUE(brisvo::user::ComboBoxIsDropped(combo));
  // Moving the focus to another control closes the open list at once, with no pump in between.
  SetFocus(GetDlgItem(dialog, kEdit));
  EXPECT_FALSE(brisvo::user::ComboBoxIsDropped(combo)) << "losing the focus closes the list";
}

}  // namespace
