// The tooltip popup's class, size and place.
#include "comctl/tooltip_window.h"

#include <algorithm>

#include "comctl/comctl_classes.h"
#include "gdi/text_layout.h"
#include "user/controls/control_paint.h"
#include "user/controls/controls.h"

namespace brisvo::comctl {
namespace {

constexpr int kPaddingX = 3;
constexpr int kPaddingY = 2;
constexpr int kPointerHeight = 20;  // the box sits below the arrow cursor

HFONT TooltipFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void Paint(HWND tooltip) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(tooltip, &paint);
  if (!dc) return;
  RECT box;
  GetClientRect(tooltip, &box);
  user::look::Fill(dc, box, kTooltipBackground);
  // The one-pixel frame is drawn in the same colour on both sides of the bevel.
  user::look::Bevel(dc, box, kTooltipFrame, kTooltipFrame);
  HGDIOBJ previousFont = SelectObject(dc, TooltipFont());
  // The text is clipped inside the frame, so a long line cannot draw over it.
  const RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  gdi::DrawLine(dc, inside.left + kPaddingX, inside.top + kPaddingY, user::look::WindowText(tooltip),
                {.colour = kTooltipText, .clip = &inside});
  SelectObject(dc, previousFont);
  EndPaint(tooltip, &paint);
}

LRESULT CALLBACK TooltipProc(HWND tooltip, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(tooltip);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT: {
      // The default handler stores the text first, so the repaint that follows reads the new text.
      const LRESULT result = DefWindowProcA(tooltip, message, wParam, lParam);
      InvalidateRect(tooltip, nullptr, FALSE);
      return result;
    }
    default:
      return DefWindowProcA(tooltip, message, wParam, lParam);
  }
}

}  // namespace

void RegisterTooltipClass() {
  user::RegisterBuiltInClass(kTooltipClass, TooltipProc, 0, LoadCursorA(nullptr, IDC_ARROW));
}

HWND CreateTooltipWindow(HWND owner) {
  RegisterTooltipClass();
  return CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTooltipClass, "", WS_POPUP | WS_DISABLED, 0, 0, 1, 1,
                         owner, nullptr, nullptr, nullptr);
}

void ShowTooltip(HWND tooltip, const std::string& text, POINT pointer) {
  const SIZE line = gdi::MeasureLine(TooltipFont(), text);
  const int width = line.cx + 2 * (kPaddingX + 1);
  const int height = line.cy + 2 * (kPaddingY + 1);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The box is moved left to stay on screen; one wider than the screen starts at x = 0.
  int x = std::clamp<int>(pointer.x, 0, std::max(screenWidth - width, 0));
  int y = pointer.y + kPointerHeight;
  if (y + height > screenHeight) y = std::max<int>(pointer.y - height - 2, 0);  // no room below: above
  SetWindowTextA(tooltip, text.c_str());
  MoveWindow(tooltip, x, y, width, height, TRUE);
  ShowWindow(tooltip, SW_SHOW);
}

void HideTooltip(HWND tooltip) {
  // Hiding is skipped when the tip is not showing.
  if (IsWindowVisible(tooltip)) ShowWindow(tooltip, SW_HIDE);
}

}  // namespace brisvo::comctl
