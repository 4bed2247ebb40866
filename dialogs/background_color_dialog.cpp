// Background Color (107): three bars, red, green and blue, set the colour that fills the
// view wherever the picture does not cover it. Every step takes effect at once, and
// there is no Cancel: what the bars show when the dialog closes stays in force.
#include <algorithm>

#include "dialogs/dialog_procedures.h"
#include "resources/resource_ids.h"
#include "state/background_brush.h"
#include "state/view_state.h"

namespace {

constexpr int kChannelCount = 3;  // red, green, blue: a bar's id minus IDC_RED_BAR
constexpr LONG kChannelMax = 255;
constexpr LONG kLineStep = 1;
constexpr LONG kPageStep = 5;

// By channel; the labels' ids are not in the bars' order.
constexpr int kValueLabels[kChannelCount] = {IDC_RED_VALUE, IDC_GREEN_VALUE, IDC_BLUE_VALUE};

LONG& ChannelValue(int channel) {
  LONG* const values[kChannelCount] = {&view.backgroundRed, &view.backgroundGreen, &view.backgroundBlue};
  return *values[channel];
}

LONG Clamped(LONG value) { return std::clamp<LONG>(value, 0, kChannelMax); }

void ShowChannel(HWND dialog, HWND bar, int channel) {
  SetScrollPos(bar, SB_CTL, ChannelValue(channel), TRUE);
  SetDlgItemInt(dialog, kValueLabels[channel], static_cast<UINT>(ChannelValue(channel)), TRUE);
}

void SetUpBars(HWND dialog) {
  SetFocus(GetDlgItem(dialog, IDC_BACKGROUND_OK));
  for (int channel = 0; channel < kChannelCount; ++channel) {
    const HWND bar = GetDlgItem(dialog, IDC_RED_BAR + channel);
    SetScrollRange(bar, SB_CTL, 0, kChannelMax, FALSE);
    ShowChannel(dialog, bar, channel);
  }
}

// The value a scroll code asks for; false for the codes that change nothing (SB_ENDSCROLL).
bool ValueForCode(WORD code, WORD thumb, LONG value, LONG& next) {
  switch (code) {
    case SB_LINELEFT: next = value - kLineStep; break;
    case SB_LINERIGHT: next = value + kLineStep; break;
    case SB_PAGELEFT: next = value - kPageStep; break;
    case SB_PAGERIGHT: next = value + kPageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = thumb; break;  // so the colour follows a dragged thumb
    case SB_LEFT: next = 0; break;
    case SB_RIGHT: next = kChannelMax; break;
    default: return false;
  }
  next = Clamped(next);
  return true;
}

// Invalidates, with erasing, the part of the view's client area that the picture does
// not cover: right of it, then below it. The picture sits at the client's top-left
// corner moved back by the scroll positions, so its right and bottom edges are the view
// size less those positions; the picture itself is not drawn again.
void RepaintUncoveredView() {
  if (!view.viewWindow) return;
  RECT client;
  GetClientRect(view.viewWindow, &client);
  const LONG pictureRight = std::clamp<LONG>(view.viewWidth - view.horizontalPos, 0, client.right);
  const LONG pictureBottom = std::clamp<LONG>(view.viewHeight - view.verticalPos, 0, client.bottom);
  const RECT right = {pictureRight, 0, client.right, client.bottom};
  const RECT below = {0, pictureBottom, pictureRight, client.bottom};
  if (right.left < right.right && right.top < right.bottom) InvalidateRect(view.viewWindow, &right, TRUE);
  if (below.left < below.right && below.top < below.bottom) InvalidateRect(view.viewWindow, &below, TRUE);
}

BOOL ChangeChannel(HWND dialog, HWND bar, WORD code, WORD thumb) {
  if (!bar || GetParent(bar) != dialog) return FALSE;
  const int channel = GetWindowLongA(bar, GWL_ID) - IDC_RED_BAR;
  if (channel < 0 || channel >= kChannelCount) return FALSE;
  LONG next;
  if (!ValueForCode(code, thumb, ChannelValue(channel), next)) return FALSE;
  ChannelValue(channel) = next;
  ShowChannel(dialog, bar, channel);
  RebuildBackgroundBrush(view.viewWindow);
  RepaintUncoveredView();
  return TRUE;
}

void CloseBackgroundDialog(HWND dialog) {
  EndDialog(dialog, 0);
  DestroyWindow(dialog);
}

}  // namespace

INT_PTR CALLBACK BackgroundColorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetUpBars(dialog);
      return FALSE;  // the focus is already on OK
    case WM_HSCROLL:
      return ChangeChannel(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam));
    case WM_COMMAND:
      // Esc (IDCANCEL) and Enter on a bar (IDOK: no button is the default) change nothing.
      if (LOWORD(wParam) != IDC_BACKGROUND_OK) return FALSE;
      CloseBackgroundDialog(dialog);
      return TRUE;
    case WM_CLOSE:
      CloseBackgroundDialog(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}
