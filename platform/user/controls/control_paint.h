// Drawing pieces shared by the built-in controls, dialogs and message boxes:
// the classic grey three-dimensional look.
#pragma once

#include <string>
#include <string_view>

#include "win32/gdi.h"
#include "win32/user.h"

namespace brisvo::user::look {

inline constexpr COLORREF kFace = RGB(192, 192, 192);
inline constexpr COLORREF kHighlight = RGB(255, 255, 255);
inline constexpr COLORREF kShadow = RGB(128, 128, 128);
inline constexpr COLORREF kDarkShadow = RGB(0, 0, 0);
inline constexpr COLORREF kText = RGB(0, 0, 0);
inline constexpr COLORREF kWindow = RGB(255, 255, 255);
inline constexpr COLORREF kSelection = RGB(0, 0, 128);
inline constexpr COLORREF kSelectionText = RGB(255, 255, 255);

// A solid brush of `colour`, kept for the life of the process (never delete it).
HBRUSH SolidBrush(COLORREF colour);

void Fill(HDC dc, const RECT& rect, COLORREF colour);
void HorizontalLine(HDC dc, int left, int right, int y, COLORREF colour);  // [left, right)
void VerticalLine(HDC dc, int x, int top, int bottom, COLORREF colour);    // [top, bottom)

// A one-pixel frame: top and left edges in `topLeft`, bottom and right in `bottomRight`.
void Bevel(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
// Two-pixel raised edge of a button or scroll-bar arrow; returns the inside.
RECT RaisedEdge(HDC dc, const RECT& rect);
// Two-pixel sunken edge (edit fields, list boxes, sunken statics); returns the inside.
RECT SunkenEdge(HDC dc, const RECT& rect);
// The etched line pair of group boxes.
void EtchedFrame(HDC dc, const RECT& rect);
// The scroll-bar track: a checkerboard of two colours, aligned to the surface.
void Checker(HDC dc, const RECT& rect, COLORREF even, COLORREF odd);
// Dotted keyboard-focus rectangle.
void FocusFrame(HDC dc, const RECT& rect);

// The background a static-like control fills with: what its parent answers to
// WM_CTLCOLORSTATIC, or the button face. The answer may also set the DC's text colour.
HBRUSH StaticBackground(HWND control, HDC dc);

// The control's window text.
std::string WindowText(HWND window);

// Text in `rect` with DrawTextA `format`; greyed (white shadow, grey text) when disabled.
void Text(HDC dc, std::string_view text, RECT rect, UINT format, bool enabled);

}  // namespace brisvo::user::look
